#pragma once
// The action port's parameter list: whether the subsystem's states are held or reset when it runs
// again, its signal-size variation, whether constant and parameter rates are refused, and which
// branch of its if or switch-case block drives it (the action type). One list for the process, made
// on first use and never released.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include <memory>

class ActionPortBlock;
template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT ActionPortBlockPrmDescs : public ControlPortBlockPrmDescs {
public:
    // Parameter positions, in dialog order.
    enum Index : int {
        INITIALIZE_STATES = 0,
        PROPAGATE_VAR_SIZE = 1,
        DISALLOW_CONST_TS_AND_PRM_TS = 2,
        ACTION_TYPE = 3,
        NUM_PARAMS = 4,
    };
    // The action types: the five branch kinds and "not yet known".
    enum ActionType : int {
        ACTION_THEN = 0,
        ACTION_ELSEIF = 1,
        ACTION_ELSE = 2,
        ACTION_CASE = 3,
        ACTION_DEFAULT = 4,
        ACTION_UNSET = 5,
    };

    ActionPortBlockPrmDescs();
    // Releases the four descriptors.
    ~ActionPortBlockPrmDescs() override;

    static ActionPortBlockPrmDescs* getInstance();
    static ActionPortBlockPrmDescs* mpActionPortBlockPrmDescs;

    // InitializeStates held, PropagateVarSize 2, DisallowConstTsAndPrmTs "off", ActionType unset.
    void setDefaultGrPrmValues(ControlPortBlock* block) override;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override;
    // A change of PropagateVarSize makes it visible; other parameters change nothing.
    void DialogCallback(ActionPortBlock* block, int changedIndex);

    VNEnumPrmDesc<VNBlock, int, VNBlock>* getPropagateVarSizePrmDesc() const noexcept
    {
        return mPropagateVarSize.get();
    }
    VNEnumPrmDesc<VNBlock, int, VNBlock>* getActionTypePrmDesc() const noexcept { return mActionType.get(); }

    // The icon label of an action type ("if { }" ... "Action"); null outside 0 to 5.
    static const char16_t* getActionTypeLabel(int actionType) noexcept;

    // The choice tables: held 0, reset 1; then, elseif, else, case, default, unset (0 to 5).
    static EnumMsgIdPairs InitStates_values[2];
    static EnumMsgIds InitStates_EnumStr;
    static EnumMsgIdPairs ActionType_values[6];
    static EnumMsgIds ActionType_EnumStr;

private:
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mInitializeStates;
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mPropagateVarSize;
    std::shared_ptr<VNPrmDesc> mDisallowConstTsAndPrmTs;
    std::shared_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> mActionType;
};
