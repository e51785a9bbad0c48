#pragma once
// The descriptor of a parameter whose value is an identifier of the numeric product (a tag, a
// variable name): text kept like any text parameter; whether the text is a valid identifier is the
// block's own check when it evaluates its parameters.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class VN_EXPORT VNDravexIdentifierPrmDesc : public VNStringPrmDesc {
public:
    using VNStringPrmDesc::VNStringPrmDesc;
    ~VNDravexIdentifierPrmDesc() override;

    VNPrmDesc* clone() const override;

protected:
    VNDravexIdentifierPrmDesc(const VNDravexIdentifierPrmDesc& other);
};
