#pragma once
// What the engine hands a descriptor to collect the property information of its parameter.

#include "buildinfo/vn_export.hpp"

class VNPrmDesc;

class VN_EXPORT VNPropInfoFunctor {
public:
    virtual ~VNPropInfoFunctor();
    // One parameter: its descriptor, the category, integer and two flags the engine passed, and the
    // descriptor's type code.
    virtual void operator()(const VNPrmDesc* desc, int category, int integer, bool flag1, bool flag2, int prmType) = 0;
};
