#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace mdlref {

bool IsModelRefBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

int get_modelref_trigport_trigger_type_enum(const VNBlock* block)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(PRM_IDX_TRIGGER_PORT_TRIGGER_TYPE);
    if (text == nullptr || *text == '\0') {
        return NO_TRIGGER_PORT;
    }
    return GetTriggerTypeEnumValue(text);
}

bool IsFcnCallModelRefBlock(const VNBlock* block)
{
    // 3 is the function-call trigger type.
    return get_modelref_trigport_trigger_type_enum(block) == 3;
}

} // namespace mdlref
