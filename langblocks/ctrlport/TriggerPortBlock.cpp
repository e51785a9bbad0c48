#include "langblocks/ctrlport/TriggerPortBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"

TriggerPortBlock::TriggerPortBlock(VnBlockContext* context) : ControlPortBlock(TRIGGERPORT_BLOCK, context) {}

TriggerPortBlock::TriggerPortBlock(const TriggerPortBlock* other) : ControlPortBlock(*other) {}

TriggerPortBlock::~TriggerPortBlock() = default;

VNBlock* TriggerPortBlock::Clone() const
{
    return new TriggerPortBlock(this);
}

bool TriggerPortBlock::getIsVantricFunction() const
{
    const TriggerPortBlockPrmDescs& descs = TriggerPortBlockPrmDescs::getInstance();
    return descs.getTriggerType(this) == TRIGGER_FUNCTION_CALL && descs.getIsVantricFunction(this);
}

int GetBlockTriggerType(const VNBlock* triggerPortBlock)
{
    if (triggerPortBlock == nullptr) {
        return TRIGGER_RISING;
    }
    const auto* port = dynamic_cast<const TriggerPortBlock*>(triggerPortBlock);
    if (port != nullptr && port->getStoredTriggerType() != TRIGGER_NOT_YET_KNOWN) {
        return port->getStoredTriggerType();
    }
    return TriggerPortBlockPrmDescs::getInstance().getTriggerType(triggerPortBlock);
}

VN_FILE_STATICS();
