#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"

#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

namespace {

const EnumStrValue Inherit_Auto_rows[] = {{"Inherit: auto", 0}};
const EnumStrValue Inherit_IR_BP_rows[] = {{"Inherit: Inherit via internal rule", 0},
                                           {"Inherit: Inherit via back propagation", 1}};
const EnumStrValue Builtin_Num_rows[] = {{"double", 0}, {"single", 1}, {"int8", 2},  {"uint8", 3},
                                         {"int16", 4},  {"uint16", 5}, {"int32", 6}, {"uint32", 7}};
const EnumStrValue Builtin_NumBool_rows[] = {{"double", 0}, {"single", 1}, {"int8", 2},   {"uint8", 3}, {"int16", 4},
                                             {"uint16", 5}, {"int32", 6},  {"uint32", 7}, {"boolean", 8}};
const EnumStrValue Scaling_BPt_SB_Best_rows[] = {{"Binary point", 0}, {"Slope and bias", 1}, {"Best precision", 2}};
const EnumStrValue Sign_SU_rows[] = {{"Signed", 0}, {"Unsigned", 1}};

template <std::size_t N>
constexpr EnumStrs table(const EnumStrValue (&rows)[N])
{
    return {static_cast<std::int32_t>(N), rows};
}

std::shared_ptr<const EnumStrs> unowned(const EnumStrs* table)
{
    return std::shared_ptr<const EnumStrs>(table, VNPrmDesc::NonDeleter());
}

} // namespace

const EnumStrs VNDataTypePrmCapabilities::mInherit_Auto_EnumStrs = table(Inherit_Auto_rows);
const EnumStrs VNDataTypePrmCapabilities::mInherit_IR_BP_EnumStrs = table(Inherit_IR_BP_rows);
const EnumStrs VNDataTypePrmCapabilities::mBuiltin_Num_EnumStrs = table(Builtin_Num_rows);
const EnumStrs VNDataTypePrmCapabilities::mBuiltin_NumBool_EnumStrs = table(Builtin_NumBool_rows);
const EnumStrs VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs = table(Scaling_BPt_SB_Best_rows);
const EnumStrs VNDataTypePrmCapabilities::mSign_SU_EnumStrs = table(Sign_SU_rows);

VNDataTypePrmCapabilities::VNDataTypePrmCapabilities(const EnumStrs* inheritRules, const EnumStrs* builtinTypes,
                                                     const EnumStrs* scalings, const EnumStrs* signedness, bool flag1,
                                                     bool flag2)
    : mInherit(inheritRules),
      mInheritHandle(unowned(inheritRules)),
      mBuiltin(builtinTypes),
      mBuiltinHandle(unowned(builtinTypes)),
      mScaling(scalings),
      mScalingHandle(unowned(scalings)),
      mSign(signedness),
      mSignHandle(unowned(signedness)),
      mFlag1(flag1),
      mFlag2(flag2)
{
}

VNDataTypePrmCapabilities::~VNDataTypePrmCapabilities() = default;
