#pragma once
// What a data-type parameter offers: the inherit rules (may be absent), the built-in types, the
// scaling modes and the signedness choices, each a plain-text table that the record refers to but
// never frees, and two flags of the descriptor library. The standard tables are statics here.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"

#include <memory>

class VN_EXPORT VNDataTypePrmCapabilities {
public:
    VNDataTypePrmCapabilities(const EnumStrs* inheritRules, const EnumStrs* builtinTypes, const EnumStrs* scalings,
                              const EnumStrs* signedness, bool flag1, bool flag2);
    // Releases the four handles, the last first.
    ~VNDataTypePrmCapabilities();
    VNDataTypePrmCapabilities(const VNDataTypePrmCapabilities&) = default;
    VNDataTypePrmCapabilities& operator=(const VNDataTypePrmCapabilities&) = delete;

    const EnumStrs* inheritRules() const noexcept { return mInherit; }
    const EnumStrs* builtinTypes() const noexcept { return mBuiltin; }
    const EnumStrs* scalings() const noexcept { return mScaling; }
    const EnumStrs* signedness() const noexcept { return mSign; }
    bool flag1() const noexcept { return mFlag1; }
    bool flag2() const noexcept { return mFlag2; }

    static const EnumStrs mInherit_Auto_EnumStrs;
    static const EnumStrs mInherit_IR_BP_EnumStrs;
    static const EnumStrs mBuiltin_Num_EnumStrs;
    static const EnumStrs mBuiltin_NumBool_EnumStrs;
    static const EnumStrs mScaling_BPt_SB_Best_EnumStrs;
    static const EnumStrs mSign_SU_EnumStrs;

private:
    const EnumStrs* mInherit;
    std::shared_ptr<const EnumStrs> mInheritHandle;
    const EnumStrs* mBuiltin;
    std::shared_ptr<const EnumStrs> mBuiltinHandle;
    const EnumStrs* mScaling;
    std::shared_ptr<const EnumStrs> mScalingHandle;
    const EnumStrs* mSign;
    std::shared_ptr<const EnumStrs> mSignHandle;
    bool mFlag1;
    bool mFlag2;
};
