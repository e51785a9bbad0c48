/*
 * Wraps the held mask object in a new array; when storing the object throws, the array is
 * destroyed before the exception goes on to the caller.
 */
#include "platform/blockdiagram/links/VNMaskObjectHandle.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"

dxArray_tag* VNMaskObjectHandle::getMaskObjects() const
{
    if (mObject == nullptr) {
        return nullptr;
    }
    dxArray* array = omCreateDXOMatrix(1, 1, mObject->getClassName());
    try {
        omSetArrayElement(array, 0, mObject);
    } catch (...) {
        dxDestroyArray(array);
        throw;
    }
    return array;
}
