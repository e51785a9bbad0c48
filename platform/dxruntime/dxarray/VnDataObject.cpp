#include "platform/dxruntime/dxarray/VnDataObject.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"

VnDataObject::VnDataObject(bool reusable, std::string customStorageName)
    : mReusable(reusable), mRecord{std::move(customStorageName)}
{}

std::unique_ptr<VnDataObject> vnGetDataObjectFromDxArray(const dxArray_tag* value)
{
    if (value == nullptr || !dxIsObject(value)) {
        return nullptr;
    }
    const dxArray* reusable = dxGetProperty(value, 0, "IsReusable");
    const dxArray* storage = dxGetProperty(value, 0, "CustomStorageClass");
    return std::make_unique<VnDataObject>(reusable != nullptr && dxIsLogicalScalarTrue(reusable),
                                          storage == nullptr ? std::string() : dxArrayToStdString(storage));
}
