#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

TriggerPortBlockPrmDescs* TriggerPortBlockPrmDescs::mpTriggerPortBlockPrmDescs = nullptr;

TriggerPortBlockPrmDescs::TriggerPortBlockPrmDescs() : mPropagateVarSize(CreateVarSizeTypePrmDesc(CONTROLPORT_TRIGGER))
{
    mPropagateVarSize->setID(PROPAGATE_VAR_SIZE);
}

TriggerPortBlockPrmDescs::~TriggerPortBlockPrmDescs() = default;

TriggerPortBlockPrmDescs& TriggerPortBlockPrmDescs::getInstance()
{
    if (mpTriggerPortBlockPrmDescs == nullptr) {
        mpTriggerPortBlockPrmDescs = new TriggerPortBlockPrmDescs();
    }
    return *mpTriggerPortBlockPrmDescs;
}

int TriggerPortBlockPrmDescs::getTriggerType(const VNBlock* block) const
{
    return block == nullptr ? 0 : block->getGrParamIntValue(TRIGGER_TYPE);
}

bool TriggerPortBlockPrmDescs::getIsVantricFunction(const VNBlock* block) const
{
    return block != nullptr && block->getGrParamIntValue(IS_VANTRIC_FUNCTION) == 1;
}

int TriggerPortBlockPrmDescs::getSampleTimeType(const VNBlock* block) const
{
    return block == nullptr ? 0 : block->getGrParamIntValue(SAMPLE_TIME_TYPE);
}

int TriggerPortBlockPrmDescs::getPropagateVarSize(const VNBlock* block) const
{
    // Reading through the descriptor changes nothing on the block.
    return block == nullptr ? 0 : mPropagateVarSize->getBlockEnumValue(const_cast<VNBlock*>(block), 1);
}

int TriggerPortBlockPrmDescs::getInitialTriggerSignalState(const VNBlock* block) const
{
    return block == nullptr ? INIT_TRIG_STATE_COMPATIBILITY : block->getGrParamIntValue(INITIAL_TRIGGER_SIGNAL_STATE);
}

VN_FILE_STATICS();
