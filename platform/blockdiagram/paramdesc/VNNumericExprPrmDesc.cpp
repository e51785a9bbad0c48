/*
 * Adds a validity word to the string descriptor and passes everything else, the bridge included,
 * to the base. The word has no setter, so it stays as constructed and clones carry it along.
 */
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"

VNNumericExprPrmDesc::VNNumericExprPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                           const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                           const char* defaultValue, VnFeature* feature, ParamCategory category,
                                           PrmDescBridge* bridge, VNValidityAttribs validity)
    : VNStringPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category, bridge),
      mValidity(validity)
{
}

VNNumericExprPrmDesc::VNNumericExprPrmDesc(const VNNumericExprPrmDesc& other) = default;

VNNumericExprPrmDesc::~VNNumericExprPrmDesc() = default;

// A derived kind must override this, or its clone would be a plain VNNumericExprPrmDesc.
VNPrmDesc* VNNumericExprPrmDesc::clone() const
{
    return new VNNumericExprPrmDesc(*this);
}
