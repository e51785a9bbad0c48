/*
 * Manages what a run-time parameter record owns: the validator in the base record, and the raw
 * value bytes in the derived one. Setters take ownership from the caller, and destruction releases
 * whatever is still held.
 */
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

VnRTPrmValidator::~VnRTPrmValidator() = default;

VnRTPrmAttribs::VnRTPrmAttribs(std::string name, std::vector<int> dims, int dataType)
    : mDims(std::move(dims)), mName(std::move(name)), mDataType(dataType)
{
}

VnRTPrmAttribs::~VnRTPrmAttribs()
{
    // Swapping with an empty temporary frees the storage at once; clear() would keep the capacity.
    std::vector<int>().swap(mDims);
    std::vector<double>().swap(mSharedWith);
    delete mValidator;
    mValidator = nullptr;
    // The name, then the base part, go as members and base do.
}

void VnRTPrmAttribs::setValidator(VnRTPrmValidator* validator) noexcept
{
    // Setting the validator already held must do nothing, or the record would keep a deleted
    // pointer.
    if (validator != mValidator) {
        delete mValidator;
        mValidator = validator;
    }
}

VnRTPrmAttribsWithoutEDPrmAttribs::VnRTPrmAttribsWithoutEDPrmAttribs(int index, std::string name, std::vector<int> dims,
                                                                     int dataType, int complexity, const VNBlock* block,
                                                                     const VNPrmDesc* desc)
    : VnRTPrmAttribs(std::move(name), std::move(dims), dataType), mIndex(index), mComplexity(complexity),
      mBlock(block), mDesc(desc)
{}

VnRTPrmAttribsWithoutEDPrmAttribs::~VnRTPrmAttribsWithoutEDPrmAttribs()
{
    utFree(mData);
}

void VnRTPrmAttribsWithoutEDPrmAttribs::setValue(void* data, std::size_t bytes) noexcept
{
    utFree(mData);
    mData = data;
    mBytes = bytes;
}

void* VnRTPrmAttribsWithoutEDPrmAttribs::takeValue() noexcept
{
    void* data = mData;
    // From here the caller owns the bytes; keeping the pointer would make the destructor free them
    // too.
    mData = nullptr;
    mBytes = 0;
    return data;
}
