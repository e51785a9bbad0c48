#pragma once
// Announces a paste into a graph to the port interface: while it lives, the paste stack's top entry
// holds the paste's rename map (empty at first), so that the blocks of one paste share their renames.
// Only when composite ports are on; otherwise it does nothing.

#include "buildinfo/vn_export.hpp"

#include <cstddef>

class vnGraph;

namespace PortInterface {

class VN_EXPORT NotifyPaste {
public:
    explicit NotifyPaste(const vnGraph* graph);
    // Pops only the entry its constructor pushed; the rename map goes with it.
    ~NotifyPaste();
    NotifyPaste(const NotifyPaste&) = delete;
    NotifyPaste& operator=(const NotifyPaste&) = delete;

private:
    bool mPushed = false;
    std::size_t mDepth = 0;
};

} // namespace PortInterface
