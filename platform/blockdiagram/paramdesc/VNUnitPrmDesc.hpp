#pragma once
// The descriptor of a unit parameter: the unit's text ("inherit" by default is the block kind's),
// and its companion that says whether the unit takes part in unit propagation.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

class VN_EXPORT VNUnitPrmDesc : public VNStringPrmDesc {
public:
    VNUnitPrmDesc(const vnsvStringOrID& prompt, const char* name, int unitPosition);
    VNPrmDesc* clone() const override;

    // A new descriptor of a block's unit (the caller owns it).
    static VNUnitPrmDesc* CreateUnit(const vnsvStringOrID& prompt, const char* name);
    // A new descriptor of the no-propagation companion of the unit at the position (the caller owns it).
    static VNUnitPrmDesc* CreateUnitNoProp(int unitPosition, const char* name);

    // The position of the unit this companion belongs to (-1 for the unit itself).
    int getUnitPosition() const noexcept { return mUnitPosition; }

protected:
    VNUnitPrmDesc(const VNUnitPrmDesc& other) = default;

private:
    int mUnitPosition;
};
