#pragma once
// The reset port's parameter list (made on first use and kept for the process): what makes the
// reset fire ("ResetTriggerType"), the port's signal-size variation ("PropagateVarSize") and whether
// edges are located between steps ("ZeroCross"); and the switch of the resettable-subsystem kind.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include <memory>

class ResetPortBlock;
class VNBlock;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

// Resettable subsystems: below 1 the reset kind is not registered; at 1 only the edge trigger types
// are offered; at 2 (the default) and above all five.
VN_DECLARE_FEATURE(ResettableSubsystem);

// Runs at every change of the switch: the default reset block's availability flag, the control-port
// registry and the offered trigger types follow the new value. Answers the offered count.
VN_EXPORT int ResettableSubsystemFeatureCallback(int value);

class VN_EXPORT ResetPortBlockPrmDescs : public ControlPortBlockPrmDescs {
public:
    // Parameter positions, in dialog order.
    enum Index : int {
        RESET_TRIGGER_TYPE = 0,
        PROPAGATE_VAR_SIZE = 1,
        ZERO_CROSS = 2,
        NUM_PARAMS = 3,
    };
    // The trigger types.
    enum TriggerType : int {
        RESET_RISING = 0,
        RESET_FALLING = 1,
        RESET_EITHER = 2,
        RESET_LEVEL = 3,
        RESET_LEVEL_HOLD = 4,
    };

    ResetPortBlockPrmDescs();
    // Releases the three descriptors.
    ~ResetPortBlockPrmDescs() override;

    static ResetPortBlockPrmDescs* getInstance();
    static ResetPortBlockPrmDescs* mpResetPortBlockPrmDescs;

    // ResetTriggerType rising, PropagateVarSize 2, ZeroCross "on".
    void setDefaultGrPrmValues(ControlPortBlock* block) override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;
    // Whatever changed: ZeroCross is enabled unless zero-crossing finding is off before compilation;
    // PropagateVarSize is shown and enabled outside a hardware environment only.
    void DialogCallback(ResetPortBlock* block, int paramIndex);

    VNEnumPrmDesc<VNBlock, int, VNBlock>* getResetTriggerTypePrmDesc() const noexcept { return mResetTriggerType.get(); }
    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept { return mPropagateVarSize.get(); }
    // The reset port block's signal-size variation (2 only when resetting, 3 during execution).
    int getPropagateVarSize(const VNBlock* resetPort) const;

    // The trigger-type choices (all five; the table offers the first 3 or 5 by the switch).
    static EnumMsgIdPairs ResetTriggerType_values[5];
    static EnumMsgIds ResetTriggerType_EnumStr;

private:
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mResetTriggerType;
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
    std::shared_ptr<VNPrmDesc> mZeroCross;
};
