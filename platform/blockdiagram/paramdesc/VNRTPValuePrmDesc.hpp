#pragma once
// The descriptor of a run-time parameter value: a numeric expression with an optional validation
// function of the evaluated value.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"

struct dxArray_tag;

class VN_EXPORT VNRTPValuePrmDesc : public VNNumericExprPrmDesc {
public:
    // (block, evaluated value) -> diagnostic or null.
    using ValidationFcn = vnsvDiagnosticImpl* (*)(VNBlock*, const dxArray_tag*);

    VNRTPValuePrmDesc(const char* name, const char* alias, const vnsvStringOrID& prompt, ValidationFcn validation,
                      VNValidityAttribs validity, VnFeature* feature);
    // A value in a dialog group of the block kind's choosing, with its own attributes and category
    // (the form a block's list builds for values such as saturation limits).
    VNRTPValuePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                      const vnsvStringOrID& prompt, VNPrmAttribs attribs, VNValidityAttribs validity,
                      VnFeature* feature, ParamCategory category, ValidationFcn validation = nullptr);
    VNPrmDesc* clone() const override;

    // A new descriptor (the caller owns it).
    static VNRTPValuePrmDesc* CreateRTPValue(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                             ValidationFcn validation, VNValidityAttribs validity, VnFeature* feature);

    // An initial-condition value that may also be a structure (the caller owns it).
    static VNRTPValuePrmDesc* CreateRTPICStructValue(const char* name, const char* alias,
                                                     const vnsvStringOrID& prompt, ValidationFcn validation,
                                                     VNValidityAttribs validity);
    ValidationFcn getValidationFcn() const noexcept { return mValidation; }

protected:
    VNRTPValuePrmDesc(const VNRTPValuePrmDesc& other) = default;

private:
    ValidationFcn mValidation;
};
