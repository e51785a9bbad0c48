#pragma once
// The model block (block type 83): stands in a diagram for another model, the referenced model, and
// behaves towards the engine as one block. Its ports are partitioned into port groups like those of
// every port-grouped block: one function-call group per function the referenced model offers, one
// data port group for the rest; its model event ports are always its last input ports.
//
// The block owns its compile-time companions (compile target, consistency checks, sample-time
// propagator, sample-hit checker), which are made together at the pre-compile step and released
// together; every owned member is released when replaced and when the block is destroyed, in
// reverse order of declaration.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/QualifiedFunctionName.hpp"
#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefVariants.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlrefSimTargetConsistencyChecks.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ExpFcnMdlSampleHitChecker;
class PreEvalCompTgt;
class PreserveBlockDiagramDirtyFlag;
class VNRootBD;
class VnBlockContext;
class VnBlockPortBasedColorInfo;
class SubsystemBlock;
class vnMdlRefCompTgt;
namespace vnmsg {
class QueueIntrfBase;
class SensorIntrf;
struct MsgQueueSpec;
}
class vnMdlRefSampleTimePropagator;
class vnMdlrefSimTargetConsistencyChecks;
class vnModelBlockPorts;
class vnGraph;
namespace vnexec::execspec::task {
class Task;
struct TaskRate;
} // namespace vnexec::execspec::task
namespace vnexec::execspec::sampletime::legacy {
class SampleTimeTable;
}
class VNCompBD;
struct MdlRefSampleTimeConstraint;
struct dxArray_tag;
namespace mdlref {
class ModelBlockGraphicalIntrfInfo;
class ParamArgMap;
struct ModelBlockPortInfo;
class ModelGraphicalInterface;
} // namespace mdlref
struct ControlPortCounts;
namespace vns::writer {
class blockDiagram;
}

// Read outside this library (the first inside it, by the logging-format checks).
VN_DECLARE_FEATURE(OverrideSettingsForVariantMdlNoError);
VN_DECLARE_FEATURE(ProtectedModelRapidAccel);
VN_DECLARE_FEATURE(NoEmptyMdlrefInitializeFnc);

namespace mdlref {

// Why a model block's parameters are evaluated.
enum ModelRefEvalType : int {
    EvalForEngine = 0,
    EvalForCopy = 1,
    EvalForSigLogging = 2,
    EvalForRefresh = 3,
    EvalForRefreshNoReconnect = 4,
    EvalStrict = 5,
    EvalForOpen = 6,
};

// The group the model-block operations trace under.
inline constexpr const char* TRACE_GROUP_EVAL_PRMS = "EvalPrms";
// The name every model-reference source file knows the model-hierarchy checks by.
VN_EXPORT extern const std::string ModelHierarchyChecksID;

} // namespace mdlref

// True for the evaluation types for which a model that cannot be found is reported (3, 4 and 5).
VN_EXPORT bool ReportErrorIfModelNotFound(mdlref::ModelRefEvalType type) noexcept;

// The last-modified time of a referenced model, as a model block remembers it.
class VN_EXPORT ModelMaskTimeStamp {
public:
    ModelMaskTimeStamp() = default;
    // The last-modified time of the model's full file name.
    explicit ModelMaskTimeStamp(const vnsvString& modelName);
    // The mask time stamp the diagram stores.
    explicit ModelMaskTimeStamp(const VNRootBD* diagram);

    std::uint64_t getTime() const noexcept { return mTime.time; }
    bool operator==(const ModelMaskTimeStamp& other) const noexcept { return mTime.time == other.mTime.time; }
    bool operator!=(const ModelMaskTimeStamp& other) const noexcept { return !(*this == other); }

private:
    vnsFileMTimeType mTime;
};

class ModelRefBlock;

// What one parameter evaluation of a model block learned. While it lives, the dirty flag of the
// block's diagram stays as it was when the block's Variant parameter is on.
class VN_EXPORT ModelRefBlockCachedEvalPrm {
public:
    explicit ModelRefBlockCachedEvalPrm(ModelRefBlock* block);
    ~ModelRefBlockCachedEvalPrm();
    ModelRefBlockCachedEvalPrm(const ModelRefBlockCachedEvalPrm&) = delete;
    ModelRefBlockCachedEvalPrm& operator=(const ModelRefBlockCachedEvalPrm&) = delete;

    // Asks the model-file dispatcher what the block's model name stands for and keeps its answer.
    void cacheDispatcherInformation();
    // A refresh (eval type 3 or 4) in a library whose block still has the default model name.
    bool refreshingInLibraryWithDefaultName(const VNRootBD* root, mdlref::ModelRefEvalType type) const;

    ModelRefBlock* getBlock() const noexcept { return mBlock; }
    bool isProtected() const noexcept { return mIsProtected; }
    const vnsvString& getModelFile() const noexcept { return mModelFile; }
    bool hadDefaultName() const noexcept { return mDefaultName; }

private:
    ModelRefBlock* mBlock;
    bool mIsProtected = false;
    vnsvString mModelFile;
    bool mDefaultName = false;
    std::unique_ptr<PreserveBlockDiagramDirtyFlag> mPreserveDirty;
};

// The model block's editor methods: its own port placement, the base's location and invalidation.
class VN_EXPORT ModelRefBlockMethod_ToBeDeprecated : public VNRootBlock::VNBlockDAMethods_ToBeDeprecated {
public:
    explicit ModelRefBlockMethod_ToBeDeprecated(ModelRefBlock* block) noexcept : mBlock(block) {}
    ~ModelRefBlockMethod_ToBeDeprecated() override;
    void positionPorts() override;
    // Lays out the ports of the model block; answers the layout's error record (0: none).
    int positionPorts(ModelRefBlock* block) const;

    ModelRefBlock* getBlock() const noexcept { return mBlock; }

private:
    ModelRefBlock* mBlock;
};

class VN_EXPORT ModelRefBlock : public PortGroupedBlock {
public:
    // The deleter the creator of a pre-evaluation compile target supplies with it.
    using PreEvalCompTgtDeleter = void (*)(PreEvalCompTgt*);
    // The model's six lists of available signals.
    static constexpr int NUM_AVAIL_SIGS_VECTORS = 6;

    // The factory the engine binds by name: a new default model block named "Model Reference", or
    // null when its dialog cannot be registered.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit ModelRefBlock(VnBlockContext* context);
    ~ModelRefBlock() override;

    // ---- virtual operations, in slot order ------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    bool getGrCanBePlacedWithinIRTSystem() const override;
    void registerGraphFunctions(vn::fcncall::GraphFunctionCatalog& catalog) override;
    void DestroyDataForExecution() override;
    VNExecBlock* CreateExecutionBlock() override;
    // A new block, or null when copying fails.
    VNBlock* Clone() const override;
    void DoPostInteractiveCopyToGraphFcn() override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    vnsvDiagnosticImpl* Open(BlockOpenRec_tag* record) override;
    vnsvDiagnosticImpl* DeleteCallbackExternal() override;
    void DoPostPropagationTasks() override;
    void XCG(BdWriteInfo* info) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void UpdateStoredPrmValues(const VNExecBlock* execBlock) override;
    void DestroyDlgPrmCache() override;
    void UpdateBlockPostRTPTransform() override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void initSampleTimes() override;
    void setCompInputPortTsFcn(int port, const SampleTimeHandle& rate) override;
    void setCompOutputPortTsFcn(int port, const SampleTimeHandle& rate) override;
    void collectConnectionLessRatesToSet(VNRateLoc::RateLocType locType, int index,
                                         VNRateLocAndSampleTimeList& out) override;
    void AdjustBlockSampleTimes(const SampleTimeHandle& oldRate, const SampleTimeHandle& newRate) override;
    void setInputPortBusTypeFcn(int port, BusType_T busType) override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    const VnBlockCapabilities* getCapabilities() const override;
    // Refuses a graph of the diagram of the model this block references.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;
    void AddToStructuralChecksum(vnChecksumInfoRec* info) override;
    int getExeGraphVertexTypeNum(int vertexType, int vertexMode) const override;
    bool getExeGraphDependencyBetweenNodes(int srcType, int srcIndex, int dstType, int dstIndex, std::string* reason,
                                           int extra) const override;
    // The slot the model block adds after those of the port-grouped block.
    virtual void setAsyncTsOffsets();

    // ---- compiled numbering and compile-time information ---------------------------------------
    void setCompiledModelBlockIndex(int index) noexcept { mCompiledModelBlockIndex = index; }
    int getCompiledModelBlockIndex() const noexcept { return mCompiledModelBlockIndex; }
    // Creates the compile target of the referenced model for the root diagram with its companions;
    // a diagnostic, or null. Never throws a recoverable error.
    vnsvDiagnosticImpl* createCompTgt(VNRootBD* root);
    // Releases the compile-time information (with `alsoPreEvalTarget`, the pre-evaluation target
    // too). The block stays in its compiled diagram's model-block list until it is destroyed.
    void destroyCompiledInformation(bool alsoPreEvalTarget);
    void destroyCompiledInformation() { destroyCompiledInformation(true); }
    vnMdlRefCompTgt* getCompTgt() const noexcept { return mCompTgt.get(); }
    // The message-queue interface of the referenced model, from the compile target (null without one).
    vnmsg::QueueIntrfBase* compTgtGetMessagesIntrf() const;
    // Whether message output buffer `port` of the referenced model is unused, from the compile target
    // (false without one).
    bool compTgtIsUnusedMessageOutputBuffer(int port) const;
    vnMdlrefSimTargetConsistencyChecks* getConsistencyChecks() const noexcept { return mConsistencyChecks.get(); }
    vnMdlRefSampleTimePropagator* getSampleTimePropagator() const noexcept { return mSampleTimePropagator.get(); }
    ExpFcnMdlSampleHitChecker* getSampleHitChecker() const noexcept { return mSampleHitChecker.get(); }
    void setSampleHitChecker(std::unique_ptr<ExpFcnMdlSampleHitChecker> checker) noexcept;
    bool getCodeVariantFlag() const noexcept { return mCodeVariantFlag; }

    // ---- owned members --------------------------------------------------------------------------
    ModelRefBlockCachedEvalPrm* getCachedEvalPrm() const noexcept { return mCachedEvalPrm.get(); }
    void setCachedEvalPrm(std::unique_ptr<ModelRefBlockCachedEvalPrm> cache) noexcept;
    vnModelBlockPorts* getVnModelBlockPorts() const noexcept { return mModelBlockPorts.get(); }
    // Takes ownership, deleting the previous object.
    void setVnModelBlockPorts(vnModelBlockPorts* ports) noexcept;
    VnBlockPortBasedColorInfo* getPortBasedColorInfo() const noexcept { return mPortColorInfo.get(); }
    mdlref::ModelBlockGraphicalIntrfInfo* getGraphicalIntrfInfo() const noexcept { return mGrIntrfInfo.get(); }
    void setGraphicalIntrfInfo(std::unique_ptr<mdlref::ModelBlockGraphicalIntrfInfo> info) noexcept;
    // Whether the cached interface says the referenced model is an export-function model (false
    // without a cached interface).
    bool getGrIsExportFunctions() const noexcept;
    // Takes ownership of the info and stores the name; the reset deletes the info and empties the name.
    void setClonedLoggingInfo(vng::ModelLoggingInfo* info, const std::u16string& name) noexcept;
    void resetClonedLoggingInfo() noexcept;
    const vng::ModelLoggingInfo* getClonedLoggingInfo() const noexcept { return mClonedLoggingInfo.get(); }
    const std::u16string& getClonedLoggingName() const noexcept { return mClonedLoggingName; }
    // The available-signal lists (0 to 5; owned; null: none). Setting deletes the previous list.
    AvailSigsVector* getAvailSigsVector(int i) const noexcept;
    void setAvailSigsVector(int i, AvailSigsVector* list) noexcept;
    // Destroys the previous target with the previous deleter, then keeps the new one and its deleter.
    void setPreEvalCompTgt(PreEvalCompTgt* target, PreEvalCompTgtDeleter deleter) noexcept;
    PreEvalCompTgt* getPreEvalCompTgt() const noexcept { return mPreEvalCompTgt; }
    // Takes ownership of the array and replaces the stored value, destroying the previous one.
    void setReturnedParameterArgumentValue(dxArray_tag* value) const noexcept;
    // The stored array (not a copy).
    dxArray_tag* getReturnedParameterArgumentValue() const noexcept { return mReturnedParamArgValue; }
    mdlref::ParamArgMap& getParamArgMap() noexcept { return *mParamArgMap; }
    const mdlref::ParamArgMap& getParamArgMap() const noexcept { return *mParamArgMap; }

    // ---- plain members --------------------------------------------------------------------------
    int getCodeVariantIndex() const noexcept { return mCodeVariantIndex; }
    void setCodeVariantIndex(int index) noexcept { mCodeVariantIndex = index; }
    ModelRefVariants& getVariants() noexcept { return mVariants; }
    const ModelRefVariants& getVariants() const noexcept { return mVariants; }
    const std::string& getActiveVariantName() const noexcept { return mActiveVariantName; }
    void setActiveVariantName(std::string name) { mActiveVariantName = std::move(name); }
    using SampleTimeConstraintMap = std::multimap<std::string, std::shared_ptr<MdlRefSampleTimeConstraint>>;
    SampleTimeConstraintMap& getSampleTimeConstraints() noexcept { return mSampleTimeConstraints; }
    const SampleTimeConstraintMap& getSampleTimeConstraints() const noexcept { return mSampleTimeConstraints; }
    const ModelMaskTimeStamp& getModelMaskTimeStamp() const noexcept { return mModelMaskTimeStamp; }
    void setModelMaskTimeStamp(const ModelMaskTimeStamp& stamp) noexcept { mModelMaskTimeStamp = stamp; }
    ModelEventPortInfo& getMdlEventPortInfo() noexcept { return mMdlEventPortInfo; }
    const ModelEventPortInfo& getMdlEventPortInfo() const noexcept { return mMdlEventPortInfo; }
    int getEventPortPositioningCount() const noexcept { return mEventPortPositioningCount; }
    int getInitStatusWorkIdx() const noexcept { return mInitStatusWorkIdx; }
    void setInitStatusWorkIdx(int index) noexcept { mInitStatusWorkIdx = index; }
    bool getRefMdlSupportsEventPorts() const noexcept { return mRefMdlSupportsEventPorts; }
    void setRefMdlSupportsEventPorts(bool on) noexcept { mRefMdlSupportsEventPorts = on; }
    bool getRefreshInProgress() const noexcept { return mRefreshInProgress; }
    void setRefreshInProgress(bool on) noexcept { mRefreshInProgress = on; }
    const std::u16string& getPendingParamArgNames() const noexcept { return mPendingParamArgNames; }
    void setPendingParamArgNames(std::u16string names) { mPendingParamArgNames = std::move(names); }
    bool getInterfaceNoticeGiven() const noexcept { return mInterfaceNoticeGiven; }

    // ---- small operations -----------------------------------------------------------------------
    // Store the text in the parameters IOMismatchStringWasDrawn and VersionStringAsDrawn.
    void setIOMismatchStringWasDraw(const char* text);
    void setVersionStringAsDrawn(const char* text);
    // Normal mode, a normal-mode model name that is given and differs from the referenced model's.
    bool isNormalModelCopy() const;
    // Shows the notice about an interface that does not match the referenced model, once in the
    // block's life.
    void notifyUserOnceAboutInconsistentInterface() const;
    // Records this block's graph as the referenced diagram's model-reference parent.
    void updateModelBlockParentGraph(VNRootBD* referencedDiagram) const;
    // Lets the compile target register what the named model exports; null or its diagnostic.
    vnsvDiagnosticImpl* registerIdentifierFromReferencedModel(const std::string& name) const;
    // The target type codes: 2 for the model-reference code interface, else 0.
    int getMdlRefTgtTypeForSILPIL() const;
    // 2 when the parent generates code; else for SIL or PIL in this context the above; else 1.
    int getMdlRefTgtTypeBasedOnContext() const;

    // Empties `out`, then appends, in order, the index of every port group whose callers-inside list
    // holds `name`.
    void getFunctionCallerPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name, std::vector<int>& out) const;

protected:
    // The copy `Clone` makes: the block base, the port-grouped part's counters and the event ports
    // (shared) and parameter-argument map (deep); everything else starts afresh.
    explicit ModelRefBlock(const ModelRefBlock* other);

private:
    struct DestroyArray {
        void operator()(dxArray_tag* array) const noexcept;
    };
    // Members whose failed construction must release what was made before.
    void releaseAvailSigsVectors() noexcept;

    std::unique_ptr<ModelRefBlockCachedEvalPrm> mCachedEvalPrm;
    std::unique_ptr<vnMdlrefSimTargetConsistencyChecks> mConsistencyChecks;
    std::unique_ptr<vnModelBlockPorts> mModelBlockPorts;
    std::unique_ptr<vnMdlRefCompTgt> mCompTgt;
    std::unique_ptr<VnBlockPortBasedColorInfo> mPortColorInfo;
    std::int32_t mCodeVariantIndex = -1;
    ModelRefVariants mVariants;
    std::string mActiveVariantName;
    std::unique_ptr<mdlref::ModelBlockGraphicalIntrfInfo> mGrIntrfInfo;
    std::unique_ptr<vng::ModelLoggingInfo> mClonedLoggingInfo;
    std::u16string mClonedLoggingName;
    std::array<AvailSigsVector*, NUM_AVAIL_SIGS_VECTORS> mAvailSigs{};
    SampleTimeConstraintMap mSampleTimeConstraints;
    std::unique_ptr<ExpFcnMdlSampleHitChecker> mSampleHitChecker;
    ModelMaskTimeStamp mModelMaskTimeStamp;
    std::unique_ptr<vnMdlRefSampleTimePropagator> mSampleTimePropagator;
    mutable bool mInterfaceNoticeGiven = false;
    ModelEventPortInfo mMdlEventPortInfo;
    std::int32_t mEventPortPositioningCount = -1;
    // Unset (-1: no "InitStatus" work vector) until the post-propagation tasks set it, so that a
    // record written before them names none.
    std::int32_t mInitStatusWorkIdx = -1;
    std::int32_t mCompiledModelBlockIndex = -1;
    mutable dxArray_tag* mReturnedParamArgValue = nullptr;
    PreEvalCompTgt* mPreEvalCompTgt = nullptr;
    PreEvalCompTgtDeleter mPreEvalCompTgtDeleter = nullptr;
    bool mCodeVariantFlag = false;
    // The diagram whose compiled model-block list holds this block: the destructor takes the block
    // out of it whether or not a compile target is left by then.
    VNRootBD* mListedInDiagram = nullptr;
    mutable bool mRefMdlSupportsEventPorts = false;
    bool mRefreshInProgress = false;
    std::u16string mPendingParamArgNames;
    std::unique_ptr<mdlref::ParamArgMap> mParamArgMap;

    // --- event ports and port groups
public:
    // Model event ports: entry k of the block's event-port list is input port N - E + k (N the
    // graphical data input count, event ports included; E the number of entries). -1: none.
    int getGrNumMdlEventInputPorts() const noexcept;
    int getFirstMdlEventInputPortIndex() const noexcept;
    int getGrNumNonMdlEventInputPorts() const noexcept;
    bool getGrInputPortIsMdlEventInputPort(int port) const noexcept;
    bool hasMdlInitializePort() const noexcept;
    int getMdlInitializePortIndex() const noexcept;
    bool hasMdlTerminatePort() const noexcept;
    int getMdlTerminatePortIndex() const noexcept;
    int getFirstMdlResetPortIndex() const noexcept;
    int getGrNumMdlResetPorts() const noexcept;
    bool getGrInputPortIsMdlResetPort(int port) const noexcept;
    bool getGrInputPortIsMdlResetWithInitPort(int port) const noexcept;
    int getFirstMdlPeriodicEventPortIndex() const noexcept;
    int getGrNumMdlPeriodicEventPorts() const noexcept;
    bool getGrInputPortIsMdlPeriodicEventPort(int port) const noexcept;
    // These take an event port of the right kind (the range queries above are the guard).
    const std::u16string& getGrInputPortMdlResetIdentifier(int port) const;
    const std::u16string& getGrInputPortMdlPeriodicEventPortLabel(int port) const;
    const std::u16string& getGrInputPortMdlPeriodicEventPeriodStr(int port) const;
    const std::u16string& getGrInputPortMdlPeriodicEventOffsetStr(int port) const;
    const std::u16string& getGrInputPortMdlPeriodicEventTsIdx(int port) const;
    // The period and offset as numbers (an empty offset is 0); a text that is no number throws the
    // block's diagnostic about the entry.
    double getGrInputPortMdlPeriodicEventPeriod(int port) const;
    double getGrInputPortMdlPeriodicEventOffset(int port) const;
    // Whether the block shows each kind of event port (switches, the support flag, the show
    // parameters).
    bool showMdlInitializePort() const;
    bool showMdlResetPorts() const;
    bool showMdlTerminatePort() const;
    bool showMdlPeriodicEventPorts() const;
    // The dialog prompts of the four show parameters.
    std::string getShowMdlInitializePortPrompt() const;
    std::string getShowMdlResetPortsPrompt() const;
    std::string getShowMdlTerminatePortPrompt() const;
    std::string getShowMdlPeriodicEventPortPrompt() const;
    // Pre-compile attributes of every event input port: a scalar function-call signal.
    void setPreCompInfoForMdlEventInputPorts();
    // The event ports the referenced model calls for (positions not recorded); recomputes whether
    // the referenced model supports event ports on the way.
    ModelEventPortInfo computeModelEventPortInfo() const;
    bool hasMdlEventInputPortCountMismatch() const;
    // Shows the notification about event ports that the referenced model no longer gives.
    void notifyUserAboutEventPortsIfNeeded(const ModelEventPortInfo& info) const;
    bool getContainsBlocksWithInitResetTermSampleTimes() const;
    // Whether the protected model the block references was packaged by release 2016.2 or later
    // (the protected-model queries of parameter evaluation).
    bool isProtectedModelFrom16_2OrLater() const;
    // The nearest enclosing subsystem whose states reset, or null.
    SubsystemBlock* getParentSubsystemWhichResets() const;
    // The text form of the event ports (the parameter ModelEventPortInfo), and setting the ports
    // from it: null, or the diagnostic about an entry that cannot be read (the ports stay).
    std::u16string getMdlEventPortInfoText() const;
    vnsvDiagnosticImpl* setMdlEventPortInfoText(const std::u16string& text);

    // Function-call port groups: rebuilt from the compile target, one group per event port after
    // the target's groups.
    void resetFcnCallPortGroupInfo() override;
    void addFcnCallPortGroupsForMdlEventInputPorts();
    static void resetFcnCallPortGroupSampleTimes(std::vector<FcnCallPortGroup>& groups);
    void rescopeReferencedFunctionsAndCallers(std::vector<FcnCallPortGroup>& groups) const;
    bool enableExpFcnMdlSchedulingChecks() const;

    // Bus types, output labels and the port description.
    int getGrNumNonMdlEventDataInputPorts() const noexcept;
    void UpdateAllOutputPortSignalLabels();
    void createPortInfo(mdlref::ModelBlockPortInfo& info) const;

private:
    const ModelEventPortInterface& eventPortAt(int port) const;
    const ModelPeriodicEventPortInterface& periodicEventPortAt(int port) const;
    bool computeRefMdlSupportsEventPorts() const;
    // --- parameter arguments
public:
    // Takes new argument names and values: with names and ParameterTestPoint on, while the diagram
    // compiles (engine state 3) the values go into the map and ParameterArgumentValues is rebuilt
    // from the stored names; otherwise the two texts are stored as given.
    void updateParamArguments(const std::u16string& names, const std::u16string& values);
    // Whether the referenced model's arguments are ordered, from the cached interface info (which the
    // block must hold; without one an internal error).
    bool hasOrderedModelArguments() const;
    mdlref::ParamArgMap& getParamArgValueInfo() noexcept { return *mParamArgMap; }
    const mdlref::ParamArgMap& getParamArgValueInfo() const noexcept { return *mParamArgMap; }
    // Brings ParameterArgumentNames, ParameterArgumentValues, UsingDefaultArgumentValue and the map in
    // line with the referenced model's interface; an error while the arguments are merged leaves
    // them as they were and only asks open dialogs to refresh.
    void syncParamArguments(const std::shared_ptr<const mdlref::ModelGraphicalInterface>& intrf,
                            mdlref::ModelRefEvalType type);
    // The compile target's parameter test points whose names begin with a decimal digit (none while
    // ParameterTestPoint is 0 or without a target).
    std::vector<std::string> getIndirectTestPoints() const;
    // The referenced model's control-port settings as the interface refresh copies them in.
    void setTriggerPortName(const std::u16string& name);
    std::u16string getTriggerPortName() const;
    void setTriggerPortType(const std::u16string& type);
    std::u16string getTriggerPortType() const;
    void setTriggerPortEnableStates(const std::u16string& states);
    std::u16string getTriggerPortEnableStates() const;
    void setModelVersion(const std::u16string& version);
    std::u16string getModelVersion() const;
    void setEnablePortName(const std::string& name);
    std::string getEnablePortName() const;
    void setEnablePortResetStates(const std::string& states);
    std::string getEnablePortResetStates() const;
    // Enable 1 when EnablePortName is given, trigger 1 when TriggerPortName is given; the rest 0.
    void createControlPortCounts(ControlPortCounts& counts) const;
    // Catches the block up with its referenced model for the reason: evaluation, the engine's
    // stored values, bus types, attribute string, function catalogue, then the cache goes. A
    // refresh of the block from within its own refresh returns at once while ParameterTestPoint is
    // above 0, and runs otherwise.
    void Refresh(mdlref::ModelRefEvalType type);
    // --- parameter evaluation, refresh and opening
    // Evaluates the block's parameters for the reason: a new cache of what the evaluation learns,
    // the model name checked and stored, the simulation modes the model allows; throws the first
    // diagnostic. The cache lives until DestroyDlgPrmCache.
    void CheckPrmsAndCreateDlgPrmCache(mdlref::ModelRefEvalType type);
    // Lets the engine store the evaluated values (and checks a protected model typed without its
    // extension while a model of its name is loaded).
    void UpdateStoredPrmValues(mdlref::ModelRefEvalType type);
    // Checks ModelNameDialog and stores the accepted name; throws the check's diagnostic.
    void StripCheckSetModelName(mdlref::ModelRefEvalType type);
    // Enables and disables the simulation modes as the referenced (protected) model allows, and
    // moves the block off a mode that it no longer allows.
    void refreshSimulationModes();
    // Catches the block up with its referenced model (the graphical-classes context is told first).
    void Refresh();
    // Updates the block in its graph's function catalogue (and reconnects the graph's graphical
    // functions for a plain refresh).
    void UpdateFunctionCatalog(mdlref::ModelRefEvalType type);
    // Protected-model extension check: a diagnostic, or null.
    vnsvDiagnosticImpl* checkForProtectedModelNoExtensionWithLoadedModel(const vnsvString& file) const;
    // Whether the protected model's package (the cached model file, or the file given) was made by
    // an earlier release; false when the package cannot be read.
    bool isProtectedModelFromPreviousRelease() const;
    bool isProtectedModelFromPreviousRelease(const vnsvString& file) const;
    // Opens the model the name stands for in an editor (a protected model through its Dravex
    // function); a diagnostic or null. `loadFailed` is left set when loading the model failed.
    vnsvDiagnosticImpl* OpenReferencedModelFromBlock(const vnsvString& name, bool& loadFailed);
    // Warns that the opened model shows another block's normal-mode instance, when that is so.
    void CheckForNonVisibleInstanceOpenAndDisplayWarning() const;
    // Event-port layout: the share of the input side for n event ports, the event band and the
    // data region, and the placement of every port (an error record, 0: none).
    double CalculateMdlEventPortsFraction(int n) const;
    void CalculateMdlEventAndRegularPortRects(int n, krrect& eventRect, krrect& regularRect) const;
    int AdjustDataAndModelEventPortPositions(int n);
    void setEventPortPositioningCount(int n) noexcept { mEventPortPositioningCount = n; }
    // --- pre-compile step and compile target
    // Copies the referenced model's interface from the compile target onto the block's pre-compile
    // port attributes; throws the first diagnostic.
    void SetBlockFuncAndCompTgtInfo();
    // The diagnostic of the consistency checks of the phase (null: none, or another phase value).
    vnsvDiagnosticImpl* runConsistencyChecks(vnMdlrefSimTargetConsistencyChecks::CompilePhase phase) const;
    // Loads the referenced model when it is not in memory (not shown) and marks it dirty without
    // updating block modification times; what fails on the way is dropped.
    void findAndSetRefMdlToBeDirty() const;
    // The logging-format checks of the pre-compile step, in this order; each throws its diagnostic.
    void CheckSignalLoggingSaveFormat();
    void CheckLoggingSaveFormat();
    void CheckForVariantLogging();
    // Questions to the compile target: valid only while the block has one (the caller's duty).
    bool compTgtConstStartMethodExists() const;
    bool compTgtConstInitializeMethodExists() const;
    bool compTgtConstSystemInitializeMethodExists() const;
    const std::map<std::u16string, std::u16string>& compTgtGetQuillanAutoEnumInfoMap() const;
    bool compTgtGetOutputPortDrivenByNonCondExecQuillan(int port) const;
    bool compTgtHasDWorkRequireResetForSignalSize() const;
    bool compTgtGetIsExportFcnDiagram() const;
    bool compTgtGetContainsModelRefWithEventPorts() const;
    bool compTgtNeedsStrictExpFcnMdlSchedulingCheck() const;
    bool compTgtGetIsInputPortMessage(int port) const;
    bool compTgtGetIsOutputPortMessage(int port) const;
    bool compTgtGetHasMessageLocalQueues() const;
    int compTgtGetNumMessageQueues() const;
    const vnmsg::MsgQueueSpec* compTgtGetMessageQueueSpec(int index) const;
    void compTgtSetExternalQueueForMessageOutput(int port, const vnmsg::MsgQueueSpec& queue);
    void* compTgtGetQueueAtMessageInput(int port) const;
    void* compTgtGetMessageSenderAtOutput(int port) const;
    vnsvDiagnosticImpl* compTgtLinkMessages(void* messageManager);
    void compTgtInitializeMessageSender(int port, std::vector<int>& values);
    void compTgtInitializeMessageReceiver(int port, std::vector<int>& values);
    bool compTgtIsUnusedMessageInputBuffer(int index) const;
    void compTgtBindMessageObserver(int port, boost::shared_ptr<vnmsg::SensorIntrf>& observer);
    bool isReferencedModelRateGrouped() const;
    bool isOutportVirtualBus(int port) const;
    // False for a port at or past the data inputs that are no model event ports.
    bool isInportVirtualBus(int port) const;
    bool hasVirtualBus() const;
    // The target's answers while the block's diagram executes or compiles and a target exists; else 0.
    int getTargetDataTypeOverrideMode() const;
    int getTargetDataTypeOverrideAppliesTo() const;

    // --- rates and tasks from the referenced model
    // The engine expresses the referenced model's rates and tasks in the parent's execution plan
    // (the block's diagram's) through these; they keep nothing in the block.
    // The parent rate for a rate of the referenced model: a model-wide event keeps its event; a
    // periodic rate of a named task (or, with an entry point, of any task) under explicit
    // partitioning is bound to the parent task of that name; any other a plain (period, offset) rate.
    SampleTimeHandle createRateCorrespondingToRateInRefMdl(const vnexec::execspec::task::TaskRate& refRate) const;
    // The entry point, "_" and the name; the name alone without an entry point.
    std::u16string mapRefTaskToTopTaskName(const std::u16string& name) const;
    // The parent task for a task of the referenced model: an implicit task without an entry point by
    // its base rate among the parent's implicit tasks, else by its mapped name among the parent's
    // named tasks; null when none matches.
    vnexec::execspec::task::Task* mapRefTaskToTopTask(const vnexec::execspec::task::Task& refTask) const;
    // False for an initialize or terminate event (7, 8) while the block shows its initialize port and
    // for a reset event (9, 10) while it shows its reset ports: those ports carry the event.
    bool registerModelWideEventRateFromRefMdl(vnexec::execspec::clock::EventType eventType) const;
    // The compile target's answers (the empty rate and null without a target).
    std::pair<std::int32_t, std::int32_t> compTgtGetCompRateInRefMdl(const SampleTimeHandle& rate) const;
    vnsvDiagnosticImpl* updateImplicitTaskDependencies();
    // Sets up the compile target's callable functions (its diagnostic is thrown), then, while the
    // engine names the functions that model blocks bring in, renames this block's entries of the
    // compiled diagram's function catalogue as the engine says. Nothing without a compile target.
    void SetupVantricFunctionCompTgtInfo();

    // --- code-generation record and checksums
    // XCG writes the block's "ParamSettings" element through the writer the engine gives for the
    // request; AddToStructuralChecksum adds the compiled method flags, the referenced model's
    // interface checksum (not for a Normal-mode block of a parent that generates no code) and the
    // compile target's simulation-state part. Both need the compile target.
    //
    // "AsyncFcnCallInputs" and "IsTopAsync" carry the number of all port groups as their count while
    // their texts list only the function-call groups (the event-port groups after them are left out);
    // that is the form the code generator is given today and is kept until its reader is confirmed.
    //
    // Writes "ChildTidToParentTidMap" for an export-function referenced model: "[" + the child task
    // ids in ascending order, then the parent task ids in the same order, joined by ", " + "]", with
    // twice the number of entries as count. Nothing for any other model.
    void WriteOutChildTidToParentTidMap(vns::writer::blockDiagram* writer) const;
    // Adds the simulation-state checksum of the root diagram, over its compiled blocks, as item 126
    // with the text, owned by the block when one is given, else by the root's compiled diagram. The
    // engine's diagnostic is thrown when it has items; the engine's objects are released either way.
    static void AddModelToSimStateChecksum(vnChecksumInfoRec* record, VNRootBD* root, const VNBlock* block,
                                           const std::string& text);
    // --- sample times and port rates
    // The kind of node a sample time is spread from.
    enum SampleTimeSourceType : int {
        SOURCE_INPUT_PORT = 0,
        SOURCE_OUTPUT_PORT = 1,
        SOURCE_FUNCTION = 2,
    };
    // (port index, sample time) entries: the ports whose rates follow from a spread sample time.
    using PortRateList = std::vector<std::pair<int, SampleTimeHandle>>;

    // Both purely-asynchronous answers this compares come from the same compiled rate of each
    // function-call group's input port, so it never reports; it is kept that way until it is
    // decided which second rate the check is meant to look at.
    vnsvDiagnosticImpl* checkFcnCallPortSampleTime() override;
    // The common setter of input and output rates: rejects continuous rates, spreads a rate that
    // replaces one not yet known, registers any other.
    void commonSetPortTs(const SampleTimeHandle& rate, int port, bool isInput);
    // Throws when the rate may not drive the input port (several initiators, an asynchronous source
    // that does not fit the port's group, a constant rate).
    void ValidateInportSampleTime(const SampleTimeHandle& rate, int port);
    // Spreads the rate from the node (input port, output port or port group) through the
    // sample-time propagator and registers what follows.
    void updateAllPortSampleTime(const SampleTimeHandle& rate, int index, SampleTimeSourceType source);
    // Registers the port rates the propagator gave for a spread rate: every listed input, every
    // listed output except one whose rate is constant or a model-wide event, and the rate in place of
    // every indexed rate still inherited.
    void registerPropagatedPortRates(const SampleTimeHandle& rate, const PortRateList& inputs,
                                     const PortRateList& outputs);
    void setMdlBlkPortGroupCompTs(int group, const SampleTimeHandle& rate);
    // A server group's own compiled rate, else that of the group's function-call input port (empty
    // when it has none); a wrapping rate is looked through once.
    SampleTimeHandle getMdlBlkPortGroupCompTs(int group) const;
    bool areAllCallersKnownTs(const vn::fcncall::QualifiedFunctionName& name) const;
    void getFunctionCallerNames(std::vector<vn::fcncall::QualifiedFunctionName>& names, int port, bool isInput) const;
    void getVantricFunctionNames(std::vector<vn::fcncall::QualifiedFunctionName>& names, int port, bool isInput) const;
    // The first server group that serves the function, or -1.
    int getVantricFunctionPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name) const;
    // The task id of the first function-call group whose input port runs at the rate, or -1.
    int getLocalTid(const SampleTimeHandle& rate) const;
    // The rate of an output port as the referenced model's imported code-target information records
    // it (the `RateSpec` of an inherited rate when the parent's compiled diagram holds none for the port).
    vnexec::execspec::rate::RateSpec getOutputPortXCGRateSpec(int port) const;
    // The compile target's answers (valid while the block has one).
    int getParameterChangeEventTID() const;
    vnexec::execspec::rate::RateSpec getPreCompInputPortRateSpec(int port) const;
    vnexec::execspec::rate::RateSpec getPreCompOutputPortRateSpec(int port) const;
    // The port's group: the first entry of its group list; -1 for an empty list, the entry -1 or a
    // port past the lists.
    int getPortGroupOfPort(int port, bool isInput) const noexcept;

    // --- specified sample times of export-function models
    // Checks every function-call source of every group with a specified (not inherited) rate
    // against that rate, in order, and keeps a sample-hit checker for sources that run faster by a
    // whole factor; throws the first mismatch. The previous checker is discarded first.
    void checkExpFcnMdlSpecifiedPeriodicSampleTime();
    // Tells the checker (when there is one) the start time of the run, unless it is 0.
    void setTStartToCompTsMultiple(const VNRootBD* parentRoot, double tStart);
    // Whether the current call from source `col` of the input port falls on a hit of its group's
    // specified rate: true without a checker, and for a port that belongs to no group.
    bool expFcnMdlHasSpecifiedSampleHit(int port, int col) const;

    // --- export-function checks
    // Run after propagation, when every port and port group has its compiled rate.
    // Throws the first execution-order violation among the function-call sources of the groups:
    // different blocks at one rate on one port, equal rates from different blocks on two ports, and,
    // under strict scheduling checks, an order the parent's branches, root groups or task
    // priorities do not keep. Constant sources are left out; in an export-function parent, a group
    // whose initiator no root group of the parent starts has no order to keep.
    void checkModelingConstraintsForExportFcnModelBlock();
    // Under pure code generation (and no running rapid-accelerator simulation): every pair of
    // groups joined by data transfer at different rates is a multitask rate transition, a warning
    // each with the parent's warning setting, else all thrown together as one diagnostic.
    void checkExpFcnMdlMutiltaskRateTransDiag();
    // Throws when the referenced model, as the parent's imported code-target information records it,
    // has function-call systems that inherit their states when reset, one cause per system.
    void checkInheritedFcnCallSystemsError(const VNCompBD* parentCompiled);

    // --- global data-store rates
    // The parent's table holds the rates at which the descendants of model blocks access each
    // global data store (kept in the export-function information of the parent root diagram).
    // Records this block's access rates there: those of its compile target's descendants, and for
    // an export-function model the periodic rates of its port groups that access a store.
    void buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash();
    // Compares the rate with those recorded for the data store, reports (or, with the parent's error
    // setting, throws) each that differs, and records it. An equal entry takes the path.
    void validateAndCacheDescExpFcnMdlGlobalDSMRateSpec(GlobalDSMRateHash& table, const std::string& name,
                                                        const vnexec::execspec::rate::RateSpec& rate,
                                                        const std::u16string& path);
    // Adds the rates at which the block accesses the data store to an engine sample-time table,
    // never a constant or model-wide event rate.
    void addGlobalDSMSampleTimesToTable(const char* name,
                                        vnexec::execspec::sampletime::legacy::SampleTimeTable& table) const;
    // The compile target's answers: whether its descendants access the store (false without a
    // target), and their rates of a store they access (an internal error otherwise).
    bool isGlobalDSMAccessedByDescExpFcnMdl(const char* name) const;
    const std::vector<vnexec::execspec::rate::RateSpec>& getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(
        const char* name) const;

    // --- post-propagation tasks
    // Registers the run-time parameters of the referenced model's interface parameters (test-pointed
    // ones first, then the used model arguments, then the globals, one index per parameter whether
    // registered or not). A test-pointed parameter's value goes to the parameters of the compiled
    // block its key names only when data type, complexity and element count agree; otherwise the
    // block's diagnostic is thrown, so that no copy runs past the receiving buffer.
    void regRunTimeParams();
    // The diagnostic about a SIL or PIL block inside a conditionally executed subsystem, or null.
    vnsvDiagnosticImpl* checkForInvalidPILConfiguration() const;
    // The compile target's set-up of its local message queues before the post-propagation tasks
    // (nothing without a target).
    void compTgtPreConfigLocalQForDoPostPropagationTasks();
    // The answers without the engine-side delegate.
    int getExeGraphDefaultVertexTypeNum(int vertexType, int vertexMode) const;
    static bool getExeGraphDefaultDependencyBetweenNodes(int type1, int index1, int type2, int index2,
                                                         int mode) noexcept;
};

// Numbers the valid model blocks of the root diagram's compiled model-block list 0, 1, 2, ... in
// list order; blocks that are not valid keep their index.
VN_EXPORT void SetCompiledModelBlockIndices(const VNRootBD* root);
