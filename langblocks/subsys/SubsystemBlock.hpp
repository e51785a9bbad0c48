#pragma once
// The Subsystem block: the block that owns a content graph and so forms one level of a diagram's
// hierarchy. Every flavour of hierarchy level is this one class (virtual, atomic, enabled, triggered,
// function-call, if-action, iterator, initialize/terminate/reset, callable-function, variant and
// state-chart subsystems): what a subsystem is, is worked out on demand from the blocks inside its
// graph (control-port blocks, iterator block, event listener) and from its dialog parameters.
//
// The engine makes every subsystem block through CreateDefaultBlock, handing it the engine's
// per-subsystem delegate (SubsystemContext), which the block keeps for life and to which it forwards
// drawing, cloning, execution-block creation, code-construct generation and callback dispatch.
//
// The content graph is the graph the block base owns (VNRootBlock::getOwnedGraph): the engine
// attaches it after construction; its control-port slots, port map and flag byte answer the kind
// queries. The engine also attaches a subsystem information record (VNBlock::setSubsystemInfoRecord),
// which the block owns from then on; its accessors below read and write one field or bit each and do
// nothing (answer zero) while there is none.
//
// The class is spread over topic files: SubsystemBlock.cpp (creation, copying, destruction, the
// parameter table), SubsystemBlockKinds.cpp (kind and flavour queries), SubsystemBlockInfoRecord.cpp
// (information-record accessors), SubsystemBlockDecorators.cpp (the decorator list's upkeep),
// SubsystemBlockEditing.cpp (callbacks, the context and domain forwards), SubsystemBlockDrawing.cpp
// (icon, marks, execution-context bars, icon key), SubsystemBlockPortLookup.cpp (port blocks by index
// and name, proxy links, load finishing), and one file per further topic.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/subsys/SubsystemDecoratorList.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/EngInterface.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MaskPrmPartitionSettings;
class SubsystemContext;
class vnGraphDomainType;
struct dxFont;
class VNBlockAuxObject;
class VNPrmDesc;
class bdCompInfo;
struct vnChecksumInfoRec;
class vnGraph;
class vnsvString;
class QBInterface;
class VNRootBD;
struct BdWriteInfo;
struct EnumStrs;
struct dxArray_tag;
using dxArray = dxArray_tag;
struct VnCompCtrlPortRecord;
class VNExecBD;
class VNRootBD;
struct VNSysExecInfo;
struct VnFcnCallCompArgs;
struct vnSimBlock_tag;

// How a subsystem labels its ports ("ShowPortLabels").
enum SubSysPortLabelOpt : int {
    SUBSYS_PORT_LABEL_NONE = 0,
    SUBSYS_PORT_LABEL_FROM_PORT_ICON = 1,
    SUBSYS_PORT_LABEL_FROM_PORT_BLOCK_NAME = 2,
    SUBSYS_PORT_LABEL_SIGNAL_NAME = 3,
};

class VN_EXPORT SubsystemBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    // The editor's older methods: ports are positioned and the block redrawn by the block context.
    class VN_EXPORT SubsystemBlockMethod_ToBeDeprecated : public VNRootBlock::VNBlockDAMethods_ToBeDeprecated {
    public:
        explicit SubsystemBlockMethod_ToBeDeprecated(SubsystemBlock* block) noexcept : mBlock(block) {}
        ~SubsystemBlockMethod_ToBeDeprecated() override;
        void positionPorts() override;
        void invalidate() override;

    private:
        SubsystemBlock* mBlock;
    };

    static constexpr int NUM_DIALOG_PARAMS = 73;
    // Dialog-parameter indices. "Host" parameters are those whose descriptors the subsystem context
    // supplies.
    enum DialogParam : int {
        PRM_SHOW_PORT_LABELS = 0,
        PRM_HOST_BLOCK_CHOICE = 1,
        PRM_TEMPLATE_BLOCK = 2,
        PRM_MEMBER_BLOCKS = 3,
        PRM_PERMISSIONS = 4,
        PRM_ERROR_FCN = 5,
        PRM_PERMIT_HIERARCHICAL_RESOLUTION = 6,
        PRM_TREAT_AS_ATOMIC_UNIT = 7,
        PRM_MIN_ALG_LOOP_OCCURRENCES = 8,
        PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM = 9,
        PRM_CHECK_FCN_CALL_INP_INSIDE_CONTEXT_MSG = 10,
        PRM_EXECUTION_MODE = 11,
        PRM_RESET_IDENTIFIER = 12,
        PRM_SYSTEM_SAMPLE_TIME = 13,
        PRM_SYSTEM_SAMPLE_TIME_TYPE = 14,
        PRM_SYSTEM_ENTRY_POINT = 15,
        PRM_XCG_SYSTEM_CODE = 16,
        PRM_XCG_FCN_NAME_OPTS = 17,
        PRM_XCG_FCN_NAME = 18,
        PRM_XCG_FILE_NAME_OPTS = 19,
        PRM_XCG_FILE_NAME = 20,
        PRM_FUNCTION_INTERFACE_SPEC = 21,
        PRM_FUNCTION_WITH_SEPARATE_DATA = 22,
        PRM_HOST_MEMSEC_FUNC_INIT_TERM = 23,
        PRM_HOST_MEMSEC_FUNC_EXECUTE = 24,
        PRM_HOST_MEMSEC_DATA_CONSTANTS = 25,
        PRM_HOST_MEMSEC_DATA_INTERNAL = 26,
        PRM_HOST_MEMSEC_DATA_PARAMETERS = 27,
        PRM_IS_SUBSYSTEM_VIRTUAL = 28,
        PRM_SIM_VIEWING_DEVICE = 29,
        PRM_DATA_TYPE_OVERRIDE = 30,
        PRM_DATA_TYPE_OVERRIDE_APPLIES_TO = 31,
        PRM_MIN_MAX_OVERFLOW_LOGGING = 32,
        PRM_OPAQUE = 33,
        PRM_TESTING_TAG = 34,
        PRM_OUTPUT_UPDATE_COMBINED = 35,
        PRM_HOST_36 = 36,
        PRM_HOST_37 = 37,
        PRM_HOST_38 = 38,
        PRM_HOST_REQUEST_EXEC_CONTEXT_INHERIT = 39,
        PRM_IS_SINGLE_RATE_SS = 40,
        PRM_IS_FOR_EACH_SS_OR_INSIDE = 41,
        PRM_MASK_HIDE_CONTENTS = 42,
        PRM_CDX_CONFIG_FCN = 43,
        PRM_PROP_EXEC_CONTEXT_ACROSS_SS_BOUNDARY = 44,
        PRM_COMPILED_FUNCTION_CALL_INPORTS = 45,
        PRM_PRINT_CHECKSUM_INFO = 46,
        PRM_HOST_47 = 47,
        PRM_HOST_48 = 48,
        PRM_QN_BLOCK_TYPE = 49,
        PRM_HOST_50 = 50,
        PRM_HOST_51 = 51,
        PRM_DSM_NAMES = 52,
        PRM_DSM_VALUES = 53,
        PRM_DSM_NAMES_CELL = 54,
        PRM_DSM_VALUES_CELL = 55,
        PRM_VARIANT = 56,
        PRM_VARIANT_CONTROL = 57,
        PRM_OVERRIDE_USING_VARIANT = 58,
        PRM_GENERATE_PREPROCESSOR_CONDITIONALS = 59,
        PRM_ALLOW_ZERO_VARIANT_CONTROLS = 60,
        PRM_PROPAGATE_VARIANT_CONDITIONS = 61,
        PRM_ACTIVE_VARIANT = 62,
        PRM_ACTIVE_VARIANT_BLOCK = 63,
        PRM_VARIANTS = 64,
        PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS = 65,
        PRM_HOST_66 = 66,
        PRM_INPUT_PORT_LABEL = 67,
        PRM_HOST_CONTENT_PREVIEW = 68,
        PRM_IS_VANTRIC_FUNCTION = 69,
        PRM_FUNCTION_PROTOTYPE = 70,
        PRM_IS_WEB_BLOCK = 71,
        PRM_TREAT_AS_COMPONENT = 72,
    };
    // Bits of the flag word.
    static constexpr std::uint16_t FLAG_REUSABLE_LIBRARY_SS = 0x1;
    // The cached closest enclosing For Each subsystem is valid.
    static constexpr std::uint16_t FLAG_CLOSEST_FOR_EACH_SS_VALID = 0x2;

    // ---- creation, copying, destruction -----------------------------------------------------
    // The engine's factory: a new default subsystem block with its dialog set up and the given
    // context, recorded as the default subsystem block; null when its dialog cannot be set up.
    static VNRootBlock* CreateDefaultBlock(VnBlockContext* context, SubsystemContext* subsystemContext);
    SubsystemBlock(InternalBlockTypeEnum type, VnBlockContext* context, SubsystemContext* subsystemContext);
    // The copy the subsystem context's clone operation makes: the block base and the members that
    // travel with a copy (the partition settings deeply); no graph, decorators or compiled data. A
    // failing step undoes what was built and passes the failure on.
    explicit SubsystemBlock(const SubsystemBlock* other);
    ~SubsystemBlock() override;

    // The block the factory made last (null once that block is gone).
    static SubsystemBlock* GetDefaultSubsystemBlock() noexcept;
    // The context through which the parameter accessors notify and ask: the default subsystem
    // block's, or this block's own when there is no default block.
    SubsystemContext* getDefaultSubsystemContext() const noexcept;

    // The process-wide table of the 73 parameter descriptors (entries the library does not describe
    // stay null; the host entries are those the last factory run got from its context).
    static VNPrmDesc** GetSubsystemPrmDescTable() noexcept;
    // The dynamic-information callback of the block kind: the block's own context's dialog callback.
    static vnsvDiagnosticImpl* DialogCallbackFcn(VNBlock* block, int paramIndex);

    // ---- operations of the block base, in slot order ------------------------------------------
    // True unless bit 0x80 of the subsystem graph's flag byte is set.
    bool unnamed17() const override;
    VNExecBlock* CreateExecutionBlock() override;
    // The subsystem context's copy, whose graph (when the engine gave it one) gets clones of this
    // block's graph's plug-in data. A diagnostic of the clone operation is thrown.
    VNBlock* Clone() const override;
    std::u16string GetBaseName() const override;
    // The negation of determineIsAtomicUnit, whatever the query.
    bool isVirtual(VNBlkVirtualQueryType query) const override;
    void XCGCG(void* codeGenerationBlock) override;
    // Does nothing: a subsystem's parameters are evaluated by its parameter checks.
    void EvalDlgPrms(int mode) override;
    // ---- editing callbacks -------------------------------------------------------------------------
    // Each runs the block base's callback and the subsystem context's dispatch (codes in
    // SubsystemBlockEditing.cpp) and answers what they gave, joined: a diagnostic only when it has
    // at least one item.
    vnsvDiagnosticImpl* CopyCallbackExternal() override;
    vnsvDiagnosticImpl* UndoDeleteCallbackExternal() override;
    vnsvDiagnosticImpl* ModelCloseCallbackExternal() override;
    // The context is asked only when the block base gave no diagnostic at all (not even an empty one).
    vnsvDiagnosticImpl* PreDeleteCallbackExternal() override;
    // The context's dispatch goes to the block the handle names after the base's post save, unless
    // the block context does not want it for the block.
    vnsvDiagnosticImpl* PostSaveCallbackExternal() override;
    vnsvDiagnosticImpl* InitCallbackExternal() override;
    vnsvDiagnosticImpl* StartCallbackExternal() override;
    vnsvDiagnosticImpl* PauseCallbackExternal() override;
    vnsvDiagnosticImpl* ContinueCallbackExternal() override;
    vnsvDiagnosticImpl* StopCallbackExternal() override;
    vnsvDiagnosticImpl* PathChangeCallbackExternal() override;
    vnsvDiagnosticImpl* ClipboardCallbackExternal() override;
    // The context first, then the block base.
    vnsvDiagnosticImpl* PreCopyCallbackExternal() override;
    // Throws the context's diagnostic.
    void DeleteCallbackInternal() override;
    // The block base's renaming; on success the subsystem graph takes the new name.
    vnsvDiagnosticImpl* NameChange(const vnsvString& newName) override;

    // ---- forwarded to the subsystem context, with the block --------------------------------------
    vnsvDiagnosticImpl* CopyToGraph(vnGraph* destination, const std::u16string& newName, int a, int b, int c,
                                    int option, VNBlock** out) override;
    vnsvDiagnosticImpl* Open(BlockOpenRec_tag* record) override;
    vnsvDiagnosticImpl* Close() override;
    void CloseChildren() override;
    void DrawPorts() override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void PrepareIconData(VNBlockIcon::IconData* data) override;
    // The context's port-label drawing with the given block (not this one) and arguments.
    void DrawInputOutputPortLabels(const VNBlock* block, WinRec_tag* window, const krrect* rect, bool& flag,
                                   krrect& labelRect) const;

    // ---- forwarded to the graph's domain-type object when it has one ------------------------------
    // Without one: the block base's answers, no snap point and no port.
    int HandleToCursorShape(int handle) const override;
    void DrawHandles() override;
    bool IsPointOnBlock(const krpoint& point) const override;
    bool LocateSegmentSnapPoint(const krpoint& point, const DomainPortType& type, vnSnapPoint& snap) const override;
    vnPort* CreatePortAtPoint(const krpoint& point, const DomainPortType& type) override;
    // The subsystem graph's domain-type object (null without a graph or for a plain graph).
    vnGraphDomainType* getDomainType() const noexcept;
    // Whether the graphical record's expansion object reports an expansion (false without one).
    bool IsExpanded() const;

    // ---- drawing ---------------------------------------------------------------------------------
    // The subsystem's own icon, in the rectangle.
    void DrawIconInRect(WinRec_tag* window, const krrect* rect) const;
    // The marks "+I/O" (top left) and "+Rev" (bottom left), red, in the font scaled by 0.925.
    void DrawIO(WinRec_tag* window, const krrect* rect, dxFont* font) const;
    void DrawRev(WinRec_tag* window, const krrect* rect, dxFont* font) const;
    // The execution-context bar beside the input or output port, painted with `fill`, else outlined.
    void DrawPortExecContextBars(int port, bool input, WinRec_tag* window, bool fill) const;
    // The icon key by flavour: Dravex function, harness stub, observer (enabled or disabled), else
    // empty; empty too while the block context knows no diagram for the block.
    std::string getBlockIconKey() const override;

    // ---- port blocks inside the subsystem ----------------------------------------------------------
    // Input port i's block: the port map's Inport; past the data inports, the control-port block of
    // the port's kind.
    VNBlock* getInportBlock(int i) const;
    VNBlock* getOutportBlock(int i) const;
    VNBlock* getConnportBlock(int i) const;
    // The first data port block whose name (the port name while composite ports are on) matches the
    // name, both trimmed, white space ignored; with `prefix` only the first 62 characters count.
    VNBlock* getDataInportBlock(const std::u16string& name, bool prefix) const;
    VNBlock* getDataOutportBlock(const std::u16string& name, bool prefix) const;
    static constexpr std::size_t MAX_PREFIX_NAME_MATCH = 62;
    VNBlock* getEnablePortBlock() const noexcept;
    VNBlock* getEnablePortBlockInHardwareEnableMode() const noexcept;
    VNBlock* getCtrlPortBlkGivenInputPortIndex(int i) const;
    // (enable, trigger) when there is an enable port; else (first of trigger, iterator, action,
    // reset; null).
    void getCtrlPortBlocks(VNBlock* out[2]) const noexcept;
    // The same from the compiled control-port record (null before compilation).
    VNBlock* getCompEnablePortBlock() const noexcept;
    VNBlock* getCompEnablePortBlockInHardwareEnableMode() const noexcept;
    VNBlock* getCompTriggerPortBlock() const noexcept;
    VNBlock* getCompActionPortBlock() const noexcept;
    VNBlock* getCompResetPortBlock() const noexcept;
    VNBlock* getCompIteratorBlock() const noexcept;
    bool getCompIsForEachSS() const noexcept;
    // The record-trigger flag: clear from construction; the engine sets it where it wants the
    // trigger check's result kept in the system's last mode byte as well.
    bool getRecordTriggerFlag() const noexcept { return mRecordTrigger; }
    void setRecordTriggerFlag(bool on) noexcept { mRecordTrigger = on; }
    // The state-owner blocks of the graph and the graphs of its subsystems whose owned state has the
    // name, in set order, depth first.
    std::vector<VNBlock*> getStateOwnerBlockWithStateName(const std::u16string& stateName) const;
    // Records the active source of the action input with the action port (an If or Switch Case
    // block, else none).
    void setActionBlock();
    VNBlock* getActionBlock() const;

    // ---- proxy links (handles in the information record; -1 none) ----------------------------------
    double getProxyParentHandle() const noexcept;
    double getProxyChildHandle() const noexcept;
    // -1 or a subsystem block's handle is stored; anything else is refused with
    // Vantric:blocks:SSProxyInvalid (returned, not reported) and nothing stored.
    vnsvDiagnosticImpl* setProxyParentHandle(double handle);
    vnsvDiagnosticImpl* setProxyChildHandle(double handle);
    // The block the link leads to (the block itself when there is none); with `follow`, the last
    // block of the chain. A chain that comes back to a block already passed ends there.
    static VNBlock* getProxyParent(VNBlock* block, bool follow);
    static VNBlock* getProxyChild(VNBlock* block, bool follow);

    // ---- model loading -------------------------------------------------------------------------------
    // Hands the pending callable-function settings to the trigger port and a loaded callable-function
    // trigger to the graphical classes.
    void vnModelConstructorDoFinishBlock();

    // Port attributes (SubsystemBlockPortAttribProp.cpp). A port's port block is the Outport block of
    // an output port, the Inport block of a data input port and the graph's control-port block of
    // the kind of any other input port; a setter that writes a port block writes the port that faces
    // the boundary (output 0 of an Inport or control-port block, input 0 of an Outport block).
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    // An action signal (type 12) may leave only a virtual subsystem: Vantric:blocks:
    // InvInterSysActionConnection2 is thrown before anything is stored.
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    // Unset input ports get type 0 through setCompInputPortDataTypeFcn; data ports of virtual Inport
    // blocks are left alone.
    void setDefaultCompiledPortDataTypeFcn() override;
    void setCompInputPortSymbolicDimsFcn(int port, int id) override;
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
    void setCompInputPortUnitFcn(int port, int unit) override;
    void setCompOutputPortUnitFcn(int port, int unit) override;
    void setDefaultCompiledPortUnitFcn() override;
    void setCompInputPortComplexSignalFcn(int port, int complexity) override;
    void setCompOutputPortComplexSignalFcn(int port, int complexity) override;
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    void setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info) override;
    void setInputPortBusTypeFcn(int port, BusType_T busType) override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    // The blocks inside that feed output port o (the Outport block, or the members of its composite
    // port that a highlight reaches); the flag is not used.
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // The blocks inside that input port i drives (the Inport block and its shadows, or the members of
    // its composite port that a highlight reaches); control ports answer none; the flag is not used.
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // A new capabilities record: capabilities 1 to 10 supported (1 twice), 11 to 13 unsupported for a
    // callable function or a subsystem with an event listener, supported otherwise.
    const VnBlockCapabilities* getCapabilities() const override;

    // ---- added after the base's slots -------------------------------------------------------------
    // True when the graph's reset-port slot is filled.
    virtual bool IsResettableSubsystem() const;
    // The run hands a port's list to the subsystem: the value is checked (mixed values raise the
    // port's diagnostic where its port block cannot take them) and stored on the subsystem's port,
    // and the list goes on to the port block inside.
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

    // ---- kind and flavour ---------------------------------------------------------------------
    // The kind (VnSubsystemType): the conditional-execution kind of the graph when it is
    // conditionally executed, 9 for a For Each subsystem, else 3 (atomic) or 2 (virtual).
    int getSubsystemType() const;
    // The text of the kind ("iterator" for a For Each subsystem); the text of a code, null outside 1
    // to 9.
    const char* getSubsystemTypeString() const;
    static const char* getSubsystemTypeString(int kind) noexcept;
    bool determineIsAtomicUnit() const;
    // The decorator list's answer.
    bool IsCondExecSubsystem() const;
    // A block entered or left the subsystem's graph: the decorator list follows (called by the graph
    // bookkeeping of control-port and iterator blocks).
    void UpdateDecoratorListWhenBlockAdded(VNBlock* block);
    void UpdateDecoratorListWhenBlockDeleted(VNBlock* block);
    // A registered control-port input or an iterator block.
    bool getHasControlPort() const;
    // True for the kinds 4 to 8.
    bool canSetupExecContext() const;

    // The graph's slots (null without a graph).
    VNBlock* getIteratorBlock() const noexcept;
    VNBlock* getTriggerPortBlock() const noexcept;
    VNBlock* getResetPortBlock() const noexcept;
    VNBlock* getActionPortBlock() const noexcept;
    VNBlock* getCtrlPortBlkGivenCtrlPortType(ControlPortType type) const noexcept;
    vnGraph* get_subsystem_graph() const noexcept { return getOwnedGraph(); }
    // No graph, or a graph without blocks, lines and annotations.
    bool isEmptySubsystem() const noexcept;
    // A trigger port of type function call (not a callable function) with a periodic sample time.
    bool IsPeriodicFcnCallSubsystem() const;
    // Walking the enclosing subsystems outwards (For Each subsystems skipped): a triggered kind gives
    // true, a function-call kind true unless it is periodic.
    static bool IsInNonPeriodicTriggeredSubsystem(const VNBlock* block);

    // Initialize, terminate and reset subsystems (the first five need VNFEAT_InitTermSubsystems on).
    bool IsInitializeSubsystem() const;
    bool IsTerminateSubsystem() const;
    bool IsCustomResetSubsystem() const;
    bool IsCustomResetWithInitializeSubsystem() const;
    bool GetHasInitTermOrResetSampleTimes() const;
    bool GetIsAnInitTermOrResetSubsystem() const;
    bool GetContainsEventListenerBlock() const;
    // The event type of the event listener in effect (6 without one).
    int getExecutionMode() const;
    // For a reset kind: the listener's reset identifier; otherwise empty.
    vnsvString GetResetEventName() const;
    // The listener's reset identifier; "Reset" when it is empty or there is none.
    std::string getResetIdentifier() const;
    vnsvDiagnosticImpl* setResetIdentifier(const std::u16string& identifier);
    static bool isInitTermResetWithInitSubsystem(const VNBlock* block);
    static VNBlock* getEventListenerBlockForIRTSubsystem(const VNBlock* block);
    static VNBlock* getIRTSubsystemOwner(const VNBlock* block);

    // State-chart based flavours ("QNBlockType").
    bool IsQuillanBased() const;
    bool IsQuillanChart() const;
    bool IsDravexFunction() const;
    bool IsQuillanTruthTable() const;
    bool IsQuillanTransitionTable() const;
    bool IsTestSequence() const;

    // Callable functions: the graph's trigger port is a callable-function trigger.
    bool GetIsVantricFunctionBlock() const;
    const std::string& GetVantricFunctionName() const;
    bool GetIsScopedVantricFunctionBlock() const;
    int GetVantricFunctionVisibility() const;
    bool GetVantricFunctionSubsystemIsGlobal() const;
    bool GetIsMultiInstanceVantricFunctionBlock() const;
    int getReturnArgIdx() const;
    SubsystemBlock* SubsystemInsideServer() const;

    static bool isWebBlock(const VNBlock* block);
    bool IsReusableLibrarySS() const noexcept;

    // Variant subsystems (their topic file): whether the variant subsystem is configured for code
    // variants.
    bool IsVariantSubsystemConfigForCodeVariants() const;
    // "Variant" on and the subsystem not function-defining (no callable-function trigger port).
    bool IsVariantSubsystem() const;
    // The block of the active-choice handle, or null (none recorded, or no such block any more).
    VNBlock* getActiveVariantBlock() const;
    // A subsystem block (type 131) whose "TemplateBlock" is neither empty, "self" nor "master".
    static bool IsConfigurableSubsystemInstance(const VNBlock* block);

    // The run-time methods the compiled subsystem has, from the method-flag word of its compiled
    // information record (false while it has none). Update: false when the scheduling field is 1.
    bool UpdateMethodExists() const;
    bool DerivMethodExists() const;
    bool ConstraintsMethodExists() const;
    bool ForcingFunctionMethodExists() const;
    bool MassMatrixMethodExists() const;
    bool ProjectionMethodExists() const;

    // While the model loads (or without a diagram) stores "Variant"; otherwise refuses with
    // Vantric:blocks:VariantInvalidSet and stores nothing.
    vnsvDiagnosticImpl* setVariant(bool on);
    // The choices' controls and names: a 1-by-n struct array with fields "Name" and "BlockName" over
    // the graph's blocks other than Inports, Outports and blocks the context leaves out (owned by the
    // caller); null unless this is a variant subsystem.
    dxArray* getSubsystemVariants() const;
    // Asked on a choice: sets its "VariantControl" to the trimmed text unless that is its current
    // value; the context vets the text first. The enclosing subsystem's context is told afterwards.
    vnsvDiagnosticImpl* setVariantControl(const std::u16string& control);
    // Gives the subsystem choices default controls: without names Variant1, Variant2, ... in
    // graphical-block order; with names, the g-th choice gets names[g] when its control is empty.
    // The first refusal is thrown (the controls set before it stay).
    void createVariantControl(const std::vector<std::string>& names);
    // A new choice joined this variant subsystem: it gets the first of "Variant", Variant1, ... that
    // no choice uses, when it has no control yet (not while loading, compiling or in a callback).
    void createDummyVariantObject(VNBlock* choice);
    // Records the active choice (null: none) in a transaction scope.
    void setActiveVariantBlock(VNBlock* choice);
    // The active choice, asking the context to evaluate the controls when needed and falling back to
    // the first choice that is not commented out (unless noDefault); null when there is none.
    VNBlock* GetVSSActiveVariantBlock(bool throwOnError, bool onlyWithoutActive, bool noDefault);
    // The active choice's name as the block context gives it; empty unless this is a variant
    // subsystem with an "ActiveVariant" value.
    std::u16string getActiveVariantBlockName() const;
    // Down the chain of active choices to the first that is no variant subsystem (or one that is
    // function-defining or configured for code variants); null at a model block, a reference block or
    // no choice.
    VNBlock* GetSubsystemOrActiveVariantToVisit();
    int NumChildrenInVariantSubsystem(VSSChoiceBlockReturnType returnType, bool includeReferenceBlocks,
                                      bool includeCommentedOut) const;
    // Makes the control of the choice with that name (white space ignored) the override.
    void setActiveVariantControl(const std::u16string& name);
    // "OverrideUsingVariant", null when it has no value.
    const char* getOverrideUsingVariant() const;
    int setOverrideUsingVariant(const char* text);
    // Null when the text may override the active choice; otherwise the diagnostic.
    vnsvDiagnosticImpl* checkValidChoiceToOverride(const char* text);
    bool canBeTreatedAsGroupedVirtualSubsystem() const;
    bool isPropagatingConditionsOut() const;
    bool isAZVCOn() const;
    // Variant callable functions and variant initialize, terminate and reset subsystems (false for a
    // null block or one that is not a subsystem).
    static bool getIsVariantVantricFunction(const VNBlock* block);
    static bool getVariantVantricFunctionGeneratePreprocessorConditionals(const VNBlock* block);
    static bool getIsVariantIRTSubsystem(const VNBlock* block);
    static bool getHasVariantEventListenerBlockInImmediateGraph(const VNBlock* block);
    static bool getVariantIRTSubsystemGeneratePreprocessorConditionals(const VNBlock* block);

    // Configurable subsystems: "TemplateBlock" is not empty; "self" marks the template, "master" the
    // master, any other text an instance.
    bool IsConfigurableSubsystem() const;
    static bool IsConfigurableSubsystem(const VNBlock* block);
    bool IsConfigurableSubsystemTemplate() const;
    static bool IsConfigurableSubsystemTemplate(const VNBlock* block);
    bool IsConfigurableSubsystemMaster() const;
    static bool IsConfigurableSubsystemMaster(const VNBlock* block);
    bool IsConfigurableSubsystemInstance() const;
    std::string getTemplateBlock() const;
    vnsvDiagnosticImpl* setTemplateBlock(const char* text);
    vnsvDiagnosticImpl* setTemplateBlock(const std::u16string& text);
    std::string getMemberBlocks() const;
    std::u16string getMemberBlocksU() const;
    // Outside loading only the template takes members (else Vantric:blocks:ConfigSubInvMembers).
    vnsvDiagnosticImpl* setMemberBlocks(const std::u16string& members);
    // The members as a choice table (value = position), owned by the caller (SmartEnumValuesDeleter);
    // null without members or when memory runs out.
    EnumStrs* getChoiceEnums() const;
    std::string getBlockChoice() const;
    std::u16string getChoiceUnicode() const;
    // The block of the graph named by the block choice; a missing one is null (with warn, also a
    // warning).
    VNBlock* getConfigSubsysChoiceBlock(bool warn, UpdateReferenceOptions option);
    void markCSSParamsEmpty();
    // The configurable subsystem becomes a variant subsystem.
    void configureFromCSSToVSS();
    // ---- compile-time set-up (SubsystemBlockCompileTime.cpp) --------------------------------
    // Operations of the block base.
    void InitOrCheckPreCompileData() override;
    void initSampleTimes() override;
    void registerGraphFunctions(vn::fcncall::GraphFunctionCatalog& catalog) override;
    bool getGrCanBePlacedWithinIRTSystem() const override;
    bool getRequireSimThruCG() const override;
    void DoPostPropagationTasks() override;
    void AllocateCompiledData() override;
    int getExeGraphVertexTypeNum(int vertexType, int vertexMode) const override;
    bool getExeGraphDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex, std::string* reason,
                                           int extra) const override;
    // Registers the callable function this subsystem defines with the compiled function catalogue.
    void initPreCompVantricFunction();
    // Clears the zero-crossing mark of every input unless a decorator registered the signals; a
    // failure comes back as a diagnostic (null otherwise).
    vnsvDiagnosticImpl* RegisterZcSignalInfo();
    // Hands a copy of the compiled sample-time list and the graph's table to the context.
    void cacheCompiledTsList(const void* graphTsTable);
    void setExecInfoIndex(int index);
    int getExecInfoIndex() const noexcept;
    const VNSysExecInfo* GetSubsystemExecInfo(const VNExecBD* executionDiagram) const;
    void validatebdCompInfoPtr() const noexcept {}
    void validatebdExecInfoIndex() const noexcept {}
    int getExeGraphDefaultVertexTypeNum(int vertexType, int vertexMode) const;
    static bool getExeGraphDefaultDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex) noexcept;
    // Whether the block lies in this subsystem's compiled system or a system below it.
    bool IsInSystem(const VNBlock* block) const;
    int getDescendantSubsysNum() const;
    // Registers the run-time parameters of the variable-size outports with empty initial conditions;
    // the first diagnostic is thrown.
    void RegRunTimeParamForVarDimsEmptyIC();

    // ---- elapsed time, states reset, function arguments (SubsystemBlockElapsedTime.cpp,
    // SubsystemBlockFcnArgs.cpp) -------------------------------------------------------------------
    bool IsMaintainElapseTimeSubsystemType() const;
    bool getMaintainElapseTime() const noexcept;
    bool getNeedElapseTime() const noexcept;
    // The blocks that use the elapsed time (empty without a record).
    const std::set<VNBlock*>& getUsingElapseT() const noexcept;
    int getElapseTimeDWIdx() const noexcept;
    bool getUseElapsedTimeCleanup() const noexcept;
    void setUseElapsedTimeCleanup(bool on) noexcept;
    // The subsystem that keeps elapsed time for the block: the block itself when it is a subsystem,
    // else its subsystem, and outwards to the first one whose maintain flag is set; null when none
    // is.
    static SubsystemBlock* getBlockMaintainElapsedT(const VNBlock* block);
    // Adds the elapsed-time work vectors for the data type; a failure comes back as a diagnostic.
    vnsvDiagnosticImpl* AddSubsystemElapseTimePrevTimeDWork(int dataType);
    bool IsSubsystemElapsedTimeResetable() const;
    void ResetSubsystemNeedElapseT();
    // Marks the simulation block's reset-elapsed-time work vector (only when that vector exists).
    void ResetSubsystemElapsedTime(vnSimBlock_tag* simBlock) const;
    void InitializeDworkIndices() noexcept;
    void setAlgLoopDataDWorkIdx(int index) noexcept;
    int getAlgLoopDataDWorkIdx() const noexcept;
    int getRanBCTransitionDworkIdx() const noexcept;
    int getPrevTimeDWIdx() const noexcept;
    int getResetElapseTimeDWIdx() const noexcept;
    bool SysIntroducesTimingContext() const noexcept;
    unsigned getQnReuseRootInpFeedExecAtInitChecked() const noexcept;
    void setQnReuseRootInpFeedExecAtInitChecked(unsigned state) noexcept;

    bool getStatesReset() const noexcept;
    bool getSystemStatesReset() const;
    bool getSystemGuardAgainstStateReset() const;
    static bool getSystemStatesResetUsingGrWalk(const VNRootBD* root, const SubsystemBlock* subsystem);

    int getNumArginBlocks() const noexcept;
    VNBlock* getArginBlock(int index) const noexcept;
    int getNumArgoutBlocks() const noexcept;
    VNBlock* getArgoutBlock(int index) const noexcept;
    void populateFcnCallCompArgsWithArgInfo(VnFcnCallCompArgs& args, bool preCompile) const;
    void createFcnCallCompArgsForRegistration(VnFcnCallCompArgs& args, bool preCompile);
    void setVantricFunctionPortAttribsFromFcnCallCompArgs(const VnFcnCallCompArgs& args);
    void getFcnCallCompArgsFromVantricFunctionPortAttribs(VnFcnCallCompArgs& args, bool preCompile) const;

    // ---- data stores (SubsystemBlockDataStores.cpp) ----------------------------------------------
    // Store the comma-separated "DSMNames" / "DSMValues" list; a diagnostic or null.
    vnsvDiagnosticImpl* UpdateDataStoreNamesInRec(const char* text);
    vnsvDiagnosticImpl* UpdateDataStoreValuesInRec(const char* text);
    // Inner name to outer name, and back; a diagnostic of the lists goes to `out`.
    std::string mapDataStoreName(const std::string& name, vnsvDiagnosticImpl** out) const;
    std::string unmapDataStoreName(const std::string& name, vnsvDiagnosticImpl** out) const;

    // Dialog-parameter readers and writers.
    bool IsSimViewingDevice() const;
    bool getTreatAsAtomicUnitParamValue() const;
    bool getMaskHideContents() const;
    bool IsContentPreviewEnabled() const;
    int getPermitHierRes() const;
    int getShowPortLabels() const;
    void setShowPortLabels(SubSysPortLabelOpt option);
    void setExecutionMode(vnexec::execspec::clock::EventType type);
    std::string getErrorFcn() const;
    bool IsReadProtected() const;
    bool IsWriteProtected() const;
    VNPrmDesc* GetSubsystemSampleTimePrmDesc() const;
    const vnexec::execspec::rate::RateSpec& GetSubsystemEvaledRateSpec() const noexcept;
    std::string GetSubsystemEntryPointParameter() const;
    // Whether the graph's trigger port block has an output port; false without a trigger port.
    bool getTriggerPortBlockHasOutput() const;
    bool getEnableExecContextProp() const;
    // While the model loads (or without a diagram) the value is stored; otherwise only a virtual or
    // atomic subsystem takes it, and any other answers Vantric:blocks:SetExecContextInheritNotAllowed,
    // also reported as a warning.
    vnsvDiagnosticImpl* setRequestExecContextInherit(bool inherit);
    // "Opaque" (parameter 33); the setter clears a masked block's "__orphan__" tag first and answers
    // null. The getter only answers: true as well for a masked block still tagged "__orphan__" (the
    // tag is cleared, and "Opaque" stored, by setOpaque or takeOrphanTagAsOpaque).
    vnsvDiagnosticImpl* setOpaque(bool opaque);
    bool getOpaque() const;
    // The clean-up the getter leaves: a masked block tagged "__orphan__" loses the tag and becomes
    // opaque. Answers whether it did.
    bool takeOrphanTagAsOpaque();

    // ---- coverage, checksums and compiled queries (SubsystemBlockCoverage.cpp) -----------------
    // Declares the coverage objectives of the subsystem: sDefineCoverage with the compiled diagram's
    // coverage root.
    void DefineCoverage() override;
    static void sDefineCoverage(SubsystemBlock* subsystem, const VNBlock* root);
    // A root-level Outport fed by the subsystem that must stay virtual (or, under the checksum reuse
    // rule, whose rate list has two entries or more) makes the subsystem a reuse blocker (reason 29);
    // the record's diagnostic is thrown.
    void AddToStructuralChecksum(vnChecksumInfoRec* info) override;
    // Whether the parameter enters the checksum: the name and file parameters only as far as the
    // code-generation options use them.
    bool AddSubsystemParamToCheckSum(int index) const;
    bool OutputUpdateCombined() const;
    bool RequiresCombinedOutputUpdate() const;
    bool getMinAlgLoopOccurrences() const;
    vnsvDiagnosticImpl* setMinAlgLoopOccurrences(int value);
    bool TreatIterSSAsAtomicSS() const;
    // The trigger port's compiled control-signal width and periodic function-call mark; without a
    // trigger port 0 and false.
    int getTriggerPortWidth() const;
    bool IsPeriodicFCSS() const;
    static bool IsAtomicSSWithPeriodicRate(const VNBlock* block);
    bool IsExpandedForCodeVariants() const;
    // Gives the sources of each Outport the Outport's initial output where a signal object may set
    // it; answers null.
    vnsvDiagnosticImpl* MapICParamToPort();
    // Stores the compiled information in the compiled diagram's slot of the block (made when missing)
    // and in the block; answers the slot.
    bdCompInfo** setCompInfo(bdCompInfo* info);

    // The hierarchy.
    VNBlock* getParentBlock() const noexcept;
    static VNBlock* getParentSS(const VNBlock* block) noexcept;
    // Walking outwards from the block's parent: the first conditionally executed, For Each or atomic
    // subsystem; null at the top.
    static SubsystemBlock* getNonVirtualParentSS(const VNBlock* block);

    // ---- code-generation options (their topic file) --------------------------------------------
    // A callable subsystem is a function-defining one.
    bool IsCodeAuto() const;
    bool IsCodeOptionInline() const;
    bool IsSetAsFunction() const;
    bool IsSetAsReusableFunction() const;
    // A state chart that is not made atomic by its parameter and has no control port or iterator.
    bool getIgnoreQuillanXCGSystemCodeOpt() const;
    bool getTreatAsStandalone() const;
    bool getStandaloneTesting() const noexcept;
    void setStandaloneTesting(bool on) noexcept;
    bool isStandaloneTestable(const VNRootBD* diagram) const;
    bool getOptimizedInterfaceConfig() const;
    // The function and file names the options give (empty: none).
    std::string XCGFcnNameBasedonOpts() const;
    std::string XCGFileNameBasedonOpts() const;
    // Throw Vantric:blocks:EmptyXCGFcnName / InvalidXCGFcnName (or the file-name pair) for a bad
    // name; nothing is checked for the auto and inline system codes.
    void CheckSetXCGFcnName() const;
    void CheckSetXCGFileName() const;
    vnsvDiagnosticImpl* setXCGSystemCode(const char* text);
    vnsvDiagnosticImpl* setXCGFcnNameOpts(const char* text);
    vnsvDiagnosticImpl* setXCGFcnName(const char* text);
    vnsvDiagnosticImpl* setXCGFileNameOpts(const char* text);
    vnsvDiagnosticImpl* setXCGFileName(const char* text);
    bool getPrintChecksumInfo() const;
    // For a subsystem the engine synthesized: stores "TreatAsAtomicUnit".
    void setSynthSubsysTreatAsAtomicUnit(int on);
    // False unless the compiled diagram's settings byte has bit 1 or 2; then the record's byte.
    bool getOutputCalledInUpdate() const noexcept;
    // The function class and the class-method class of this block (the reference the diagram's table
    // keeps; null without a diagram, table or entry).
    const QBInterface* getXCGFcnClass() const;
    const QBInterface* getXCGCppFcnClass() const;
    // Store a reference to the class object (null clears the setting); an object that fails the
    // class check is ignored. Both answer 0.
    int setXCGFcnClass(const QBInterface* object);
    int setXCGCppFcnClass(const QBInterface* object);
    // The memory sections: the parameter's value, "Inherit from model" when it has none.
    std::string getXCGMemSecFuncInitTerm() const;
    std::string getXCGMemSecFuncExecute() const;
    std::string getXCGMemSecDataConstants() const;
    std::string getXCGMemSecDataInternal() const;
    std::string getXCGMemSecDataParameters() const;
    std::string getParaminfoValueMemSec(unsigned index) const;
    // The UTF-16 value; "Inherit from model" when it is empty.
    std::u16string getParaminfoUValueMemSec(unsigned index) const;
    static const char* getParaminfoValueDefaultMemSec() noexcept;
    static const std::u16string& getParaminfoUValueDefaultMemSec() noexcept;
    vnsvDiagnosticImpl* setParaminfoValueMemSec(const char* text, unsigned index);
    vnsvDiagnosticImpl* setParaminfoValueMemSec(const std::u16string& text, unsigned index);
    // Forwards to the subsystem context's code generation.
    void XCG(BdWriteInfo* info) override;
    // Stores the function name of a model-wide event, replacing an earlier one.
    void cacheModelWideEventXCGFcnName(const std::u16string& eventName, const std::u16string& functionName);

    // ---- the information record's fields -----------------------------------------------------
    void* getCreationUndoStackTop() const noexcept;
    void setCalledByBlock(bool on) noexcept;
    bool getCalledByBlock() const noexcept;
    bool getVisitFlag() const noexcept;
    void setVisitFlag(bool on) noexcept;
    bool IsNonCustomAsyncFlag() const noexcept;
    bool getCalledMultipleTimes() const noexcept;
    void setCalledMultipleTimes(bool on) noexcept;
    bool getContainGlobalSignal() const noexcept;
    void setContainGlobalSignal(bool on) noexcept;
    bool getCannotBeReusedDueToStateRW() const noexcept;
    void setCannotBeReusedDueToStateRW(bool on) noexcept;
    bool IsCompiledAtomicUnit() const noexcept;
    bool getComputedSysRequirements() const noexcept;
    int getXCGid() const noexcept;
    void setXCGid(int id) noexcept;
    void setComputedSysRequirements(bool on) noexcept;
    bool IsForceNonInline() const noexcept;
    bool getCalledByNonInlineSfcn() const noexcept;
    void setCalledByNonInLineSfcn(bool on) noexcept;
    void setOutputCalledInUpdate(bool on) noexcept;
    int getUserXCGSystemCodeOpt() const noexcept;
    int getXCGFcnNameOpts() const noexcept;
    int getXCGFileNameOpts() const noexcept;
    // The library function name of a reusable library subsystem when it has one, else the record's
    // generated-function name.
    std::string getXCGFcnName() const;
    std::string getXCGFileName() const;
    bool getTopAsyncSSFlag() const noexcept;
    void setTopAsyncSSFlag(bool on) noexcept;
    bool getConfigUpdating() const noexcept;
    void setConfigUpdating(bool on) noexcept;
    bool getIsAutosarRunnable() const noexcept;
    void setIsAutosarRunnable(bool on) noexcept;
    bool getCompCanBeInvokedConcurrently() const noexcept;
    void setCompCanBeInvokedConcurrently(bool on) noexcept;
    bool getSyntForModelRefRootGraph() const noexcept;
    bool getSyntForParallelDeployment() const noexcept;
    bool getSyntForDravexSystemBlock() const noexcept;
    bool getSyntForDataflow() const noexcept;
    bool getSyntForUtilityFunction() const noexcept;
    bool getSyntForCondExecModelBlock() const noexcept;
    bool getSyntForVirtualBusModelBlock() const noexcept;
    bool getSyntForModelBlock() const noexcept;
    // These only set their bit.
    void setSyntForModelRefRootGraph() noexcept;
    void setSyntForParallelDeployment() noexcept;
    void setSyntForDravexSystemBlock() noexcept;
    void setSyntForDataflow() noexcept;
    void setSyntForUtilityFunction() noexcept;
    void setSyntForCondExecModelBlock() noexcept;
    void setSyntForVirtualBusModelBlock() noexcept;
    // The states-reset setting: 1 reset, 2 inherit, 0 not reset.
    int getStatesResetSetting() const noexcept;
    void setStatesResetSetting(int setting) noexcept;

    // ---- parameter accessors (SubsystemBlockParameters.cpp) -------------------------------------
    // "IsVantricFunction" and "FunctionPrototype": without a diagram or while it loads, kept on the
    // block until the trigger port block exists; otherwise handed to the trigger port block (nothing
    // happens without one).
    static vnsvDiagnosticImpl* setIsVantricFunction(VNBlock* block, bool value, int index);
    static bool getIsVantricFunction(VNBlock* block, int index);
    static vnsvDiagnosticImpl* set_function_prototype_string(VNBlock* block, const std::u16string& text, int index);
    static std::u16string get_function_prototype_string(VNBlock* block, int index);
    // "OutputUpdateCombined": readable only while compiled with compiled subsystem information
    // (Vantric:Engine:VirtualSubsystemHiddenParameterImproperlyAccessed or
    // SubsystemHiddenParameterImproperlyAccessed is thrown otherwise).
    static bool GetSubsysOutUpdCombined(VNBlock* block, int index);

    // ---- parameter evaluation (SubsystemBlockEvaluation.cpp) -----------------------------------
    // Decides the code-generation settings into the information record, checks the combinations that
    // cannot be served, lets the decorators evaluate their part; failures are thrown.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // The evaluation of this block alone; answers the graphical-classes context's block hook.
    vnsvDiagnosticImpl* EvalThisBlock();
    // "Vantric.UIFSource" for a variant subsystem, "Vantric.UIFSource_InitTermReset" for one with an
    // event listener, else null.
    const char* getDialogController() const override;
    // The setter of the data-type override parameters: refused with
    // Vantric:blocks:SubsysSettingSetNotAllowed outside edit time.
    vnsvDiagnosticImpl* setSettingsAtEditTimeOnly(std::int32_t value, unsigned index);
    // Change the state only when it differs; true when changed.
    bool setDialogParamEnabledWithCheck(int index, bool enabled);
    bool setDialogParamVisibleWithCheck(int index, bool visible);
    int getDataTypeOverride() const;
    int getDataTypeOverrideAppliesTo() const;
    int getMinMaxOverflowLogging() const;
    // The compiled settings in the information record's data-type override bits (0 without one).
    unsigned getCompiledDataTypeOverride() const noexcept;
    unsigned getCompiledDataTypeOverrideAppliesTo() const noexcept;
    unsigned getCompiledMinMaxOverflowLogging() const noexcept;
    // An override other than 0 and 4 marks the compiled model as overriding data types; logging other
    // than 0 and 3 marks the root diagram as logging min/max values (no mark without a compiled
    // diagram).
    void setCompiledDataTypeOverride(unsigned value);
    void setCompiledDataTypeOverrideAppliesTo(unsigned value);
    void setCompiledMinMaxOverflowLogging(unsigned value);
    // Records this subsystem's compiled settings from its parent's recorded ones.
    void UpdateFixptSettingFromParentSetting(std::int32_t parentOverride, std::int32_t parentScope,
                                             std::int32_t parentLogging);
    // The two evaluation marks (both -1 after an evaluation that resets the run-time fields).
    std::int32_t getEvaluationMark(int i) const noexcept { return i == 0 || i == 1 ? mEvaluationMarks[i] : 0; }

    // ---- members -----------------------------------------------------------------------------
    SubsystemContext* getSubsystemContext() const noexcept { return mSubsystemContext; }
    double getActiveVariantHandle() const noexcept { return mActiveVariantHandle; }
    std::uint16_t getFlagWord() const noexcept { return mFlagWord; }
    void setFlagWord(std::uint16_t flags) noexcept { mFlagWord = flags; }
    const std::string& getLibraryFunctionName() const noexcept { return mLibraryFunctionName; }
    void setLibraryFunctionName(std::string name) { mLibraryFunctionName = std::move(name); }
    const std::string& getInputPortLabel() const noexcept { return mInputPortLabel; }
    VnFcnCallArgSpecs& getFcnCallArgSpecs() noexcept { return mFcnCallArgSpecs; }
    const VnFcnCallArgSpecs& getFcnCallArgSpecs() const noexcept { return mFcnCallArgSpecs; }
    const std::u16string& getPendingFunctionPrototype() const noexcept { return mPendingFunctionPrototype; }
    void setPendingFunctionPrototype(std::u16string text) { mPendingFunctionPrototype = std::move(text); }
    bool getPendingIsVantricFunction() const noexcept { return mPendingIsVantricFunction; }
    void setPendingIsVantricFunction(bool on) noexcept { mPendingIsVantricFunction = on; }
    const std::vector<SampleTimeHandle>& getCompiledTsList() const noexcept { return mCompiledTsList; }
    const std::map<std::u16string, std::u16string>& getModelWideEventFcnNames() const noexcept
    {
        return mModelWideEventFcnNames;
    }
    // The For Each partition settings of the mask parameters (owned; null until made).
    MaskPrmPartitionSettings* getMaskPrmPartitionSettings() const noexcept { return mMaskPrmPartitionSettings.get(); }
    // The closest iterating (implicit-iterator) subsystem strictly above this one, as last found
    // (valid only while the flag is set; null is a valid answer), and setting or clearing it; the
    // For Each queries go on from it. Constructors start invalid.
    bool hasCachedClosestForEachSS() const noexcept { return (mFlagWord & FLAG_CLOSEST_FOR_EACH_SS_VALID) != 0; }
    VNBlock* getCachedClosestForEachSS() const noexcept { return mClosestForEachSS; }
    void setCachedClosestForEachSS(VNBlock* forEach) noexcept
    {
        mClosestForEachSS = forEach;
        mFlagWord = static_cast<std::uint16_t>(mFlagWord | FLAG_CLOSEST_FOR_EACH_SS_VALID);
    }
    void clearCachedClosestForEachSS() noexcept
    {
        mClosestForEachSS = nullptr;
        mFlagWord = static_cast<std::uint16_t>(mFlagWord & ~FLAG_CLOSEST_FOR_EACH_SS_VALID);
    }
    void setMaskPrmPartitionSettings(std::unique_ptr<MaskPrmPartitionSettings> settings) noexcept;
    const SubsystemDecoratorList& getDecoratorList() const noexcept { return mDecoratorList; }
    SubsystemDecoratorList& getDecoratorList() noexcept { return mDecoratorList; }
    // The three auxiliary objects of the engine's (owned; null until given).
    static constexpr int NUM_AUX_OBJECTS = 3;
    VNBlockAuxObject* getAuxObject(int i) const noexcept;
    void setAuxObject(int i, std::unique_ptr<VNBlockAuxObject> object) noexcept;
    // The engine's compiled information record of the subsystem and its compiled control-port record
    // (neither owned; null until compiled).
    bdCompInfo* GetSubsystemCompInfo() const noexcept { return mCompInfo; }
    const VnCompCtrlPortRecord* getCompCtrlPortRecord() const noexcept { return mCompCtrlPortRecord; }
    void setCompCtrlPortRecord(const VnCompCtrlPortRecord* record) noexcept { mCompCtrlPortRecord = record; }

protected:
    // The dialog parameter's value as text (through its descriptor, else the stored text); empty when
    // it has none.
    std::string paramText(int index) const;
    // The control-port kind of an input port (low three bits of its kind), searched from the last
    // input port: whether the block has an input port of a registered kind.
    bool hasRegisteredControlPortInput() const;

private:
    friend class SubsystemBlockTestAccess; // tests read the members no operation reads

    // Members in the engine's order.
    double mActiveVariantHandle = -1.0;
    std::int64_t mSpareA = 0;
    std::int64_t mSpareB = 0;
    std::string mLibraryFunctionName;
    std::string mSpareStringC;
    std::string mInputPortLabel;
    std::int64_t mSpareE = 0;
    std::int32_t mEvaluationMarks[2] = {-1, 0};
    VnFcnCallArgSpecs mFcnCallArgSpecs;
    std::u16string mPendingFunctionPrototype;
    bool mPendingIsVantricFunction = false;
    std::int32_t mFunctionVisibility = 0;
    std::vector<SampleTimeHandle> mCompiledTsList;
    std::map<std::u16string, std::u16string> mModelWideEventFcnNames;
    SubsystemContext* mSubsystemContext;
    std::uint16_t mFlagWord = 0;
    std::int32_t mSpareG = 0;
    std::int64_t mSpareH = 0;
    std::int64_t mSpareI = 0;
    const VnCompCtrlPortRecord* mCompCtrlPortRecord = nullptr;
    bool mRecordTrigger = false;
    std::unique_ptr<MaskPrmPartitionSettings> mMaskPrmPartitionSettings;
    SubsystemDecoratorList mDecoratorList;
    std::unique_ptr<VNBlockAuxObject> mAuxObjects[NUM_AUX_OBJECTS];
    bdCompInfo* mCompInfo = nullptr;
    VNBlock* mClosestForEachSS = nullptr;
};
