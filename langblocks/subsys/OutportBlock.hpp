#pragma once
// The Outport block: the block inside a subsystem's graph whose input is the signal of one output
// port of the subsystem. It reports the unit id the propagation run resets and takes the lists the
// run hands its input port.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "propagation/UnitEngInterface.hpp"

class VN_EXPORT OutportBlock : public NumberedPortBlock, public vn_propagation::UnitEngInterface {
public:
    explicit OutportBlock(VnBlockContext* context, InternalBlockTypeEnum type = OUTPORT_BLOCK);
    // A copy: the numbered-port part, unit id 0.
    explicit OutportBlock(const OutportBlock* other);
    ~OutportBlock() override;

    VNBlock* Clone() const override { return new OutportBlock(this); }

    void setUnitId(int unitId) override { mUnitId = unitId; }
    int getUnitId() override { return mUnitId; }

    // A list for the input port: its value is stored unless mixed, and it joins the list of the
    // parent subsystem's output port of the block's number, which the subsystem is then handed.
    void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                            vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                            vn_propagation::PropMgr::BlocksQ* queue,
                                            vn_propagation::PropMgr& run) override;

private:
    int mUnitId = 0;
};
