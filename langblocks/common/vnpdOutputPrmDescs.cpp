/*
 * Forwards each request to the matching static factory of the descriptor library, with a local
 * copy of the prompt that lasts until that factory has returned. Mapper, table, feature and name
 * pointers go through unchecked.
 */
#include "langblocks/common/vnpdOutputPrmDescs.hpp"

#include "messages/FileStatics.hpp"

VNDataTypePrmDesc* vnpdOutputDataType(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                      const char* name)
{
    const vnsvStringOrID copy(prompt);
    // Group number and group key are fixed here, so every output data type made this way lands in
    // the same dialog group.
    return VNDataTypePrmDesc::CreateOutputDataType(mapper, copy, name, 1, "Vantric:dialog:SignalAttributes");
}

VNScalingPrmDesc* vnpdOutputScaling(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt, const char* name)
{
    const vnsvStringOrID copy(prompt);
    return VNScalingPrmDesc::CreateOutputScaling(mapper, copy, name);
}

VNDataTypeModePrmDesc* vnpdOutputDataTypeMode(const DataTypeCompatMapper* mapper, const EnumStrs* table,
                                              const vnsvStringOrID& prompt, const char* name, const char* alias)
{
    const vnsvStringOrID copy(prompt);
    return VNDataTypeModePrmDesc::CreateOutputDataTypeMode(mapper, table, copy, name, alias);
}

VNLockScalePrmDesc* vnpdOutputLockScale(const vnsvStringOrID& prompt, int groupId, const char* groupKey,
                                        VnFeature* feature)
{
    const vnsvStringOrID copy(prompt);
    // The library's factory takes the feature before the group, unlike this function's own
    // parameter order.
    return VNLockScalePrmDesc::CreateOutputLockScale(copy, feature, groupId, groupKey);
}

VNRTPValuePrmDesc* vnpdRTPValue(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                VNRTPValuePrmDesc::ValidationFcn validation, VNValidityAttribs validity,
                                VnFeature* feature)
{
    const vnsvStringOrID copy(prompt);
    // The prompt moves to third place, after name and alias; validation and validity are handed on
    // unchanged.
    return VNRTPValuePrmDesc::CreateRTPValue(name, alias, copy, validation, validity, feature);
}

VN_FILE_STATICS();
