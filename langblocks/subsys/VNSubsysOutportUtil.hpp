#pragma once
// Walks over the signal regions around the outputs of conditionally executed subsystems, for the
// engine: the leaf regions that feed an input port (bounded sources) and the leaf regions an output
// port feeds (bounded destinations), followed through virtual port blocks and through subsystems a
// stop test lets through, element by element; optionally through Merge blocks.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

class SubsystemBlock;
class VNBlock;

class VN_EXPORT VNSubsysOutportUtil {
public:
    // One source region of an input port.
    struct SrcRegion {
        const VNBlock* block = nullptr; // the source block
        std::int32_t port = 0;          // its output port
        std::int32_t attribute = 0;     // the source entry's third attribute (carried as reported)
        std::int32_t start = 0;         // the first element on the source port
        std::int32_t width = 0;         // the number of elements
    };
    // One destination region of an output port.
    struct DstRegion {
        const VNBlock* block = nullptr; // the destination block
        std::int32_t port = 0;          // its input port
        std::int32_t start = 0;         // the first element on the destination port
        std::int32_t width = 0;         // the number of elements
        std::int32_t selector = -1;     // the selector of the matching source-side region (-1: none)
        std::int32_t srcStart = 0;      // the first element on the walked output port
    };
    // (block, port) pairs, ordered by block address, then port.
    struct PortPairLess {
        bool operator()(const std::pair<const VNBlock*, int>& a, const std::pair<const VNBlock*, int>& b) const noexcept
        {
            if (a.first != b.first) {
                return std::less<const VNBlock*>()(a.first, b.first);
            }
            return a.second < b.second;
        }
    };
    using PortPairs = std::set<std::pair<const VNBlock*, int>, PortPairLess>;
    // Whether a source walk ends at the subsystem (true) instead of entering it.
    using StopTest = bool (*)(const SubsystemBlock* subsystem, int port);
    // The property a leaf region is asked for.
    using PropertyTest = bool (*)(const VNBlock* block, int port);

    // The leaf source regions of the whole input port (the vector is cleared first).
    static void getCondSubsysBoundedSrcs(const VNBlock* block, int port, std::vector<SrcRegion>& regions,
                                         StopTest stop);
    // Whether a leaf source of the whole input port has the property.
    static bool cFromCondSubsysBoundedSrcWithGivenProperty(const VNBlock* block, int port, PropertyTest property,
                                                           StopTest stop);
    // Adds the leaf sources of the input port; a Merge block among them contributes the sources of
    // its inputs instead (each Merge block once, so a Merge feedback cycle ends).
    static void getCondSubsysBoundedSrcsThruMerge(const VNBlock* block, int port, PortPairs& pairs);
    // The standard stop test: the subsystem's graph is conditionally executed (the port is ignored).
    static bool IsCondExecSystem(const SubsystemBlock* subsystem, int port);
    // How conditionally executed subsystems sit behind input port 0: 0 none (or no source), 2 every
    // source is one, 1 some are.
    static int GetCondSubsysNestingType(const VNBlock* block);

    // The leaf destination regions of the output port region the selector names (cleared first).
    static void getCondSubsysBoundedDsts(const VNBlock* block, int port, int selector, std::vector<DstRegion>& regions);
    static bool cToCondSubsysBoundedDstWithGivenProperty(const VNBlock* block, int port, int selector,
                                                         PropertyTest property);
    // Adds the leaf destinations; a Merge block among them contributes the destinations of its output
    // (each Merge block once).
    static void getCondSubsysBoundedDstsThruMerge(const VNBlock* block, int port, PortPairs& pairs);
    // At least one leaf destination, and every one a Merge block.
    static bool cToOnlyMergeBlksInCondSubsysBoundedRegion(const VNBlock* block, int port);
    // The last Merge-block leaf destination and its input port; null and -1 when there is none.
    static void FindCondSubsysBoundedDstMergeInputPort(const VNBlock* block, int port, const VNBlock*& mergeBlock,
                                                       int& mergePort);
    // The last Merge block of a chain that starts at the block: the first Merge block among the
    // active destinations of output port 0, repeatedly, until there is none or the chain comes back
    // to a block it passed; the block itself when there is none.
    static const VNBlock* FindRootMergeBlock(const VNBlock* block);
};

// True when the block is not a Merge block (the port is ignored).
VN_EXPORT bool IsNotInputOfAnyMergeBlock(const VNBlock* block, int port);
