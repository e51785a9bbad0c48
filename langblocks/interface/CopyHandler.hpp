#pragma once
// The port interface's part in copying port blocks. While a copy runs (NotifyCopy) its graph and
// uniquification option are on the process-wide copy stack (only the top entry is read), so that
// the copy information the composite port blocks make records the option; a pasted block that
// carries copy information enters the interface through it.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnGraph;

namespace PortInterface {

// How a copied composite port block's name and element are adjusted when it joins a graph.
enum class UniquificationOption : int {
    JoinExistingPorts = 0, // join a port of the same name when there is one
    UniquifyPortNames = 1, // always a port of a new name
    KeepNames = 2,         // the stored name and element as they are
};

class VN_EXPORT CopyHandler {
public:
    class Impl;

    static CopyHandler& getInstance();

    // The copy stack is not empty and its top entry is of the graph with that handle.
    static bool isCopyActiveForGraph(double handle);
    // The top entry's option (ask isCopyActiveForGraph first).
    static UniquificationOption getUniquificationOption();
    static bool isCopyActiveForAnyGraph();
    // True when composite ports are on, the graph has a root graph and the block carries copy
    // information.
    static bool willUseCopyInfoForAdd(vnGraph* graph, VNBlock* block);
    // Takes the block's copy information (the block keeps none afterwards, also when the add throws)
    // and lets it add the block to the graph.
    static void addBlockToGraphUsingCopyInfo(vnGraph* graph, VNBlock* block);

    CopyHandler(const CopyHandler&) = delete;
    CopyHandler& operator=(const CopyHandler&) = delete;
    ~CopyHandler();

    Impl& impl() noexcept { return *mImpl; }

private:
    CopyHandler();
    Impl* mImpl;
};

} // namespace PortInterface
