#pragma once
// Marks a copy of a graph's blocks for the port interface: while it lives, the copy handler holds
// an entry of the graph and the uniquification option (only when composite ports are on).

#include "buildinfo/vn_export.hpp"

class vnGraph;

namespace PortInterface {

class VN_EXPORT NotifyCopy {
public:
    NotifyCopy(const vnGraph* graph, int option);
    ~NotifyCopy();
    NotifyCopy(const NotifyCopy&) = delete;
    NotifyCopy& operator=(const NotifyCopy&) = delete;

private:
    bool mPushed = false;
};

} // namespace PortInterface
