#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "messages/FileStatics.hpp"

EnablePortBlockPrmDescs::EnablePortBlockPrmDescs() : mPropagateVarSize(CreateVarSizeTypePrmDesc(CONTROLPORT_ENABLE))
{
    addPrmDesc(mPropagateVarSize.get());
}

EnablePortBlockPrmDescs::~EnablePortBlockPrmDescs() = default;

int EnablePortBlockPrmDescs::getPropagateVarSize(const VNBlock* enablePort) const
{
    // Reading through the descriptor changes nothing on the block.
    return enablePort == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(enablePort), 1);
}

VN_FILE_STATICS();
