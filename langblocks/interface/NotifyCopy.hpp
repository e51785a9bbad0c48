#pragma once
// Announces a copy of a graph's blocks to the port interface: while it lives, the copy stack's top
// entry is the graph's handle and the uniquification option; the copy information the composite port
// blocks make meanwhile records the option. Only when composite ports are on; otherwise it does
// nothing.

#include "buildinfo/vn_export.hpp"
#include "langblocks/interface/CopyHandler.hpp"

#include <cstddef>

class vnGraph;

namespace PortInterface {

class VN_EXPORT NotifyCopy {
public:
    NotifyCopy(const vnGraph* graph, UniquificationOption option);
    // Pops only the entry its constructor pushed.
    ~NotifyCopy();
    NotifyCopy(const NotifyCopy&) = delete;
    NotifyCopy& operator=(const NotifyCopy&) = delete;

private:
    bool mPushed = false;
    std::size_t mDepth = 0;
};

} // namespace PortInterface
