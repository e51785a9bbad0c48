#pragma once
// The descriptor of a parameter whose value is a numeric expression, kept as its text (type code 2),
// with the validity word of the values the expression may take.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNValidityAttribs.hpp"

class VN_EXPORT VNNumericExprPrmDesc : public VNStringPrmDesc {
public:
    // The common arguments, the bridge (not owned; null: the block's parameter store), the validity word.
    VNNumericExprPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                         const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                         VnFeature* feature, ParamCategory category, PrmDescBridge* bridge = nullptr,
                         VNValidityAttribs validity = VNValidityAttribs());
    ~VNNumericExprPrmDesc() override;

    VNPrmDesc* clone() const override;

    VNValidityAttribs getValidityAttribs() const noexcept { return mValidity; }

protected:
    VNNumericExprPrmDesc(const VNNumericExprPrmDesc& other);

private:
    VNValidityAttribs mValidity;
};
