/*
 * Routes writes of an enumeration parameter so that a subsystem block decides for itself whether
 * it takes the new value, while any other object goes through the generic enumeration store.
 * Reading is not overridden here, so values come back through the base descriptor.
 */
#include "langblocks/subsys/SubSystemDataTypeOverridePrmDesc.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

SubSystemDataTypeOverridePrmDesc::SubSystemDataTypeOverridePrmDesc(const char* name, const char* alias, int groupId,
                                                                   const char* groupStr, const vnsvStringOrID& prompt,
                                                                   VNPrmAttribs attribs, const EnumMsgIds* table,
                                                                   const char* defaultValue, VnFeature* feature,
                                                                   ParamCategory category)
    : VNEnumPrmDesc<VNBlock, int, VNBlock>(name, alias, groupId, groupStr, prompt, attribs, table, defaultValue,
                                           feature, category)
{
}

SubSystemDataTypeOverridePrmDesc::SubSystemDataTypeOverridePrmDesc(const SubSystemDataTypeOverridePrmDesc& other) =
    default;

SubSystemDataTypeOverridePrmDesc::~SubSystemDataTypeOverridePrmDesc() = default;

VNPrmDesc* SubSystemDataTypeOverridePrmDesc::clone() const
{
    // The caller owns the new descriptor; the copy constructor is protected, so outside code
    // copies through this method.
    return new SubSystemDataTypeOverridePrmDesc(*this);
}

vnsvDiagnosticImpl* SubSystemDataTypeOverridePrmDesc::setEnumValue(VNSVKRObjectBase* object, int index, int value,
                                                                   bool) const
{
    // The cast also gives null for a null object, so that case takes the generic path too.
    auto* block = dynamic_cast<SubsystemBlock*>(object);
    if (block == nullptr) {
        // Not a subsystem: the plain store decides (and refuses what is not a block).
        return VNEnumPrmDesc<VNBlock, int, VNBlock>::setEnumValue(object, index, value, false);
    }
    // The block's setter takes the value first and the index second, the reverse of this method;
    // both are integers, so swapped arguments would still compile.
    return block->setSettingsAtEditTimeOnly(value, static_cast<unsigned>(index));
}

VN_FILE_STATICS();
