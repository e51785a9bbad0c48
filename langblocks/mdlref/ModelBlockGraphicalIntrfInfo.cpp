#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

namespace mdlref {

ModelBlockGraphicalIntrfInfo::ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other,
                                                           const VNBlock* block)
    : mInputPortNames(other.mInputPortNames),
      mOutputPortNames(other.mOutputPortNames),
      mModelVersion(other.mModelVersion),
      mIsExportFunctionModel(other.mIsExportFunctionModel), mSyncedFromDirtyModel(other.mSyncedFromDirtyModel),
      mResetEvents(other.mResetEvents), mPeriodicEvents(other.mPeriodicEvents),
      mFunctionCatalog(other.mFunctionCatalog), mBlock(block)
{
    for (int kind = 0; kind < NumListKinds; ++kind) {
        setList(static_cast<ListKind>(kind), other.getList(static_cast<ListKind>(kind)));
    }
}

void ModelBlockGraphicalIntrfInfo::DestroyArray::operator()(dxArray_tag* array) const noexcept
{
    dxDestroyArray(array);
}

void ModelBlockGraphicalIntrfInfo::setList(ListKind kind, const dxArray_tag* value)
{
    if (value == nullptr) {
        mLists[kind].reset();
        return;
    }
    dxArray_tag* copy = dxDuplicateArray(value);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    mLists[kind].reset(copy);
}

ModelBlockGraphicalIntrfInfo::~ModelBlockGraphicalIntrfInfo() = default;

} // namespace mdlref
