#pragma once
// The enable port block: it makes its subsystem an enabled subsystem, run only while its enable
// input is on.
//
// Two semantics, chosen at every evaluation of the subsystem's parameters through a mode handler:
// the classic one (enabled while any element of the enable signal is positive; the signal may take
// part in zero-crossing detection) and the hardware one, in a hardware environment with the
// StateControl switch on (a scalar enable of built-in type tested before each update; single-rate,
// discrete or triggered subsystems only). Until the first such evaluation, and in a copy, there is
// no handler: the block then behaves as the control-port base does.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "propagation/EngInterface.hpp"

#include <memory>

class EnablePortBlock;

// The strategy of one enable semantics. Serves one enable port (not owned).
class VN_EXPORT EnableModeMethodHandler {
public:
    explicit EnableModeMethodHandler(EnablePortBlock* block) noexcept : fBlock(block) {}
    virtual ~EnableModeMethodHandler();
    EnableModeMethodHandler(const EnableModeMethodHandler&) = delete;
    EnableModeMethodHandler& operator=(const EnableModeMethodHandler&) = delete;

    virtual bool setTsForResetableOutports() const = 0;
    // The common step: intermediate code at level 2; output 0, when there is one, gets compiled
    // flag bit 36.
    virtual void DoPostPropagationTasks();
    virtual void postSubsysDoPostPropagationTasks(VNBlock* subsystem) = 0;
    virtual void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataTypeId) = 0;
    virtual void postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims);
    virtual SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    virtual SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;

protected:
    EnablePortBlock* fBlock;
};

class VN_EXPORT ClassicEnableModeMethodHandler final : public EnableModeMethodHandler {
public:
    using EnableModeMethodHandler::EnableModeMethodHandler;
    bool setTsForResetableOutports() const override { return true; }
    // The common step, then the classic-enable flag (0x200) of the block's compiled information.
    void DoPostPropagationTasks() override;
    // The number of zero-crossing signals: the whole enable width for a double enable of a
    // continuous subsystem with zero crossing on and a continuous element; otherwise none.
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    // The type needs an is-positive method and, when fixed point, must represent zero.
    void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataTypeId) override;
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    // Unchanged when the flag is set or the subsystem has a trigger port.
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
};

class VN_EXPORT HardwareEnableModeMethodHandler final : public EnableModeMethodHandler {
public:
    using EnableModeMethodHandler::EnableModeMethodHandler;
    bool setTsForResetableOutports() const override { return false; }
    // The common step, the classic-enable flag cleared, then the subsystem's rate checks.
    void DoPostPropagationTasks() override;
    // The enable sources' outputs get compiled flag bit 36; no zero crossings.
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    // The type must be built in or ufix1.
    void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataTypeId) override;
    // The enable must be a scalar.
    void postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims) override;
    // Unchanged when the subsystem has a reset port (its handler wraps the task itself).
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
};

// Runs the subsystem's output task through the engine's classic enabled-subsystem service.
class VN_EXPORT CheckClassicEnableSignalInOutputTask final : public SubsystemTask {
public:
    explicit CheckClassicEnableSignalInOutputTask(SubsystemTask* wrapped) noexcept : SubsystemTask(wrapped) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// Runs the update task while the enable-state cell (or, without one, the classic enable test) says
// the subsystem is enabled.
class VN_EXPORT CheckClassicEnableSignalInUpdateTask final : public SubsystemTask {
public:
    explicit CheckClassicEnableSignalInUpdateTask(SubsystemTask* wrapped) noexcept : SubsystemTask(wrapped) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// Runs the update task while the scalar enable is high by the state configurators' rule.
class VN_EXPORT CheckHardwareEnableSignalTask final : public SubsystemTask {
public:
    explicit CheckHardwareEnableSignalTask(SubsystemTask* wrapped) noexcept : SubsystemTask(wrapped) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

class VN_EXPORT EnablePortBlock : public ControlPortBlock, public vn_propagation::PropMgr::EngInterface {
public:
    explicit EnablePortBlock(VnBlockContext* context);
    // The block base only; no handler.
    explicit EnablePortBlock(const EnablePortBlock* other);
    ~EnablePortBlock() override;

    // The engine's factory, bound by name: a configured enable port named "Enable Port".
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- block operations ------------------------------------------------------------------------
    VNBlock* Clone() const override;
    void DialogCallback(int paramIndex) override;
    bool isVirtual(VNBlkVirtualQueryType) const override { return true; }
    // Through the handler (nothing without one).
    void DoPostPropagationTasks() override;
    // Mode 0 only: the number of output ports follows ShowOutputPort.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    // Capability set 2 with capabilities 10 and 13.
    const VnBlockCapabilities* getCapabilities() const override;
    // The control-port checks, then: no enable port beside a function-call trigger port or a reset
    // port (the graph's path).
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // ---- control-port operations -----------------------------------------------------------------
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    // The resolved output type must be double or boolean.
    void checkOutputPortDataType(int dataType, int resolvedDataType) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    // The base's restart, then the semantics for this evaluation; the classic one hands
    // StatesWhenEnabling to the subsystem.
    void postSubsysEvalParams(VNBlock* subsystem) override;
    void postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims) override;
    void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType) override;
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    // One "Enable" signal over the zero-crossing elements; the elements that do not count masked.
    void postSubsysRegisterZcSignalInfo(VNBlock* subsystem) override;
    // The counting elements' enable values into the signal's value array.
    void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_ENABLE; }
    bool canHaveOutputPort() const override { return true; }
    bool canAddToRootGraph() const override { return true; }
    bool outputComputedBySubsystem() const override { return false; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return true; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return true; }
    bool supportsSigProp() const override { return true; }
    // The handler's (false without one).
    bool setTsForResetableOutports() const override;
    bool canBackPropTs() const override { return true; }
    bool treatAsNonVirtualInTsTable() const override { return true; }
    bool DisallowConstTsAndPrmTs() const override;
    void copyRootControlPortParametersToInport(VNBlock* inport) const override;
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface& info) const override;
    const Color_tag* getPortColor() const override;

    // ---- propagation -----------------------------------------------------------------------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

    // ---- own operations --------------------------------------------------------------------------
    // The StatesWhenEnabling choice text, kept in one string shared by every enable port until the
    // next call.
    const char* getDlgPrmStatesWhenEnablingEnumStr() const;
    // The classic enable test at run time: true when an element of the enable input is positive;
    // false for a width of 0. A failing is-positive test throws the data-type table's error queue.
    static bool SubsystemCheckEnableSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock);

    // The current semantics (null before the subsystem's first evaluation).
    const EnableModeMethodHandler* getModeHandler() const noexcept { return fModeHandler.get(); }
    bool isInHardwareEnableMode() const noexcept;


private:
    std::unique_ptr<EnableModeMethodHandler> fModeHandler;
};
