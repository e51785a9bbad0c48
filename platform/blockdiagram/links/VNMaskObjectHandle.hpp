#pragma once
// The handle object of a mask: what stands for the mask in the numeric product's class/object
// system. It hands the mask out as an instance array, as that system passes objects around.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

struct dxArray_tag;

class VN_EXPORT VNMaskObjectHandle {
public:
    explicit VNMaskObjectHandle(dxo::COSInterfacePtr object) noexcept : mObject(std::move(object)) {}

    // A new 1-by-1 instance array of the object's class holding the object (null when the handle
    // holds none); the caller destroys it (dxDestroyArray).
    dxArray_tag* getMaskObjects() const;

private:
    dxo::COSInterfacePtr mObject;
};
