#include "langblocks/dintg/VNDiscreteIntegratorSignalObjectPrmHelper.hpp"

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace {

DiscreteIntegratorBlock* integrator(VNBlock* block)
{
    return dynamic_cast<DiscreteIntegratorBlock*>(block);
}

} // namespace

VNDiscreteIntegratorSignalObjectPrmHelper::~VNDiscreteIntegratorSignalObjectPrmHelper() = default;

dxArray_tag* VNDiscreteIntegratorSignalObjectPrmHelper::get(VNBlock* block) const
{
    DiscreteIntegratorBlock* b = integrator(block);
    return b == nullptr ? nullptr : b->mStateSigObj;
}

bool VNDiscreteIntegratorSignalObjectPrmHelper::isNull(VNBlock* block) const
{
    DiscreteIntegratorBlock* b = integrator(block);
    return b == nullptr || b->mStateSigObjIsNull;
}

void VNDiscreteIntegratorSignalObjectPrmHelper::set(VNBlock* block, dxArray_tag* object) const
{
    DiscreteIntegratorBlock* b = integrator(block);
    if (b == nullptr) {
        dxDestroyArray(object);
        return;
    }
    // The block owns its object: one it held before would otherwise be lost.
    if (b->mStateSigObj != nullptr && b->mStateSigObj != object) {
        dxDestroyArray(b->mStateSigObj);
    }
    b->mStateSigObj = object;
    b->mStateSigObjIsNull = object == nullptr;
}

bool VNDiscreteIntegratorSignalObjectPrmHelper::isAccessible() const
{
    return true;
}

VN_FILE_STATICS();
