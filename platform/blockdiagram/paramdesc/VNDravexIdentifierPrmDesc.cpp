/*
 * Provides copying and destruction for an identifier-text descriptor; the copy constructor is
 * protected, so outside callers duplicate it through clone().
 */
#include "platform/blockdiagram/paramdesc/VNDravexIdentifierPrmDesc.hpp"

VNDravexIdentifierPrmDesc::VNDravexIdentifierPrmDesc(const VNDravexIdentifierPrmDesc& other) = default;

VNDravexIdentifierPrmDesc::~VNDravexIdentifierPrmDesc() = default;

VNPrmDesc* VNDravexIdentifierPrmDesc::clone() const
{
    return new VNDravexIdentifierPrmDesc(*this);
}
