#pragma once
// What the Goto and From blocks share as blocks: both are virtual, have no execution block, are
// hit-tested by the icon they share (GotoFromIcon), and close themselves when they are deleted.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/EngInterface.hpp"

class VN_EXPORT GotoFromBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    ~GotoFromBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    // A diagnostic of the close is thrown.
    void DeleteCallbackInternal() override;
    bool IsPointOnBlock(const krpoint& point) const override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;

protected:
    GotoFromBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    GotoFromBlock(const GotoFromBlock& other);
};
