#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"

VnRTPrmValidator::~VnRTPrmValidator() = default;

VnRTPrmAttribs::VnRTPrmAttribs(std::string name, std::vector<int> dims, int dataType)
    : mDims(std::move(dims)), mName(std::move(name)), mDataType(dataType)
{
}

VnRTPrmAttribs::~VnRTPrmAttribs()
{
    std::vector<int>().swap(mDims);
    std::vector<double>().swap(mSharedWith);
    delete mValidator;
    mValidator = nullptr;
    // The name, then the base part, go as members and base do.
}

void VnRTPrmAttribs::setValidator(VnRTPrmValidator* validator) noexcept
{
    if (validator != mValidator) {
        delete mValidator;
        mValidator = validator;
    }
}
