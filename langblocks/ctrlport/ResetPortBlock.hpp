#pragma once
// The reset port block: it makes its subsystem resettable. The subsystem runs every step as usual;
// when the reset signal fires (a rising, falling or either edge, a level, or a held level) its
// run-time block is disabled, re-initialised and enabled again before it goes on.
//
// Where the check runs is chosen at every evaluation of the subsystem's parameters through a mode
// handler: in the output task (classic) or, in a hardware environment with the StateControl switch
// on, in the update task (hardware). Until the first such evaluation, and in a copy, there is no
// handler: the block then behaves as the control-port base does.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"

#include <memory>

class ResetPortBlock;

// The strategy of one reset semantics. Serves one reset port (not owned). Both decorators answer
// the given task unchanged here.
class VN_EXPORT ResetModeMethodHandler {
public:
    explicit ResetModeMethodHandler(ResetPortBlock* block) noexcept : fBlock(block) {}
    virtual ~ResetModeMethodHandler();
    ResetModeMethodHandler(const ResetModeMethodHandler&) = delete;
    ResetModeMethodHandler& operator=(const ResetModeMethodHandler&) = delete;

    virtual SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    virtual SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;

    ResetPortBlock* getBlock() const noexcept { return fBlock; }

protected:
    ResetPortBlock* fBlock;
};

// The reset check before the outputs.
class VN_EXPORT ClassicResetModeMethodHandler final : public ResetModeMethodHandler {
public:
    using ResetModeMethodHandler::ResetModeMethodHandler;
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
};

// The reset check around the update (and, for a hardware-enabled subsystem, the enable check inside
// it).
class VN_EXPORT HardwareResetModeMethodHandler final : public ResetModeMethodHandler {
public:
    using ResetModeMethodHandler::ResetModeMethodHandler;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
};

// In a major step: resets the subsystem on a pending reset or when the signal fires, then always runs
// the outputs.
class VN_EXPORT CheckClassicResetSignalInOutputTask final : public SubsystemTask {
public:
    explicit CheckClassicResetSignalInOutputTask(SubsystemTask* wrapped) noexcept : SubsystemTask(wrapped) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// In a major step: a step that resets skips the update; outside one nothing runs.
class VN_EXPORT CheckHardwareResetSignalInUpdateTask final : public SubsystemTask {
public:
    explicit CheckHardwareResetSignalInUpdateTask(SubsystemTask* wrapped) noexcept : SubsystemTask(wrapped) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

class VN_EXPORT ResetPortBlock : public ControlPortBlock {
public:
    // Block type 111 with the availability flag (0x100) of the block-type record following the
    // ResettableSubsystem switch.
    explicit ResetPortBlock(VnBlockContext* context);
    // The block base only; no handler.
    explicit ResetPortBlock(const ResetPortBlock* other);
    ~ResetPortBlock() override;

    // The engine's factory, bound by name: a configured reset port named "Reset Port".
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- block operations ------------------------------------------------------------------------
    VNBlock* Clone() const override;
    void DialogCallback(int paramIndex) override;
    bool isVirtual(VNBlkVirtualQueryType) const override { return true; }
    // The subsystem must run at one rate; then intermediate code at level 2.
    void DoPostPropagationTasks() override;
    // The control-port checks, then: no reset port beside an enable port or a trigger port.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // ---- control-port operations -----------------------------------------------------------------
    // The trigger-type glyph, then the letter "R".
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    void drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const override;
    void checkOutputPortDataType(int, int) const override {}
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    // The base's restart, the semantics for this evaluation, and states reset on every reset.
    void postSubsysEvalParams(VNBlock* subsystem) override;
    // The reset signal must be a scalar (width 0 passes).
    void postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims) override;
    // The reset signal must be of a built-in type or ufix1.
    void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType) override;
    // One zero-crossing signal, unless the input is empty or a held level with a discrete rate.
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    // The "Reset" signal.
    void postSubsysRegisterZcSignalInfo(VNBlock* subsystem) override;
    void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    // Through the handler (unchanged without one).
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    unsigned getRegistryIndex() const override { return 3; }
    bool canHaveOutputPort() const override { return false; }
    bool outputComputedBySubsystem() const override { return false; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return false; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return false; }
    bool supportsSigProp() const override { return true; }
    bool setTsForResetableOutports() const override { return false; }
    bool canBackPropTs() const override { return true; }
    bool treatAsNonVirtualInTsTable() const override { return true; }
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface&) const override {}

    // ---- own operations --------------------------------------------------------------------------
    // The reset port's added operation (nothing calls it).
    virtual int getResetPortKindCode() const { return 2; }
    // Whether the level reset of the subsystem's reset input is active in the run-time block.
    bool levelResetIsActive(const VNBlock* subsystem, const vnSimBlock_tag* simBlock) const;
    // The ResetTriggerType value.
    int getResetTriggerType() const;
    // The current semantics (null before the subsystem's first evaluation).
    const ResetModeMethodHandler* getModeHandler() const noexcept { return fModeHandler.get(); }

private:
    std::unique_ptr<ResetModeMethodHandler> fModeHandler;
};
