#pragma once
// The sample-hit checker of an export-function model block: made only when a source of a port group
// runs faster than the group's specified rate, it tells whether a call falls on a specified hit.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT ExpFcnMdlSampleHitChecker {
public:
    ExpFcnMdlSampleHitChecker() = default;
    virtual ~ExpFcnMdlSampleHitChecker();
    ExpFcnMdlSampleHitChecker(const ExpFcnMdlSampleHitChecker&) = delete;
    ExpFcnMdlSampleHitChecker& operator=(const ExpFcnMdlSampleHitChecker&) = delete;
};
