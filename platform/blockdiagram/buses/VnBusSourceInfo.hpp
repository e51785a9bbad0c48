#pragma once
// The engine's record of where a bus comes from, carried along the bus's path by the bus-source
// walk: the output port that creates the bus and the bus object the bus follows. Plain data; ports
// the walk passes keep a shared copy (VNCompPortRecord::busSourceInfo).

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

class vnPort;

namespace vngc {

struct VN_EXPORT VnBusSourceInfo {
    // The output port that creates the bus (not owned; null: not known).
    const vnPort* sourcePort = nullptr;
    // The bus object the bus follows (empty: none).
    std::string busObjectName;

    friend bool operator==(const VnBusSourceInfo&, const VnBusSourceInfo&) = default;
};

// Leaves the record on the port (null clears it); several ports may share one copy.
VN_EXPORT void CacheBusSourceInfo(vnPort* port, std::shared_ptr<const VnBusSourceInfo> info);
// The record the port keeps, or null.
VN_EXPORT const VnBusSourceInfo* GetCachedBusSourceInfo(const vnPort* port);

} // namespace vngc
