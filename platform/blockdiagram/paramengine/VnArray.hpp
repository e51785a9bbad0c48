#pragma once
// The parameter engine's value object of an evaluated parameter, as far as its kind is asked: whether
// it is a plain numeric value, how many elements it has, and whether it is of an enumerated type.
// Structures and other aggregates are neither numeric nor enumerated.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT VnArray {
public:
    VnArray(bool numeric, int numberOfElements, bool enumeration) noexcept
        : mNumeric(numeric), mNumberOfElements(numberOfElements), mEnumeration(enumeration)
    {
    }
    virtual ~VnArray();

    bool isNumeric() const noexcept { return mNumeric; }
    int getNumberOfElements() const noexcept { return mNumberOfElements; }
    bool isEnumeration() const noexcept { return mEnumeration; }

private:
    bool mNumeric;
    int mNumberOfElements;
    bool mEnumeration;
};

// A new value object of mask parameter i of the block, from the engine (the caller owns it; null
// when the parameter has no value).
VN_EXPORT VnArray* vnGetVnArrayForBlockMaskPrm(const VNBlock* block, int i);
