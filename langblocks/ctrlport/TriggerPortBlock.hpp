#pragma once
// The trigger port block: it makes its subsystem triggered (rising, falling or either edge),
// function-call driven, or a callable function.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "propagation/EngInterface.hpp"

// An initial trigger signal state may be given: on above 0 (default 1).
VN_DECLARE_FEATURE(SpecifyTrigSignIC);

#include <string>

class VN_EXPORT TriggerPortBlock : public ControlPortBlock, public vn_propagation::PropMgr::EngInterface {
public:
    explicit TriggerPortBlock(VnBlockContext* context);
    explicit TriggerPortBlock(const TriggerPortBlock* other);
    ~TriggerPortBlock() override;

    VNBlock* Clone() const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_TRIGGER; }

    // What a trigger port answers the control-port base: an output the subsystem computes, of its
    // own type and unit; allowed at the root of a model.
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    bool canHaveOutputPort() const override { return true; }
    bool canAddToRootGraph() const override { return true; }
    bool outputComputedBySubsystem() const override { return true; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return false; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return false; }
    bool supportsSigProp() const override { return true; }
    bool setTsForResetableOutports() const override { return false; }
    bool canBackPropTs() const override { return false; }
    bool treatAsNonVirtualInTsTable() const override { return false; }
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface&) const override {}

    // Propagation: an input list needs nothing; an output list goes to the control-port base.
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

    // The trigger type the block keeps (TriggerType); 4 (not yet known) until its evaluation stores
    // the evaluated one.
    int getStoredTriggerType() const noexcept { return mTriggerType; }
    void setStoredTriggerType(int type) noexcept { mTriggerType = type; }

    // Whether the port makes its subsystem a callable function: "TriggerType" holds 3 (function
    // call) and "IsVantricFunction" is on.
    bool getIsVantricFunction() const;

    // The InitialTriggerSignalState value (0 zero, 1 positive, 2 negative); -1 for the compatibility
    // choice (256, no trigger on the first evaluation), which a new port holds.
    int getDlgPrmInitTrigState() const;
    // Turns "IsVantricFunction" on or off.
    void setIsVantricFunction(bool on);
    // A callable function that is a variant function: getIsVantricFunction and "Variant" on.
    bool getIsVariantVantricFunction() const;
    // Whether the port block's "GeneratePreprocessorConditionals" is on (null: false).
    static bool getGeneratePreprocessorConditionals(const VNBlock* triggerPortBlock);
    // The callable function's name the port keeps (empty until set).
    const std::string& getFunctionName() const noexcept { return mFunctionName; }
    void setFunctionName(std::string name) { mFunctionName = std::move(name); }
    // Hands a new prototype to the context of the subsystem that owns the port's graph when that
    // subsystem defines a callable function, and answers its diagnostic; otherwise null, and the
    // prototype goes nowhere.
    vnsvDiagnosticImpl* setFunctionPrototypeString(const std::u16string& prototype);

    // The subsystem's parameters were evaluated: the base's restart, and the periodic function-call
    // mark cleared (the port's own evaluation sets it again for a periodic function-call trigger).
    void postSubsysEvalParams(VNBlock* subsystem) override;
    bool getIsPeriodicFcnCall() const noexcept { return mIsPeriodicFcnCall; }
    void setIsPeriodicFcnCall(bool on) noexcept { mIsPeriodicFcnCall = on; }

private:
    int mTriggerType = TRIGGER_NOT_YET_KNOWN;
    std::string mFunctionName;
    bool mIsPeriodicFcnCall = false;
};

// The trigger type of a trigger port block (0 rising, 1 falling, 2 either, 3 function call): the
// type it keeps, or, while that is 4, its "TriggerType" parameter. A block that is not a
// TriggerPortBlock answers its "TriggerType" parameter; null answers 0.
VN_EXPORT int GetBlockTriggerType(const VNBlock* triggerPortBlock);
