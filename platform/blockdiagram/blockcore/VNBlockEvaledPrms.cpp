// The block base's evaluated dialog parameters, its post-construction registration and the
// standard capability set of built-in blocks.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace {

// The set number of the built-in blocks' standard capabilities.
constexpr int kAllBuiltinCapabilitySet = 2;

} // namespace

// Deleter for the arrays that mEvaledDlgPrms owns, so erasing or replacing an entry destroys its
// array.
void VNBlock::DestroyArray::operator()(dxArray_tag* value) const noexcept
{
    dxDestroyArray(value);
}

const dxArray_tag* VNBlock::getEvaledDlgPrmValue(const std::string& name) const noexcept
{
    const auto it = mEvaledDlgPrms.find(name);
    return it == mEvaledDlgPrms.end() ? nullptr : it->second.get();
}

// Takes ownership of value. A null value removes the entry, and a name that was never set is
// simply ignored.
void VNBlock::setEvaledDlgPrmValue(const std::string& name, dxArray_tag* value)
{
    if (value == nullptr) {
        mEvaledDlgPrms.erase(name);
        return;
    }
    // The array has to outlive the call that created it, so it is made persistent before the map
    // keeps it.
    dxSetArrayScope(value, DX_SCOPE_PERSISTENT);
    // A new name gets an entry here. For a known one, reset destroys the old array, so pointers
    // that getEvaledDlgPrmValue returned for it become invalid.
    mEvaledDlgPrms[name].reset(value);
}

bool VNBlock::registerPostCompileTransform(const std::string& name, PostCompileTransformFcn transform)
{
    // Refusing a null function keeps lookups unambiguous: a null from getPostCompileTransform
    // means that nothing is registered under the name.
    if (name.empty() || transform == nullptr) {
        return false;
    }
    mPostCompileTransforms[name] = transform;
    return true;
}

VNBlock::PostCompileTransformFcn VNBlock::getPostCompileTransform(const std::string& name) const noexcept
{
    const auto it = mPostCompileTransforms.find(name);
    return it == mPostCompileTransforms.end() ? nullptr : it->second;
}

void VNBlock::registerWithGraphicalObject(VNBlock* block, bool) noexcept
{
    if (block != nullptr) {
        block->mGrRegistered = true;
    }
}

const VnBlockCapabilities* AllBuiltinFxEnCgVsIiCapabilities(const VNBlock* block)
{
    // Allocation changes the block, hence the cast on a parameter that is const.
    VnBlockCapabilities* caps = const_cast<VNBlock*>(block)->AllocCapabilities(kAllBuiltinCapabilitySet);
    caps->supportsSymbolicDims = true;
    caps->supportsFullyKnownDims = true;
    return caps;
}
