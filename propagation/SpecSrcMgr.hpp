#pragma once
// The interned spec sources of a run: one record per distinct (block, port, kind), valid until the
// manager goes.

#include "buildinfo/vn_export.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <unordered_set>

namespace vn_propagation {

class VN_EXPORT SpecSrcMgr {
public:
    using SpecSrc = vnTypeInfo::SpecSrc;

    SpecSrcMgr();
    ~SpecSrcMgr();
    SpecSrcMgr(const SpecSrcMgr&) = delete;
    SpecSrcMgr& operator=(const SpecSrcMgr&) = delete;

    // A new spec source owned by the caller, not interned.
    static SpecSrc* createTmpSpecSrc(const VNBlock* block, int port, vnTypeInfo::PortType kind);
    // The interned record equal to the spec source (a copy is interned when there is none).
    const SpecSrc* addToManagedSpecSrc(const SpecSrc& specSrc);
    // The interned record for these values.
    const SpecSrc* createManagedSpecSrc(const VNBlock* block, int port, vnTypeInfo::PortType kind);

    std::size_t size() const noexcept { return mSpecSrcs.size(); }

private:
    std::unordered_set<SpecSrc, SpecSrc::Hash> mSpecSrcs; // node-based: element addresses stay valid
};

} // namespace vn_propagation
