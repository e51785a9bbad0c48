#pragma once
// The remove template of a subsystem block: outside scratch graphs (and for a subsystem that is not
// a state chart) the subsystem gives back the configurator managers the graph handed down to it,
// and its state owners and accessors leave the diagram's state-access manager.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class SubsystemBlock;

namespace BlockAccess {
class StateAccessorMgr;
}

class VN_EXPORT GraphRemoveSubsystemTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveSubsystemTemplate() override;
    void doCleanupAccessToBlock() override;

    SubsystemBlock* getSubsystemBlock() const;
    // Walks the graph's blocks, nested subsystems included: accessors and owners leave the manager.
    static void cleanupAccessToBlock(vnGraph* graph, BlockAccess::StateAccessorMgr* manager);
};
