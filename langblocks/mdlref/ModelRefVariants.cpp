#include "langblocks/mdlref/ModelRefVariants.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

ModelRefVariants::~ModelRefVariants() = default;

void ModelRefVariants::Destroy::operator()(dxArray_tag* array) const noexcept
{
    dxDestroyArray(array);
}

void ModelRefVariants::setFromDxArray(const dxArray_tag* variants)
{
    if (variants == nullptr) {
        mArray.reset();
        return;
    }
    dxArray_tag* copy = dxDuplicateArray(variants);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    mArray.reset(copy);
}

void ModelRefVariants::clear() noexcept
{
    mArray.reset();
}
