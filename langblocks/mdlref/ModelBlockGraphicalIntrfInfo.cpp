#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"

namespace mdlref {

ModelBlockGraphicalIntrfInfo::ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other,
                                                           const VNBlock* block)
    : mInputPortNames(other.mInputPortNames),
      mOutputPortNames(other.mOutputPortNames),
      mModelVersion(other.mModelVersion),
      mIsExportFunctionModel(other.mIsExportFunctionModel),
      mBlock(block)
{
}

ModelBlockGraphicalIntrfInfo::~ModelBlockGraphicalIntrfInfo() = default;

} // namespace mdlref
