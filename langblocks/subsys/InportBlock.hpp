#pragma once
// The Inport block: the block inside a subsystem's graph at which the signal of one data input port
// of the subsystem continues (at the top of a model, an input of the model). It keeps the dialog
// cache its parameter check fills, its latching and execution-context bar, the shadow Inports that
// repeat it elsewhere in its graph (a shadow, type 67, keeps its master), reports the unit id the
// propagation run resets, takes the lists the run hands its output port, and answers a highlight
// that traces a bus element through it (VnInportBlockHighlight).

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnBusReaderHighlightIntf.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/UnitEngInterface.hpp"

#include <cstdint>
#include <utility>

struct utSet;
class InportBlock;
class vnModel;


// The Inport's side of a highlight: the element it selects, read from the bus at its subsystem's
// input port of the same number, and the bus-token mark the subsystem's walk sets.
class VN_EXPORT VnInportBlockHighlight : public VnBusReaderHighlightIntf {
public:
    explicit VnInportBlockHighlight(const InportBlock& inport) noexcept : mInport(inport) {}

    // The source of the Inport's element in the bus at its subsystem's input (null and 0 when the
    // bus or the element is not there). The bus loaded for the search is released again.
    void findSrcBusCreatorBlkAndPort(int elementIndex, VNBlock** block, int* port, bool flag) const override;
    bool getBusTokenInfo(int elementIndex) const override;
    // The Inport's element name.
    std::u16string getSelectionAtPort(int elementIndex) const override;
    // The bus at the parent subsystem's input port of the Inport's number, through the block context
    // (null when there is none); a diagnostic of the load is thrown.
    VNbus_tag* loadVNbusAtInput() const override;
    void freeVNbusAtInput(VNbus_tag* bus) const override;

    bool getBusTokenMark() const noexcept { return mBusToken; }
    void setBusTokenMark(bool on) const noexcept { mBusToken = on; }

private:
    const InportBlock& mInport;
    mutable bool mBusToken = false;
};

class VN_EXPORT InportBlock : public NumberedPortBlock,
                              public vn_propagation::UnitEngInterface,
                              public VnInportBlockHighlight {
public:
    // An Inport, or with shadow true an Inport shadow (type 67).
    InportBlock(bool shadow, VnBlockContext* context);
    explicit InportBlock(VnBlockContext* context, InternalBlockTypeEnum type = INPORT_BLOCK);
    // A copy: the numbered-port part; no master, no shadows, an empty dialog cache.
    explicit InportBlock(const InportBlock* other);
    // The parent subsystem's icon is invalidated; the iterator selectors and the shadow set go.
    ~InportBlock() override;

    // ---- factories: named, dialog registered, defaults written ----------------------------------
    static VNBlock* CreateDefaultInportOrInportShadowBlock(bool shadow, VnBlockContext* context);
    static VNBlock* CreateDefaultInportBlock(VnBlockContext* context);
    static VNBlock* CreateDefaultInportShadowBlock(VnBlockContext* context);

    // ---- overrides of the block base ------------------------------------------------------------
    // A copy with copies of the iterator selectors, the clone mark and the pre-compiled rate.
    VNBlock* Clone() const override;
    // An Inport {-2, number, sub-index}; a shadow {4, 0, 0}.
    VNPortBlockInfo getPortBlockInfo() const override;
    // 3 for a composite block (composite ports on), else 1.
    int getBlockInterfaceElementType() const override;
    std::u16string GetBaseName() const override;
    bool isVirtual(VNBlkVirtualQueryType query) const override;
    // Capability set 9 with capability 11 and, unless composite, 12 and 13.
    const VnBlockCapabilities* getCapabilities() const override;
    // A composite block opens the composite-ports dialog, a shadow its master's dialog.
    vnsvDiagnosticImpl* Open(BlockOpenRec_tag* record) override;
    // The label: the Port text, the signal name or both, then the latch mark.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // A composite block places its one connector at the middle of side 1.
    void fillBlockGraphicalDescriptor(VNBlockGraphicalDescriptor& descriptor) const override;
    // A rename that the subsystem's port refuses is taken back; the port's diagnostic is answered.
    vnsvDiagnosticImpl* NameChange(const vnsvString& newName) override;
    void UnitChange() override;
    void DisplayName(bool show) override;
    void DialogCallback(int position) override;
    // Evaluates the dialog into the cache, checks root function calls, latching and the port
    // number, and keeps master and shadows in step.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    std::string getBusObjectNameFromDialog() const override;
    // "Vantric.UIFSource" for a composite block (composite ports on); null otherwise.
    const char* getDialogController() const override;

    // ---- overrides of the numbered-port base ------------------------------------------------------
    const NumberedPortBlockPrmDescs* getPrmDescs() const override;
    void postSetPortNumber(int newNumber) override;
    bool isOnGraphPortMap() const override;
    void handleShadow_AddBlock(vnGraph* graph) override;
    vnSegment* findParentSegment(vnGraph* graph) override;
    void handleShadow_DeleteBlock(vnGraph* graph, vnSegment* segment) override;
    int getNumSubsystemPortsFromGraph(const vnGraph* graph) const override;
    int getNumSubsystemPortsFromBlock(VNBlock* subsystem) const override;
    void setNumSubsystemPorts(VNBlock* subsystem, const vnGraph* graph, int count) const override;
    void deleteSubsystemPorts(VNBlock* subsystem, int first, int count) const override;
    void vnModelConstructorDoFinishBlock() override;
    NumberedPortBlock* getInportShadowMaster() const override;

    // The unit id the run gives the block (UnitEngInterface); the dialog cache's unit.
    void setUnitId(int unitId) override { mUnit = unitId; }
    int getUnitId() override { return mUnit; }

    // A list for the output port (from the blocks it feeds): its value is stored unless mixed, and it
    // joins the list of the parent subsystem's input port of the block's number, which the
    // subsystem is then handed.
    void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                             vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                             vn_propagation::PropMgr::BlocksQ* queue,
                                             vn_propagation::PropMgr& run) override;

    // ---- shadows ---------------------------------------------------------------------------------
    // The shadow Inports of this Inport (not owned); the set exists while there is one.
    void addShadowInport(VNBlock* shadow);
    void removeShadowInport(const VNBlock* shadow) noexcept;
    const utSet* getShadowInports() const noexcept { return mShadows; }
    utSet* getShadowSet() noexcept { return mShadows; }
    // Makes the set when there is none; false when memory runs out.
    bool ensureShadowSet();
    // Destroys the set (the shadows are not touched).
    void destroyShadowSet() noexcept;
    InportBlock* getMasterInport() const noexcept { return mMaster; }
    // Sets the master; a non-null master first drops the block's modeled-port binding while the
    // data-model switch is on.
    void setMasterInport(VNBlock* master);

    // ---- the dialog cache ------------------------------------------------------------------------
    const VnDims& getDlgDims() const noexcept { return mDlgDims; }
    int getDlgSymbolicDims() const noexcept { return mSymbolicDims; }
    int getDlgDimsMode() const noexcept { return mDimsMode.mode; }
    int getDlgDataType() const noexcept { return mDataType; }
    int getDlgUnit() const noexcept { return mUnit; }
    int getDlgComplexity() const noexcept { return mComplexity; }
    int getDlgFrameData() const noexcept { return mFrameData; }
    bool getDlgAttribsFlag() const noexcept { return mDialogAttribs; }

    // ---- latching and the execution-context bar --------------------------------------------------
    // Types 1 and 2 are stored; 0 clears the field; any other value changes nothing.
    void setLatchInput(vnInportLatchType type) noexcept;
    vnInportLatchType getLatchInput() const noexcept;
    bool getExecContextBar() const noexcept { return (mFlags & FLAG_EXEC_CONTEXT_BAR) != 0; }
    void setExecContextBar(bool on) noexcept;
    // The engine evaluates the block's parameters unless it is being evaluated or lies in no
    // diagram; its diagnostic is thrown.
    void callEvalPrmsIfNotBeingEvaled();

    // ---- setters by parameter --------------------------------------------------------------------
    void setMinParam(const std::u16string& value);
    void setMaxParam(const std::u16string& value);
    void setDataTypeParam(const std::u16string& value);
    void setDimensionsParam(const std::u16string& value);
    void setDimensionsModeParam(const std::u16string& value);
    void setSamplingModeParam(const std::u16string& value);
    void setUnitsParam(const std::u16string& value);
    void setSampleTimeParam(const std::u16string& value);
    void setSignalTypeParam(int complexity);

    // ---- compilation -----------------------------------------------------------------------------
    // The rate step, then the pre-compiled attributes of the output from the dialog cache, a bus
    // object or none (left to propagation).
    void InitOrCheckPreCompileData() override;
    // The compiled-port setters: the Inport's output and the parent subsystem's input port of the
    // Inport's number (symbolic dimensions: only the subsystem's input).
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
    void setCompOutputPortUnitFcn(int port, int unit) override;
    void setCompOutputPortComplexSignalFcn(int port, int complexity) override;
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    // The inherited rate in an export-function diagram (unless periodic function calls are
    // exported and the Inport is at the root), else the stored pre-compiled rate.
    void initSampleTimes() override;
    void DoPostPropagationTasks() override;
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // A composite Inport bound to a flagged modeled port that selects a non-empty element.
    bool isSelectingFromABus() const override;
    void setCompMessageMode(int mode);
    // The output's attributes from the bus object (the dialog dimensions; whether the dialog
    // attributes apply).
    void setFuncAttributesFromBusObject(const VnDims& dims, bool useDialog);
    // Checks the dialog rate against the model and the bus object and stores the pre-compiled rate.
    void checkAndUpdatePreCompRateSpec();
    bool isRootMessageInport() const;

    // The output's bus type and bus-type transition before propagation, the signal hierarchy of a
    // bus object (created on the output port when the Inport originates its signal, or when label
    // mismatches are errors) and, while the diagram is edited, the merged hierarchy of a composite
    // input port.
    void InitGrSigHierAndBusTypePropInfo() override;
    // Enters the output port and those of the shadows in the database (nothing for a block with a
    // counterpart, or a virtual bus).
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    // The bus-type transition of the output (1, or 2 for a root non-virtual bus object output).
    int getBusTypeTransition() const noexcept { return mBusTypeTransition; }

    // ---- run time and code generation ------------------------------------------------------------
    VNExecBlock* CreateExecutionBlock() override;
    void XCGCG(void* codeGenerationBlock) override;
    bool getRootDirectFeed() const noexcept { return (mFlags & FLAG_ROOT_DIRECT_FEED) != 0; }
    void setRootDirectFeed(bool on) noexcept
    {
        mFlags = on ? static_cast<std::uint8_t>(mFlags | FLAG_ROOT_DIRECT_FEED)
                    : static_cast<std::uint8_t>(mFlags & ~FLAG_ROOT_DIRECT_FEED);
    }
    // The raw flag byte (root direct feed, latch type, execution-context bar).
    std::uint8_t getFlagByte() const noexcept { return mFlags; }

    // The iterator selectors (slice, element), owned by the block.
    std::pair<VNBlock*, VNBlock*>& iteratorSelectors() noexcept { return mSelectors; }
    // The pre-compiled rate (period, offset, rate type).
    struct PreCompRate {
        double period = -1.0;
        double offset = 0.0;
        std::uint8_t rateType = 0;
    };
    const PreCompRate& getPreCompRate() const noexcept { return mPreCompRate; }
    void setPreCompRate(const PreCompRate& rate) noexcept { mPreCompRate = rate; }

private:
    static constexpr std::uint8_t FLAG_ROOT_DIRECT_FEED = 0x1;
    static constexpr std::uint8_t FLAG_LATCH_MASK = 0x6;
    static constexpr int FLAG_LATCH_SHIFT = 1;
    static constexpr std::uint8_t FLAG_EXEC_CONTEXT_BAR = 0x8;

    void resetDialogCache();
    void promoteShadowOnDelete(vnGraph* graph, vnSegment* segment);
    // The merged hierarchy of a composite input port's elements, cached on the port that sources
    // them (the Ground block that drives the subsystem input, else that input) and, when that is
    // the subsystem input, this inport's part of it on its output. b is this inport or its master.
    void initCompositeInportSigHier(const InportBlock* b, const VNBlock* ground, VNBlock* owner, int outer);

    utSet* mShadows = nullptr;
    InportBlock* mMaster = nullptr;
    VnDims mDlgDims;
    DimensionsMode_T mDimsMode;
    int mDataType = -1;
    int mSymbolicDims = -1;
    int mUnit = -1;
    int mComplexity = -1;
    int mFrameData = -1;
    bool mDialogAttribs = false;
    std::uint8_t mFlags = 0;
    std::pair<VNBlock*, VNBlock*> mSelectors{nullptr, nullptr};
    PreCompRate mPreCompRate;
    int mBusTypeTransition = 0;
};

// The set of the Inport's shadow Inports (walk it with utGetNextSetElement), or null when it has none
// or the block is not an Inport block.
VN_EXPORT const utSet* GetShadowedInports(const VNBlock* inport);

// ---- master and shadows (Inports and Inport shadows) -------------------------------------------------
// Links a shadow to the first non-composite Inport of its number in its graph and copies the
// master's signal label to it; answers Vantric:blocks:InportMissingMasterInport or the out-of-memory
// diagnostic (not thrown), null otherwise.
VN_EXPORT vnsvDiagnosticImpl* AddShadowedInport(VNBlock* shadow);
// Unlinks a shadow from its master; answers 0.
VN_EXPORT int RemoveShadowedInport(VNBlock* shadow, vnGraph* graph);
VN_EXPORT VNBlock* GetMasterInport(const VNBlock* block);
// The Inport of that number in the graph (through a shadow, its master; null: none).
VN_EXPORT VNBlock* GetMasterInportGivenPortNum(int portNumber, vnGraph* graph);
VN_EXPORT utSet* GetShadowedInports(VNBlock* inport);
// Copies the source's library-link record onto the destination (nothing without one).
VN_EXPORT void CloneInportLinkInfo(VNBlock* destination, VNBlock* source);
// Copies every dialog value of the source into the destination; answers 0.
VN_EXPORT int CloneInportBlockParameters(VNBlock* destination, VNBlock* source);
// Makes the shadow the Inport in the master's place (the master stays in the graph).
VN_EXPORT vnsvDiagnosticImpl* RevertShadowToMasterInport(VNBlock* shadow, VNBlock* master, vnSegment* segment);
// Turns an Inport into a shadow of newMaster, named name. Everything that can fail is checked
// before the block leaves its graph; a later failure puts the block and its shadows back.
VN_EXPORT vnsvDiagnosticImpl* RevertMasterToShadowedInport(VNBlock* block, const char16_t* name, VNBlock* newMaster);
// A shadow with a master: the reference becomes the master, which is answered; a shadow without
// one: null, the reference kept; anything else: the block.
VN_EXPORT VNBlock* UpdateInportShadowBlockToInportBlock(VNBlock*& block);
VN_EXPORT const VNBlock* UpdateInportShadowBlockToInportBlock(const VNBlock*& block);
// The IconDisplay choice (0 port number, 1 signal name, 2 both).
VN_EXPORT int InportIconDisplayOpt(const VNBlock* block);

// ---- compile-time predicates -------------------------------------------------------------------------
// The Inport outputs a root-level function call.
VN_EXPORT bool IsRootInportFcnCall(const VNBlock* block);
// The bus object named by the block's data type (empty: none; a shadow without master and a root
// function-call inport have none).
VN_EXPORT vnsvString InportGetBusObjectName(const VNBlock* block);
// The Inport originates a bus.
VN_EXPORT bool InportIsABusSource(const VNBlock* block);

// ---- compile time ---------------------------------------------------------------------------------
// The Unit text; empty when `busFirst` is set and a bus object governs the Inport.
VN_EXPORT std::u16string InportGetUnits(const VNBlock* block, bool busFirst);
// False without a bus object, else BusOutputAsStruct.
VN_EXPORT bool InportOutputBusAsStruct(const VNBlock* block);
// Names the bus object in OutDataTypeStr ("Bus: " and the name); answers the parameter's diagnostic
// (null: set).
VN_EXPORT vnsvDiagnosticImpl* InportSetBusObject(VNBlock* block, const std::string& busObjectName);
VN_EXPORT int GetInputPortNumber(const VNBlock* block);

// ---- run time, root inputs and code generation -------------------------------------------------------
// Fills the model's root input buffer of the Inport with the ground value of its data type (no
// buffer: nothing).
VN_EXPORT void InitModelInputGround(vnModel* model, const VNBlock* block);
VN_EXPORT void SetRootInportDirectFeed(VNBlock* block, bool on);
VN_EXPORT bool GetRootInportDirectFeed(const VNBlock* block);
// Sets PortDimensions, SampleTime, SampleTimeType, OutMin, OutMax, OutDataTypeStr and Interpolate in
// this order; answers the result of the last setter.
VN_EXPORT int CopySignalAttributesToInport(VNBlock* block, const std::u16string& portDimensions,
                                           const std::u16string& sampleTime, int sampleTimeType,
                                           const std::u16string& outMin, const std::u16string& outMax,
                                           const std::u16string& outDataTypeStr, const std::u16string& interpolate);
// Throws one exception holding a duplicate diagnostic for every shadow of a root function-call
// Inport.
VN_EXPORT void CheckDuplicateInportForFcnCallRootInport(const VNBlock* block);
VN_EXPORT VNBlock* GetSliceSelectorForIter(VNBlock* block, bool create);
VN_EXPORT VNBlock* GetElementSelectorForIter(VNBlock* block, bool ignored);
VN_EXPORT void CreateSliceSelectorForIter(VNBlock* block);
VN_EXPORT void CreateElementSelectorForIter(VNBlock* block);
// The Partition setting, and setting it (as an enumeration value).
VN_EXPORT ImplicitInpIterOpt GetInputIsForImplicitIter(const VNBlock* block);
VN_EXPORT void SetInputIsForImplicitIter(VNBlock* block, ImplicitInpIterOpt option);
