#pragma once
// The data object behind a signal or parameter object value: whether its storage may be reused
// between signals, and the record of its custom storage class. The view reads the object's
// properties "IsReusable" (logical) and "CustomStorageClass" (text); it holds a copy of what it read.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

struct dxArray_tag;

struct VN_EXPORT VnCustomStorageRecord {
    std::string CustomStorageName;
};

class VN_EXPORT VnDataObject {
public:
    VnDataObject(bool reusable, std::string customStorageName);
    bool getIsReusable() const noexcept { return mReusable; }
    const VnCustomStorageRecord& getCustomStorageRecord() const noexcept { return mRecord; }

private:
    bool mReusable;
    VnCustomStorageRecord mRecord;
};

// The data object of an object array (null for no array or one that is no object).
VN_EXPORT std::unique_ptr<VnDataObject> vnGetDataObjectFromDxArray(const dxArray_tag* value);
