/*
 * Keeps one parameter's values as doubles beside their type and realness, and fills such a record
 * from a block's evaluated dialog parameter. The free function converts the array into a local
 * vector and hands everything over in one setValues call at the end, so a record is never left
 * half filled.
 */
#include "platform/blockdiagram/blockcore/VnPrmDataAttribs.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cmath>
#include <cstddef>

VnPrmDataAttribs::~VnPrmDataAttribs() = default;

void VnPrmDataAttribs::setValues(std::vector<double> values, int baseType, bool real)
{
    mValues = std::move(values);
    mBaseType = baseType;
    mReal = real;
    mPresent = true;
}

double VnPrmDataAttribs::GetScalar() const noexcept
{
    return mValues.empty() ? 0.0 : mValues.front();
}

bool VnPrmDataAttribs::IsIntVector() const noexcept
{
    for (double v : mValues) {
        // The isfinite test is needed for infinity, which equals its own truncation; 3.0 passes
        // and 2.5 fails.
        if (!std::isfinite(v) || std::trunc(v) != v) {
            return false;
        }
    }
    return true;
}

bool getGrEvaluatedPrmDataAttribs(const VNRootBlock* block, int index, VnPrmDataAttribs& attribs)
{
    const dxArray_tag* value = block == nullptr ? nullptr : block->getGrEvaluatedPrmValue(index);
    if (value == nullptr) {
        return false;
    }
    const std::size_t n = dxGetNumberOfElements(value);
    std::vector<double> values(n, 0.0);
    int type = block->getGrEvaluatedPrmDataType(index);
    if (dxIsLogical(value)) {
        const bool* logicals = dxGetLogicals(value);
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = logicals[k] ? 1.0 : 0.0;
        }
        type = VN_DTYPE_BOOLEAN;
    } else if (dxIsDouble(value)) {
        const double* real = dxGetPr(value);
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = real[k];
        }
    }
    // Either source can mark the value complex: the array itself or the flag the evaluation
    // recorded.
    const bool real = !dxIsComplex(value) && !block->getGrEvaluatedPrmIsComplex(index);
    attribs.setValues(std::move(values), type, real);
    return true;
}
