#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

TriggerPortBlockPrmDescs* TriggerPortBlockPrmDescs::mpTriggerPortBlockPrmDescs = nullptr;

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

VN_FILE_STATICS();
