#pragma once
// The Outport block: the block inside a subsystem's graph whose input is the signal of one output
// port of the subsystem (of the model, at the root). Its dialog is OutportBlockPrmDescs; its
// evaluated dialog settings are kept in the dialog cache below; the initial output and the output
// while disabled follow the conditional-execution kind of its graph (OutportBlockUtil).

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/UnitEngInterface.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct dxArray_tag;
struct VNICAttribs;
class vnModel;
namespace VNTypeSys {
class DataTypeTable;
}

class VN_EXPORT OutportBlock : public NumberedPortBlock, public vn_propagation::UnitEngInterface {
public:
    // The flag word's bits.
    enum Flag : std::uint16_t {
        FLAG_RESET_WHEN_DISABLED = 0x1,
        FLAG_CONNECTED_TO_IC = 0x2,
        FLAG_EXEC_CONTEXT_BAR = 0xC, // two bits
        FLAG_IC_BEFORE_SIGNAL_OBJECT = 0x10,
        FLAG_PARTIAL_VIRT_SEMANTICS = 0x40,
        FLAG_NEED_EMPTY_IC_CHECK = 0x80,
        FLAG_IC_BEING_INHERITED = 0x100,
    };

    explicit OutportBlock(VnBlockContext* context, InternalBlockTypeEnum type = OUTPORT_BLOCK);
    // A copy of the numbered-port part; the Outport's own members start as after construction.
    explicit OutportBlock(const OutportBlock* other);
    ~OutportBlock() override;

    // Named "Outport", one input and no output port, dialog registered with its defaults.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- overrides of the block base --------------------------------------------------------------
    // A copy owning its own copies of the companion assignment blocks, with the clone mark.
    VNBlock* Clone() const override;
    // {9, number, sub-index}.
    VNPortBlockInfo getPortBlockInfo() const override;
    // 4 for a composite block (composite ports on), else 2.
    int getBlockInterfaceElementType() const override;
    std::u16string GetBaseName() const override; // "Out"
    // Query 0: always; otherwise unless the block is a root Outport.
    bool isVirtual(VNBlkVirtualQueryType query) const override;
    const VnBlockCapabilities* getCapabilities() const override;
    vnsvDiagnosticImpl* Open(BlockOpenRec_tag* record) override;
    // The label: the Port text, the signal name or both.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int position) override;
    // Evaluates the dialog into the cache, checks the initial output and the port number.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    std::string getBusObjectNameFromDialog() const override;
    const char* getDialogController() const override;
    // A composite outport's one connector: side 0, half way along.
    void fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor& descriptor) const override;
    // The standard rename, then (unless composite) the parent subsystem's port; a name the port
    // refuses is taken back and its diagnostic returned.
    vnsvDiagnosticImpl* NameChange(const vnsvString& newName) override;
    void UnitChange() override;
    void DisplayName(bool show) override;

    // ---- overrides of the numbered-port base ------------------------------------------------------
    const NumberedPortBlockPrmDescs* getPrmDescs() const override;
    void postSetPortNumber(int newNumber) override;
    int getNumSubsystemPortsFromGraph(const vnGraph* graph) const override;
    int getNumSubsystemPortsFromBlock(VNBlock* subsystem) const override;
    void setNumSubsystemPorts(VNBlock* subsystem, const vnGraph* graph, int count) const override;
    void deleteSubsystemPorts(VNBlock* subsystem, int first, int count) const override;
    // The last step of loading: the saved interface data into the graph's port interface, or (data
    // model off) the parsed Port text as the port's number there.
    void vnModelConstructorDoFinishBlock() override;

    void setUnitId(int unitId) override { mDlgUnitId = unitId; }
    int getUnitId() override { return mDlgUnitId; }

    // A list for the input port: the Outport's own value unless it is virtual (a mixed value is an
    // error where the Outport keeps its own), then merged into the list of the owner's output port
    // of the block's number, which the owner is handed.
    void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                            vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                            vn_propagation::PropMgr::BlocksQ* queue,
                                            vn_propagation::PropMgr& run) override;

    // ---- compilation -------------------------------------------------------------------------------
    // The pre-compiled attributes of the input from the dialog cache (a root Outport naming a bus
    // object: from the bus object), checks of an export-function root output.
    void InitOrCheckPreCompileData() override;
    // The input's bus type and bus-type transition, and the bus object's signal hierarchy.
    void InitGrSigHierAndBusTypePropInfo() override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    // The compiled-port setters: the Outport's input and the owner's output port of the Outport's
    // number (symbolic dimensions: only the owner's output).
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setCompInputPortSymbolicDimsFcn(int port, int id) override;
    void setCompInputPortUnitFcn(int port, int unit) override;
    void setCompInputPortComplexSignalFcn(int port, int complexity) override;
    // The dialog rate, or nothing in an export-function model.
    void initSampleTimes() override;
    // Bus-object checks, the output element size, the run-time initial-output parameter, the root
    // checks and the compiled flags.
    void DoPostPropagationTasks() override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // The attributes of a root Outport's input from its bus object (the dialog dimensions and
    // whether they were evaluated).
    void setFuncAttributesFromBusObject(VnDims& dims, bool dialogValid);
    // Throws, through the source, that the Outport cannot hold the function call of its source.
    [[noreturn]] void throwOutportCannotBufferFcnCallError(const VNBlock* source, int sourcePort) const;
    void setCompMessageMode(int mode);

    // ---- run time, root outputs and code generation ------------------------------------------------
    // Releases the compiled signal record, then the compiled data.
    void FreeCompiledData() override;
    // An OutportExecBlock; a plain execution block for an input that carries messages.
    VNExecBlock* CreateExecutionBlock() override;
    void XCG(BdWriteInfo* info) override;
    void XCGCG(void* codeGenerationContext) override;
    // The propagated signal label of a referenced model's root output, the signal object of a root
    // output.
    void AddToStructuralChecksum(vnChecksumInfoRec* info) override;
    bool isRootMessageOutport() const;

    // ---- virtuality --------------------------------------------------------------------------------
    // Simplified initialization, the EnsureOutportIsVirtual switch, a conditionally executed graph
    // (or the root level) and the EnsureOutportIsVirtual parameter on; or forced by the engine.
    bool getEnsureOutportIsVirtual() const;
    // The same with the EnsureOutportIsVirtual parameter's value given (the dialog's, which may not
    // be stored yet).
    bool getEnsureOutportIsVirtual(bool parameterOn) const;
    void setEnsureOutportIsVirtual(bool on) noexcept { mEnsureVirtualForced = on; }
    std::string getEnsureOutportPromptId() const;
    // getEnsureOutportIsVirtual, or a compiled rate that is an initialize, reset or terminate event.
    bool getCompEnsureOutportIsVirtual() const;

    // ---- initial output ----------------------------------------------------------------------------
    // Whether the initial output is inherited from the input signal.
    bool getPreCompIsInheritingIC() const;
    bool getCompIsInheritingIC() const { return getPreCompIsInheritingIC(); }
    // An Outport below the root whose owner is not virtual and that has an initial condition.
    static bool IsNonVirtualSubsysOutputWithIC(const VNBlock* block);
    // The engine's handle of the Outport's initial-output parameter, which the owning subsystem
    // hands to the sources of the Outport (null: the Outport has none).
    const void* getInitialOutputParam() const noexcept { return mInitialOutputParam; }
    void setInitialOutputParam(const void* param) noexcept { mInitialOutputParam = param; }

    // ---- compiled signal record ----------------------------------------------------------------
    // Keeps a shared copy of the signal object (null: nothing); throws OutportDoesNotSupportReusableCSC
    // for a reusable data object and InvalidVirtualBusWithStorageClassSpec for a virtual bus whose
    // signal object names a storage class in a referenced model's target.
    void setCompOutportBlockSignalObject(const dxArray_tag* signalObject);
    const dxArray_tag* getCompOutportBlockSignalObject() const;
    void setCompOutportBlockSignalName(const std::string& name);
    const char* getCompOutportBlockSignalName() const;
    const char* getCompOutportBlockOrigSignalIdentifier() const { return getCompOutportBlockSignalName(); }
    // The storage class of the kept signal object for the storage's owner (empty: none).
    std::string getCompOutportBlockRawXCGStorageClass() const;
    // The kept signal object's identifier in generated code, else the kept name (null: no record).
    std::string getCompOutportBlockXCGSignalIdentifier() const;
    bool hasCompOutportBlockSignalInfo() const noexcept { return mCompSignalInfo != nullptr; }
    void resetCompOutportBlockSignalInfo();

    // ---- region copies -------------------------------------------------------------------------------
    // Fills width elements of dst from src: a one-element source fills every element; otherwise at
    // most min(width, srcWidth) elements, real parts only from a complex source into a real dst.
    static void CopyRegionForOutportWithSameDataType(char* dst, bool dstComplex, int width, int elementSize,
                                                     const void* imagFill, const char* src, bool srcComplex,
                                                     int srcWidth, bool useSrcWidth);
    // The scalar at src converted to the destination type and written to all width elements.
    static void CopyRegionForOutportFromScalarValueWithDifferentDataType(const VNTypeSys::DataTypeTable* table,
                                                                          char* dst, bool dstComplex, int dstDataType,
                                                                          int width, const char* src, bool srcComplex,
                                                                          int srcDataType);

    // ---- typed setters ---------------------------------------------------------------------------
    void setMinParam(const std::u16string& value);
    void setMaxParam(const std::u16string& value);
    void setDataTypeParam(const std::u16string& value);
    void setDimensionsParam(const std::u16string& value);
    void setDimensionsModeParam(const std::u16string& value);
    void setSamplingModeParam(const std::u16string& value);
    void setUnitsParam(const std::u16string& value);
    void setSampleTimeParam(const std::u16string& value);
    void setSignalTypeParam(int complexity);

    // ---- members the engine and the dialog share -------------------------------------------------
    int mRootYVectIndex = -1;
    int mRootYVectOffset = -1;
    int mRootYVectPadding = -1;
    VnDims mDlgDims;
    DimensionsMode_T mDlgDimsMode;
    int mDlgDataTypeId = -1;
    int mDlgSymbolicDimsId = -1;
    int mDlgUnitId = -1;
    int mDlgComplexity = -1;
    int mDlgFrameData = -1;
    bool mDlgSettingsValid = false;
    int mOutputElementSize = -1;
    const VNICAttribs* mCachedICAttributes = nullptr;
    std::uint16_t mFlags = 0;
    // Slice-assignment and matching-assignment companion blocks (owned).
    VNBlock* mIterAssignmentBlocks[2] = {nullptr, nullptr};
    dxArray_tag* mpFuncSignalObject = nullptr;
    bool mFuncSignalObjectUnset = false;

private:
    struct CompSignalInfo {
        dxArray_tag* signalObject = nullptr; // owned shared copy
        std::string name;
    };
    void resetDialogCache();

    bool mEnsureVirtualForced = false;
    const void* mInitialOutputParam = nullptr;
    std::unique_ptr<CompSignalInfo> mCompSignalInfo;
};

// Whether the Outport's initial-output parameter may be set from a signal object (false for a block
// that is no Outport).
VN_EXPORT bool OutportICParamCanBeSetBySigObj(const VNBlock* outport);

// The three initial-output flags of an Outport in its graph.
struct ICParamHandlingState {
    bool appliesWhenDisabled = false;
    bool dialogICUsed = false;
    bool icSourceInUse = false;
};
// From the dialog values, or (fromDescriptors) from the values the descriptors hold for the dialog.
VN_EXPORT ICParamHandlingState computeICParamHandlingState(const VNBlock* block, bool fromDescriptors);
// The same rule over its inputs: the conditional-execution kind (-1: none), the source choice and
// whether the Outport is forced virtual.
VN_EXPORT ICParamHandlingState computeICParamHandlingState(int condExecKind, int source, bool forcedVirtual);

class VN_EXPORT OutportBlockUtil {
public:
    static const VNICAttribs* GetCachedICAttributes(const VNBlock* block);
    static void SetCachedICAttributes(VNBlock* block, const VNICAttribs* attribs);
    static bool GetHasICBeforeSignalObject(const VNBlock* block);
    static void SetHasICBeforeSignalObject(VNBlock* block, bool on);
    static bool GetHasPartialVirtSemantics(const VNBlock* block);
    static void SetHasPartialVirtSemantics(VNBlock* block, bool on);
    static bool GetNeedEmptyICCheck(const VNBlock* block);
    static void SetNeedEmptyICCheck(VNBlock* block, bool on);
    static bool GetICBeingInherited(const VNBlock* block);
    static void SetICBeingInherited(VNBlock* block, bool on);
    static int GetDlgInitOutputSrc(const VNBlock* block);
    static vnsvDiagnosticImpl* SetDlgInitOutputSrc(VNBlock* block, int source);
    static bool GetDlgInitOutputSrcInUse(const VNBlock* block);
    // R present with exactly one element.
    static bool HasScalarInitialCondition(const VNBlock* block);
    // Throws OutportEmptyDialogIC through the block when R is absent or empty.
    static void ThrowErrorOnEmptyDialogIC(VNBlock* block);
};

// The InitialOutput text is, as a whole, an empty bracket pair with optional blanks.
VN_EXPORT bool OutportBlockHasEmptyBracketDialogIC(const VNBlock* block);
VN_EXPORT bool OutportTextIsEmptyBracketPair(const std::u16string& text);
VN_EXPORT bool IsOutportBlockResetWhenDisabled(const VNBlock* block);
VN_EXPORT void OutportGetICParamHandlingState(const VNBlock* block, bool* appliesWhenDisabled, bool* dialogICUsed);
// The IconDisplay choice: 0 port number, 1 signal name, 2 both.
VN_EXPORT int OutportIconDisplayOpt(const VNBlock* block);
VN_EXPORT std::u16string GetOutportBlockSignalName(const VNBlock* block);
// The icon label of an Outport from its display choice, Port text and signal name.
VN_EXPORT std::u16string OutportIconLabel(int display, const std::u16string& portText, const std::u16string& name,
                                          bool propagated);
VN_EXPORT void CloneOutportBlockParameters(VNBlock* destination, VNBlock* source);
// The compiled initial-output kind of the subsystem that owns the Outport's graph (0 without one).
VN_EXPORT int OutportOwnerCompInitialOutputKind(const VNBlock* block);
// R, the evaluated InitialOutput: present with elements; present with exactly one; present and with
// elements or with a variable-size input.
VN_EXPORT bool OutportBlockHasNonEmptyDialogIC(const VNBlock* block);
VN_EXPORT bool OutportBlockHasScalarInitialCondition(const VNBlock* block);
VN_EXPORT bool OutportBlockHasInitialCondition(const VNBlock* block);
// Throws OutportEmptyDialogIC through the block when R is absent or empty.
VN_EXPORT void OutportThrowErrorOnEmptyDialogIC(VNBlock* block);
// MustResolveToSignalObject, when AllowResolveOutportBlockSignal is 1.
VN_EXPORT bool isOutportBlockSignalObjectResolved(const VNBlock* block);
VN_EXPORT vnsvDiagnosticImpl* SetOutportBlockSignalName(VNBlock* block, const std::u16string& name);
VN_EXPORT dxArray_tag* GetOutportBlockFuncSignalObject(const VNBlock* block);
// The Outport's run-time parameter 0 when it has compiled data and exactly one (null otherwise).
VN_EXPORT const VNCompBlock::RunTimePrm* GetOutportRunTimeICParam(const VNBlock* block);

// Called before dimension propagation: the input's dimensions from the dialog and a non-scalar
// initial output (answered, not thrown: OutportBlockInconsistentDims when they disagree).
VN_EXPORT vnsvDiagnosticImpl* OutportPreDimsPropFcn(VNBlock* block);

// ---- root outputs, code generation and For Each concatenation -----------------------------------------
VN_EXPORT void SetRootOutportYVectIndex(VNBlock* block, int index);
VN_EXPORT int GetRootOutportYVectIndex(const VNBlock* block);
VN_EXPORT void SetRootOutportYVectOffset(VNBlock* block, int offset);
VN_EXPORT int GetRootOutportYVectOffset(const VNBlock* block);
VN_EXPORT void SetRootOutportYVectPadding(VNBlock* block, int padding);
VN_EXPORT int GetRootOutportYVectPadding(const VNBlock* block);
// False without a bus object, else BusOutputAsStruct.
VN_EXPORT bool GetRootOutportOutputBusAsStruct(const VNBlock* block);
// Whether the root output needs no storage of its own in generated code.
VN_EXPORT bool RootOutportIsVirtualInXCG(const VNBlock* block);
// Fills the Outport's root output slot with the ground value of its input's type (no slot, a width
// below 1 or an element size of 0 or less: nothing).
VN_EXPORT void InitModelOutputGround(vnModel* model, const VNBlock* block);
VN_EXPORT VNBlock* GetSliceAssignmentForIter(VNBlock* block, bool create);
VN_EXPORT VNBlock* GetMatchingAssignmentForIter(VNBlock* block, bool create);
VN_EXPORT void CreateSliceAssignmentForIter(VNBlock* block);
VN_EXPORT void CreateMatchingAssignmentForIter(VNBlock* block);
VN_EXPORT ImplicitOutIterOpt GetOutputIsForImplicitIter(const VNBlock* block);
VN_EXPORT void SetOutputIsForImplicitIter(VNBlock* block, ImplicitOutIterOpt option);
