#pragma once
// Implemented by block classes of type category 2 that may give their own priority in place of the
// one stored with the block's graphical data.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT VnBlockPriorityProvider {
public:
    virtual ~VnBlockPriorityProvider() = default;
    // Whether the class supplies the block's priority, and that priority.
    virtual bool suppliesOwnPriority() const = 0;
    virtual int getOwnPriority() const = 0;
};
