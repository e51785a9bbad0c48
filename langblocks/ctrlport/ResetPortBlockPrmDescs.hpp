#pragma once
// The reset port's parameter list (made on first use and kept for the process; it holds the port's
// signal-size variation, "PropagateVarSize") and the switch of the resettable-subsystem kind.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNPrmDescListSingleton.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

// Resettable subsystems: the reset kind is registered at 1 or more (default 2).
VN_DECLARE_FEATURE(ResettableSubsystem);

class VN_EXPORT ResetPortBlockPrmDescs : public VNPrmDescList, public VNPrmDescListSingleton<ResetPortBlockPrmDescs> {
public:
    ResetPortBlockPrmDescs();
    ~ResetPortBlockPrmDescs() override;

    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept { return mPropagateVarSize.get(); }
    // The reset port block's signal-size variation (2 only when resetting, 3 during execution).
    int getPropagateVarSize(const VNBlock* resetPort) const;

private:
    std::unique_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
};
