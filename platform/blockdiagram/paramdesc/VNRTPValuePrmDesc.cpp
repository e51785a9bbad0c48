/*
 * Builds numeric-expression descriptors that carry a validation function pointer, which is stored
 * here and handed out by its getter. The two constructors differ in who picks the dialog group,
 * attributes and category: the short one fixes them, the long one takes them from the caller. The
 * static creators both use the short one.
 */
#include "platform/blockdiagram/paramdesc/VNRTPValuePrmDesc.hpp"

namespace {
// The bits combine to 0x300000015.
constexpr std::uint64_t kValueAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
}

VNRTPValuePrmDesc::VNRTPValuePrmDesc(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                     ValidationFcn validation, VNValidityAttribs validity, VnFeature* feature)
    : VNNumericExprPrmDesc(name, alias, 0, "Vantric:dialog:Main", prompt, kValueAttribs, nullptr, feature,
                           PARAM_CATEGORY_BLOCK_DIALOG, nullptr, validity),
      mValidation(validation)
{
}

// The attributes are used as given; kValueAttribs is not merged in, so a caller that wants those
// bits must pass them.
VNRTPValuePrmDesc::VNRTPValuePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, VNValidityAttribs validity,
                                     VnFeature* feature, ParamCategory category, ValidationFcn validation)
    : VNNumericExprPrmDesc(name, alias, groupId, groupStr, prompt, attribs, nullptr, feature, category, nullptr,
                           validity),
      mValidation(validation)
{
}

VNPrmDesc* VNRTPValuePrmDesc::clone() const
{
    // The defaulted copy constructor keeps the same validation function in the clone.
    return new VNRTPValuePrmDesc(*this);
}

VNRTPValuePrmDesc* VNRTPValuePrmDesc::CreateRTPICStructValue(const char* name, const char* alias,
                                                             const vnsvStringOrID& prompt, ValidationFcn validation,
                                                             VNValidityAttribs validity)
{
    // Built just as CreateRTPValue builds its descriptor, but with a null feature.
    return new VNRTPValuePrmDesc(name, alias, prompt, validation, validity, nullptr);
}

VNRTPValuePrmDesc* VNRTPValuePrmDesc::CreateRTPValue(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                                     ValidationFcn validation, VNValidityAttribs validity,
                                                     VnFeature* feature)
{
    return new VNRTPValuePrmDesc(name, alias, prompt, validation, validity, feature);
}
