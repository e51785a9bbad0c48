#pragma once
// The enable port's parameter list, made on first use and kept for the process. It holds the
// port's signal-size variation ("PropagateVarSize").

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNPrmDescListSingleton.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT EnablePortBlockPrmDescs : public VNPrmDescList, public VNPrmDescListSingleton<EnablePortBlockPrmDescs> {
public:
    EnablePortBlockPrmDescs();
    ~EnablePortBlockPrmDescs() override;

    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept { return mPropagateVarSize.get(); }
    // The enable port block's signal-size variation (2 only when enabling, 3 during execution).
    int getPropagateVarSize(const VNBlock* enablePort) const;

private:
    std::unique_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
};
