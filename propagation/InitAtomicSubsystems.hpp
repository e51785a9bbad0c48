#pragma once
// The unit pre-pass over the subsystems of a diagram, innermost first: sets the compiled units that
// blocks fix themselves, pushes a destination's unit back onto unit-less source outputs, clears
// source units that conflict, and records for every port which port specified its unit (the
// destination-to-source port map). Ports whose unit it sets are checked against the diagram's unit
// systems when it is done.

#include "buildinfo/vn_export.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class VNBlock;
class VNRootBD;
namespace VNUnitSys {
class UnitTable;
}

namespace vn_propagation {

class DstToSrcPortMap;
class SpecSrcMgr;

class VN_EXPORT InitAtomicSubsystems {
public:
    using PortType = vnTypeInfo::PortType;

    InitAtomicSubsystems(VNUnitSys::UnitTable& units, DstToSrcPortMap& map, SpecSrcMgr& specSrcs);

    void subSystemInternalInitialize(VNBlock* subsystem);
    void propagateInnerSpecsToTop(VNBlock* subsystem);
    void ensureSubsystemHasCorrectPortSettings(VNBlock* subsystem);
    void UnitPropagateOutwardIfNeeded(VNBlock* block);
    // The unit found for the port (-1 for none), stored on the port with its spec source.
    int setCompAttribIfNeededAtDst(VNBlock* block, int port);
    int setCompAttribIfNeededAtSrc(VNBlock* block, int port);
    void setUnitOnPort(VNBlock* block, int port, PortType kind, int unit, const VNBlock* specBlock, int specPort,
                       PortType specKind);
    void UnitPropagateToDest(VNBlock* block);
    void addToSpecBlkToBlkGraph(const VNBlock* block, int port, PortType kind, const VNBlock* specBlock, int specPort,
                                PortType specKind);
    void clearSpecBlkToBlkGraph(const VNBlock* block, int port, PortType kind);

    // Checks each recorded port once against the unit systems, in the order they were recorded.
    void checkRecordedPorts();

private:
    struct RecordedPort {
        VNBlock* block;
        int port;
        bool isInput;
        bool operator==(const RecordedPort&) const = default;
    };
    struct RecordedPortHash {
        std::size_t operator()(const RecordedPort& p) const noexcept;
    };

    VNUnitSys::UnitTable* mUnits;
    DstToSrcPortMap* mMap;
    SpecSrcMgr* mSpecSrcs;
    std::unordered_set<const VNBlock*> mVisited;
    std::unordered_set<const VNBlock*> mCleared;
    std::unordered_map<RecordedPort, int, RecordedPortHash> mRecorded;
    std::vector<RecordedPort> mRecordOrder;
};

// The unit pre-pass of a diagram (the unit handler's preset step).
VN_EXPORT void PresetUnitsOnSS(VNRootBD& root, DstToSrcPortMap& map, SpecSrcMgr& specSrcs);

// Checks a port's unit against the diagram's unit systems when the port needs the check; answers
// whether a violation was reported.
VN_EXPORT bool CheckAndReportDisallowedUnitSystemsHelper(const VNUnitSys::UnitTable& units, VNBlock* block, int port,
                                                         int unit, bool isInput);

} // namespace vn_propagation
