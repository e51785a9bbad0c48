/*
 * Guards and stores one enumeration parameter of a subsystem block, then tells the subsystem
 * context which group the new value falls in. A write runs in a fixed order: check, store, notify,
 * so a refused value neither changes the block nor reaches the context. Objects that are not
 * subsystem blocks skip both the check and the notification.
 */
#include "langblocks/subsys/SubSystemXCGSystemCodePrmDesc.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Variants.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"

SubSystemXCGSystemCodePrmDesc::SubSystemXCGSystemCodePrmDesc(const char* name, const char* alias, int groupId,
                                                             const char* groupStr, const vnsvStringOrID& prompt,
                                                             VNPrmAttribs attribs, const EnumMsgIds* table,
                                                             const char* defaultValue, VnFeature* feature,
                                                             ParamCategory category)
    : VNEnumPrmDesc<VNBlock, int, VNBlock>(name, alias, groupId, groupStr, prompt, attribs, table, defaultValue,
                                           feature, category)
{
}

SubSystemXCGSystemCodePrmDesc::SubSystemXCGSystemCodePrmDesc(const SubSystemXCGSystemCodePrmDesc& other) = default;

SubSystemXCGSystemCodePrmDesc::~SubSystemXCGSystemCodePrmDesc() = default;

VNPrmDesc* SubSystemXCGSystemCodePrmDesc::clone() const
{
    return new SubSystemXCGSystemCodePrmDesc(*this);
}

vnsvDiagnosticImpl* SubSystemXCGSystemCodePrmDesc::setEnumValue(VNSVKRObjectBase* object, int index, int value,
                                                                bool) const
{
    auto* block = dynamic_cast<SubsystemBlock*>(object);
    if (block == nullptr) {
        return VNEnumPrmDesc<VNBlock, int, VNBlock>::setEnumValue(object, index, value, false);
    }
    // With the variant parameter at 1, value 0 passes without a look at the trigger port, while
    // value 2 passes only if that port defines a callable function.
    if (block->getGrParamIntValue(SubsystemBlock::PRM_VARIANT) == 1 && value != 0) {
        const auto* trigger = dynamic_cast<const TriggerPortBlock*>(block->getTriggerPortBlock());
        if (trigger == nullptr || !trigger->getIsVantricFunction()) {
            return block->CreateDiagnostic(Vantric::Variants::CannotChangeXCGSystemCodeParam(block->getFullPath(false)),
                                           "");
        }
    }
    // Stored before the notification, so a context that reads the parameter back sees the new
    // value.
    block->setGrEnumParamValue(index, value);
    if (SubsystemContext* context = block->getDefaultSubsystemContext()) {
        // Values 2 and 3 are reported as 1 and all others as 0, so a change from 2 to 3 sends the
        // same setting again.
        context->notifySettings(block, value == 2 || value == 3 ? 1 : 0, false);
    }
    return nullptr;
}

VN_FILE_STATICS();
