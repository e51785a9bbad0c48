#pragma once
// The port interface's part in copying and pasting port blocks. While a copy runs (NotifyCopy) its
// source graph and uniquification option are on the copy handler's stack, so that the copy
// information the port blocks make records them; a pasted block that carries copy information
// enters the interface through it.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
class vnGraph;

namespace PortInterface {

class VN_EXPORT CopyHandler {
public:
    struct Entry {
        double graphHandle;
        int option;
    };

    // True when composite ports are on, the graph belongs to a diagram with a root graph and the
    // block carries copy information.
    static bool willUseCopyInfoForAdd(const vnGraph* graph, const VNBlock* block);
    // Takes the block's copy information (the block keeps none afterwards) and lets it put the block
    // into the graph's interface.
    static void addBlockToGraphUsingCopyInfo(vnGraph* graph, VNBlock* block);

    // The copy entries, innermost last.
    static void pushEntry(const Entry& entry);
    static void popEntry() noexcept;
    static const Entry* currentEntry() noexcept;
    static const std::vector<Entry>& entries() noexcept;
};

} // namespace PortInterface
