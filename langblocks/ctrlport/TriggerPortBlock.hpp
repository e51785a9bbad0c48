#pragma once
// The trigger port block: it makes its subsystem triggered (rising, falling or either edge),
// function-call driven, or a callable function.
//
// The engine makes it through CreateDefaultBlock, evaluates its parameters (TriggerPortBlockPrmDescs)
// and drives it through the block operations; the owning subsystem reaches its postSubsys... hooks
// through the trigger-port decorator. A function-call port's sample-time type decides its rate:
// triggered ports take the inherited rate, periodic ones their own SampleTime.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "propagation/EngInterface.hpp"

// Periodic function-call subsystems stay periodic in export-function models: on above 0 (default 1).
VN_DECLARE_FEATURE(ExportPeriodicFcnCall);
// Rate transitions in export-function models (default 0); read nowhere in this library.
VN_DECLARE_FEATURE(ExportPeriodicFcnCallRTB);
// An initial trigger signal state may be given: on above 0 (default 1).
VN_DECLARE_FEATURE(SpecifyTrigSignIC);

#include <cstdint>
#include <string>
#include <vector>

struct SimStruct_tag;
class vnsvString;

class VN_EXPORT TriggerPortBlock : public ControlPortBlock, public vn_propagation::PropMgr::EngInterface {
public:
    // The trigger type is not known until the first evaluation.
    explicit TriggerPortBlock(VnBlockContext* context);
    // Only the block base travels with a copy: everything else starts as constructed.
    explicit TriggerPortBlock(const TriggerPortBlock* other);
    ~TriggerPortBlock() override;

    // The engine's factory, bound by name: a configured trigger port named "Trigger Port".
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- block operations ------------------------------------------------------------------------
    bool unnamed09() const override { return true; }
    // With external state access on: a rising or falling port, or an either port that may be
    // given an initial trigger signal state, offers the previous signs of its zero-crossing signal.
    bool getGrIsStateOwnerBlock() const override;
    VNBlock* Clone() const override;
    // The "f()" glyph for a function-call port, the edge glyph otherwise (from the parameter).
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // Renames; a function-call port redraws its subsystem, a callable function's port tells the
    // graphical classes (outside loading).
    vnsvDiagnosticImpl* NameChange(const vnsvString& newName) override;
    void DialogCallback(int paramIndex) override;
    // Virtual exactly while the block has no output port.
    bool isVirtual(VNBlkVirtualQueryType query) const override;
    // An edge-triggered port's output belongs to its pre-task in the subsystem's output chain, so
    // its execution block copies nothing; a function-call port keeps the control ports' copy.
    VNExecBlock* CreateExecutionBlock() override;
    // Access to the state for readers and writers; the caller owns the records.
    StateAccessCompInfo* createStateAccessCompInfo() override;
    StateAccessExecInfo* createStateAccessExecInfo() override;
    // Why the port cannot own the state a reader or writer names (returned, not thrown).
    vnsvDiagnosticImpl* getInvalidStateOwnerReason() const override;
    // The state-access checks after post-propagation: a signed trigger signal, an either port
    // without a zero or positive initial state; null when both pass.
    vnsvDiagnosticImpl* checkStateOwnerBlkAfterDoPostProp() override;
    void DoPostPropagationTasks() override;
    void XCGCG(void* codeGenerationBlock) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    void initSampleTimes() override;
    // Capability set 2 with capabilities 6, 10 and 13.
    const VnBlockCapabilities* getCapabilities() const override;
    // The control-port checks, then: no function-call port beside an enable port, no trigger port
    // beside a reset port (the graph's path).
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // ---- control-port operations -----------------------------------------------------------------
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    // The resolved output type must be double or int8.
    void checkOutputPortDataType(int dataType, int resolvedDataType) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    // The base's restart, the run-time output cleared, the callers forgotten and the periodic mark
    // cleared; a function-call port hands its StatesWhenEnabling to the subsystem.
    void postSubsysEvalParams(VNBlock* subsystem) override;
    void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType) override;
    // Zero-crossing elements (none for a function-call port), then a function-call port's callers.
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    // The "Trig" signal: one element per trigger input element, continuous where the element may
    // be located between steps.
    void postSubsysRegisterZcSignalInfo(VNBlock* subsystem) override;
    // The trigger input's elements of the requested kind, as doubles, into the signal's values.
    void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    // The trigger check (and before the outputs the port's output pre-task); a function-call
    // port's tasks stay as they are.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_TRIGGER; }
    const char* getTypeStrForLoopErrMsg() const override;
    bool canHaveOutputPort() const override { return true; }
    bool canAddToRootGraph() const override { return true; }
    bool outputComputedBySubsystem() const override { return true; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return false; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return false; }
    bool supportsSigProp() const override { return true; }
    bool setTsForResetableOutports() const override { return false; }
    bool canBackPropTs() const override { return false; }
    bool treatAsNonVirtualInTsTable() const override { return false; }
    bool DisallowConstTsAndPrmTs() const override;
    void copyRootControlPortParametersToInport(VNBlock* inport) const override;
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface& info) const override;

    // ---- own operations --------------------------------------------------------------------------
    // Propagation: an input list needs nothing; an output list goes to the control-port base.
    virtual void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                              vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                              vn_propagation::PropMgr::BlocksQ* queue,
                                              vn_propagation::PropMgr& run) override;
    virtual void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                               vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                               vn_propagation::PropMgr::BlocksQ* queue,
                                               vn_propagation::PropMgr& run) override;
    virtual const vnexec::execspec::rate::RateSpec* getSavedRateSpec() const { return &fSavedRateSpec; }

    // 1 rising, -1 falling, 0 either and every other value.
    static int ConvertTriggerTypeForIconDraw(int triggerType);

    // ---- parameters ------------------------------------------------------------------------------
    // The InitialTriggerSignalState value; -1 for the compatibility choice (256).
    int getDlgPrmInitTrigState() const;
    // The current choice texts (kept in one string per operation until its next call).
    const char* getDlgPrmSampleTimeTypeEnumStr() const;
    const char* getDlgPrmStatesWhenEnablingEnumStr() const;

    // ---- callable functions ----------------------------------------------------------------------
    // TriggerType is function-call and IsVantricFunction "on".
    bool getIsVantricFunction() const;
    // IsVantricFunction "on" for a non-zero argument, "off" for 0; answers 0.
    int setIsVantricFunction(int on);
    bool getIsVariantVantricFunction() const;
    std::string getFunctionName() const;
    int setFunctionName(const std::string& name);
    // The prototype the owning subsystem's context holds; empty without an owning subsystem.
    std::u16string getFunctionPrototypeString() const;
    // Hands the text to the context of the owning subsystem when that is a callable function and
    // answers its diagnostic; otherwise null.
    vnsvDiagnosticImpl* setFunctionPrototypeString(const std::u16string& prototype);
    // The engine vets the text as a variant control; only then it is stored. Answers the vetting.
    static vnsvDiagnosticImpl* setVariantControl(VNBlock* block, const std::u16string& control, int index);
    static std::u16string getVariantControl(const VNBlock* block, int index);
    static bool getGeneratePreprocessorConditionals(const VNBlock* triggerPortBlock);

    // ---- what evaluation and compilation keep ----------------------------------------------------
    // The cached trigger type; 4 until the first evaluation.
    int getStoredTriggerType() const noexcept { return fTriggerType; }
    void setStoredTriggerType(int type) noexcept { fTriggerType = type; }
    int getEffectiveStatesWhenEnabling() const noexcept { return fEffectiveStatesWhenEnabling; }
    int getSampleTimeType() const noexcept { return fSampleTimeType; }
    bool getActsAsVantricFunction() const noexcept { return fActsAsVantricFunction; }
    int getInitTrigSignalState() const noexcept { return fInitTrigSignalState; }
    bool getHasInitTrigSignalState() const noexcept { return fHasInitTrigSignalState; }
    // The owning subsystem is a periodic function-call subsystem (set at its post-propagation).
    bool getIsPeriodicFcnCall() const noexcept { return fIsPeriodicFcnCall; }
    void setIsPeriodicFcnCall(bool on) noexcept { fIsPeriodicFcnCall = on; }
    // Per element of a function-call trigger input: the calling S-function's handle (null), its
    // output width (0) and the element of its output that drives the element (-1).
    const std::vector<SimStruct_tag*>& getSFcnCallerHandles() const noexcept { return fSFcnCallerHandles; }
    const std::vector<std::int32_t>& getCallerWidths() const noexcept { return fCallerWidths; }
    const std::vector<std::int32_t>& getCallerElementIdx() const noexcept { return fCallerElementIdx; }
    // The run-time storage of the output signal (the simulation run time sets it).
    void* getOutputSignalData() const noexcept { return fOutputSignalData; }
    void setOutputSignalData(void* data) noexcept { fOutputSignalData = data; }

private:
    void initMembers();
    void recordCallers(VNBlock* subsystem);

    std::int32_t fTriggerType = TRIGGER_NOT_YET_KNOWN;
    std::int32_t fEffectiveStatesWhenEnabling = 0;
    void* fOutputSignalData = nullptr;
    std::vector<SimStruct_tag*> fSFcnCallerHandles;
    std::vector<std::int32_t> fCallerWidths;
    std::vector<std::int32_t> fCallerElementIdx;
    bool fIsPeriodicFcnCall = false;
    std::int32_t fSampleTimeType = 0;
    vnexec::execspec::rate::RateSpec fSavedRateSpec;
    bool fActsAsVantricFunction = false;
    std::int32_t fInitTrigSignalState = -1;
    bool fHasInitTrigSignalState = false;
};

// The trigger type of a trigger port block (0 rising, 1 falling, 2 either, 3 function call): the
// type it keeps, or, while that is 4, its "TriggerType" parameter. A block that is not a
// TriggerPortBlock answers its "TriggerType" parameter; null answers 0.
VN_EXPORT int GetBlockTriggerType(const VNBlock* triggerPortBlock);
// The TriggerType choice text of the block's trigger type (cached or parameter).
VN_EXPORT const char* GetTriggerTypeEnumString(const VNBlock* triggerPortBlock);
// The value of a TriggerType choice text (the table's answer for a text it does not hold).
VN_EXPORT int GetTriggerTypeEnumValue(const char* text);
VN_EXPORT const char* GetTriggerTsTypeEnumString(const VNBlock* triggerPortBlock);

// Configures a trigger port for a conditionally executed model block: function-call, the states
// text, no output port, automatic output type, the sample-time type text and, when that is
// periodic, the sample-time text. Stops at the first write the block refuses and throws its
// diagnostic.
VN_EXPORT void SetTrigportParamsToSupportCondExecModelBlock(VNBlock* port, const char* states, const char* sampleTime,
                                                            const char* sampleTimeType);
// The same with the StatesWhenEnabling, SampleTime and SampleTimeType texts of another trigger port.
VN_EXPORT void SetTrigportParamsToSupportCondExecModelBlock(VNBlock* port, const VNBlock* source);
// A triggered function-call port with held states.
VN_EXPORT void SetTrigportParamsToSupportFcnCallLatch(VNBlock* port);
