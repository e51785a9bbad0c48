/*
 * Builds two kinds of text descriptor from one constructor, with the sign of the unit position
 * choosing between them. CreateUnit passes -1 for the unit itself, CreateUnitNoProp a position of
 * 0 or more for the companion.
 */
#include "platform/blockdiagram/paramdesc/VNUnitPrmDesc.hpp"

#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace {
const VNPrmAttribs UNIT_ATTRIBS = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0);
const VNPrmAttribs NO_PROP_ATTRIBS = VNPrmAttribs::create(0x1, 0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0);
} // namespace

// The sign test is repeated for group, attributes and default text, so these must change together:
// negative gives "inherit", otherwise "off".
VNUnitPrmDesc::VNUnitPrmDesc(const vnsvStringOrID& prompt, const char* name, int unitPosition)
    : VNStringPrmDesc(name, nullptr, unitPosition < 0 ? 1 : 0,
                      unitPosition < 0 ? "Vantric:dialog:SignalAttributes" : nullptr, prompt,
                      unitPosition < 0 ? UNIT_ATTRIBS : NO_PROP_ATTRIBS, unitPosition < 0 ? "inherit" : "off", nullptr,
                      PARAM_CATEGORY_BLOCK_DIALOG),
      mUnitPosition(unitPosition)
{}

VNPrmDesc* VNUnitPrmDesc::clone() const
{
    return new VNUnitPrmDesc(*this);
}

VNUnitPrmDesc* VNUnitPrmDesc::CreateUnit(const vnsvStringOrID& prompt, const char* name)
{
    return new VNUnitPrmDesc(prompt, name, -1);
}

VNUnitPrmDesc* VNUnitPrmDesc::CreateUnitNoProp(int unitPosition, const char* name)
{
    // A negative position becomes 0, since passing it on would build a unit instead of a
    // companion.
    return new VNUnitPrmDesc(vnsvStringOrID(), name, unitPosition < 0 ? 0 : unitPosition);
}
