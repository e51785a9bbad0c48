#pragma once
// The trigger port block: it makes its subsystem triggered (rising, falling or either edge),
// function-call driven, or a callable function.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

class VN_EXPORT TriggerPortBlock : public ControlPortBlock {
public:
    explicit TriggerPortBlock(VnBlockContext* context);
    explicit TriggerPortBlock(const TriggerPortBlock* other);
    ~TriggerPortBlock() override;

    VNBlock* Clone() const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_TRIGGER; }

    // The trigger type the block keeps (TriggerType); 4 (not yet known) until its evaluation stores
    // the evaluated one.
    int getStoredTriggerType() const noexcept { return mTriggerType; }
    void setStoredTriggerType(int type) noexcept { mTriggerType = type; }

    // Whether the port makes its subsystem a callable function: "TriggerType" holds 3 (function
    // call) and "IsVantricFunction" is on.
    bool getIsVantricFunction() const;

private:
    int mTriggerType = TRIGGER_NOT_YET_KNOWN;
};

// The trigger type of a trigger port block (0 rising, 1 falling, 2 either, 3 function call): the
// type it keeps, or, while that is 4, its "TriggerType" parameter. A block that is not a
// TriggerPortBlock answers its "TriggerType" parameter; null answers 0.
VN_EXPORT int GetBlockTriggerType(const VNBlock* triggerPortBlock);
