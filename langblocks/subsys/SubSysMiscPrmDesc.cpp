#include "langblocks/subsys/SubSysMiscPrmDesc.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"

SubSysMiscPrmDesc::SubSysMiscPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                                     VnFeature* feature, ParamCategory category)
    : VNBooleanPrmDesc<VNBlock, VNBlock>(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature,
                                         category)
{
    setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(this);
}

SubSysMiscPrmDesc::~SubSysMiscPrmDesc() = default;

bool SubSysMiscPrmDesc::getBooleanValue(VNSVKRObjectBase* object, int index, bool flag) const
{
    switch (index) {
    case SubsystemBlock::PRM_MIN_ALG_LOOP_OCCURRENCES:
    case SubsystemBlock::PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM:
    case SubsystemBlock::PRM_FUNCTION_WITH_SEPARATE_DATA:
    case SubsystemBlock::PRM_MASK_HIDE_CONTENTS:
        return VNBooleanPrmDesc<VNBlock, VNBlock>::getBooleanValue(object, index, flag);
    case SubsystemBlock::PRM_OPAQUE: {
        const auto* block = dynamic_cast<const SubsystemBlock*>(object);
        return block != nullptr && block->getOpaque();
    }
    default:
        return true;
    }
}

vnsvDiagnosticImpl* SubSysMiscPrmDesc::setBooleanValue(VNSVKRObjectBase* object, int index, bool value,
                                                       bool flag) const
{
    auto* block = dynamic_cast<SubsystemBlock*>(object);
    if (block == nullptr) {
        return nullptr;
    }
    // The notifications go to the context of the block the factory made last, about this block.
    SubsystemContext* defaultContext = block->getDefaultSubsystemContext();
    switch (index) {
    case SubsystemBlock::PRM_MIN_ALG_LOOP_OCCURRENCES:
        block->setGrBooleanParamValue(index, value);
        if (defaultContext != nullptr) {
            defaultContext->notifySettings(block, value ? 1 : 0, false);
        }
        return nullptr;
    case SubsystemBlock::PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM:
        block->setGrBooleanParamValue(index, value);
        if (defaultContext != nullptr) {
            defaultContext->notifySettings(block, value ? 0 : 1, true);
        }
        return nullptr;
    case SubsystemBlock::PRM_FUNCTION_WITH_SEPARATE_DATA:
        block->setGrBooleanParamValue(index, value);
        return nullptr;
    case SubsystemBlock::PRM_OPAQUE:
        block->setOpaque(value);
        return nullptr;
    case SubsystemBlock::PRM_MASK_HIDE_CONTENTS: {
        SubsystemContext* own = block->getSubsystemContext();
        return own == nullptr ? nullptr : own->maskHideContentsChanged(block, value, index, flag);
    }
    default:
        return nullptr;
    }
}

VN_FILE_STATICS();
