#pragma once
// The shared factories of the output-signal descriptors that several block kinds' lists hold. Each
// makes its own copy of the prompt and returns a new descriptor made by the descriptor library's
// factory; the caller (its list) owns it. Failures of the library's factory pass through.

#include "platform/blockdiagram/paramdesc/VNDataTypeModePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNLockScalePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNRTPValuePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNScalingPrmDesc.hpp"

class DataTypeCompatMapper;
class VnFeature;
struct EnumStrs;

// The output data type (for example "OutDataType"), in dialog group 1, "Vantric:dialog:SignalAttributes".
VNDataTypePrmDesc* vnpdOutputDataType(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                      const char* name);
// The output scaling (for example "OutScaling").
VNScalingPrmDesc* vnpdOutputScaling(const DataTypeCompatMapper* mapper, const vnsvStringOrID& prompt,
                                    const char* name);
// The output data-type mode over a plain-text table (for example "OutDataTypeMode", alias
// "OutputDataTypeScalingMode").
VNDataTypeModePrmDesc* vnpdOutputDataTypeMode(const DataTypeCompatMapper* mapper, const EnumStrs* table,
                                              const vnsvStringOrID& prompt, const char* name, const char* alias);
// The "LockScale" on/off parameter in the given dialog group.
VNLockScalePrmDesc* vnpdOutputLockScale(const vnsvStringOrID& prompt, int groupId, const char* groupKey,
                                        VnFeature* feature);
// A run-time parameter value (for example "InitialCondition").
VNRTPValuePrmDesc* vnpdRTPValue(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                VNRTPValuePrmDesc::ValidationFcn validation, VNValidityAttribs validity,
                                VnFeature* feature);
