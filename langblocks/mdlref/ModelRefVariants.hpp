#pragma once
// The model variants of a model block: the variant choices it keeps as a struct array (one element
// per choice), read and written as a whole.

#include "buildinfo/vn_export.hpp"

#include <memory>

struct dxArray_tag;

class VN_EXPORT ModelRefVariants {
public:
    ModelRefVariants() = default;
    ~ModelRefVariants();
    ModelRefVariants(const ModelRefVariants&) = delete;
    ModelRefVariants& operator=(const ModelRefVariants&) = delete;

    // Keeps a copy of the array (null clears the variants).
    void setFromDxArray(const dxArray_tag* variants);
    // The variants as the stored array (not a copy; null when there are none).
    const dxArray_tag* getDxArray() const noexcept { return mArray.get(); }
    bool empty() const noexcept { return mArray == nullptr; }
    void clear() noexcept;

private:
    struct Destroy {
        void operator()(dxArray_tag* array) const noexcept;
    };
    std::unique_ptr<dxArray_tag, Destroy> mArray;
};
