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
    // The block has no dialog parameter list of its own yet, so there is no "Port" text to keep in
    // step with the number.
    const NumberedPortBlockPrmDescs* getPrmDescs() const override { return nullptr; }

    void setUnitId(int unitId) override { mUnitId = unitId; }
    int getUnitId() override { return mUnitId; }

    // A list for the input port: its value is stored unless mixed, and it joins the list of the
    // parent subsystem's output port of the block's number, which the subsystem is then handed.
    void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                            vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                            vn_propagation::PropMgr::BlocksQ* queue,
                                            vn_propagation::PropMgr& run) override;

    // Whether the Outport must stay virtual: its ensure-virtual setting, or a compiled rate that is
    // an initialize, reset or terminate event.
    bool getCompEnsureOutportIsVirtual() const;
    bool getEnsureOutportIsVirtual() const noexcept { return mEnsureVirtual; }
    void setEnsureOutportIsVirtual(bool on) noexcept { mEnsureVirtual = on; }
    // The initial-output parameter (null: the Outport has none) and whether a signal object may set
    // it (OutportICParamCanBeSetBySigObj).
    const void* getInitialOutputParam() const noexcept { return mInitialOutputParam; }
    void setInitialOutputParam(const void* param, bool settableBySigObj) noexcept
    {
        mInitialOutputParam = param;
        mICSettableBySigObj = settableBySigObj;
    }
    bool getICSettableBySigObj() const noexcept { return mICSettableBySigObj; }

private:
    int mUnitId = 0;
    bool mEnsureVirtual = false;
    const void* mInitialOutputParam = nullptr;
    bool mICSettableBySigObj = false;
};

// Whether the Outport's initial-output parameter may be set from a signal object (false for a block
// that is no Outport).
VN_EXPORT bool OutportICParamCanBeSetBySigObj(const VNBlock* outport);
