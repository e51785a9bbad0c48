#pragma once
// For the unit mode: the port that specified each port's unit, keyed by the port's spec source (by
// content). A port that specified its own unit maps to itself. The values are interned spec sources
// of the run's SpecSrcMgr.

#include "buildinfo/vn_export.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <unordered_map>

namespace vn_propagation {

class VN_EXPORT DstToSrcPortMap
    : public std::unordered_map<vnTypeInfo::SpecSrc, const vnTypeInfo::SpecSrc*, vnTypeInfo::SpecSrc::Hash> {
public:
    DstToSrcPortMap() { max_load_factor(1.0f); }
};

} // namespace vn_propagation
