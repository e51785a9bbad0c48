#pragma once
// An object of the engine's that a block or one of its records owns without knowing what it is: the
// owner only deletes it, through its virtual destructor.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT VNBlockAuxObject {
public:
    virtual ~VNBlockAuxObject();
};
