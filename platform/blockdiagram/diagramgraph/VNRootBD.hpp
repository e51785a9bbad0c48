#pragma once
// A block diagram: its name, root graph and subsystem graphs, its settings and active
// configuration, its data-type, unit and symbolic-dimensions tables, its root subsystem block and,
// while compiled, its compiled diagram.
//
// The diagram owns its graphs (and through them the blocks), its tables and its compiled diagram.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class BdPropertiesHashTable;
class RootDiagramServices;
class VNBlock;
class VNCompBD;
class vnCallGraph;
class VNConfigSet;
class VNRootBDCompInfo;
struct VnHighlightData;
class vnGraph;
class vnPort;
class vnsvDiagnosticImpl;
class VnWorkspace;
struct dxArray_tag;

// An entry of the compiled-port map of composite ports: the port of the compiled diagram that a
// graphical port of a composite port block stands for (its owning block, kind 1 input or 2 output,
// and index).
struct VN_EXPORT VnCompositeCompiledPort {
    VNBlock* owner = nullptr;
    int kind = 0;
    int index = 0;
};
namespace vnes {
class SignalsManager;
}
struct vnBlockDiagramEditParams;
struct vnBlockDiagramLoadSave;
namespace VNTypeSys {
class DataTypeTable;
class SymbolicDimsTable;
} // namespace VNTypeSys
namespace VNUnitSys {
class UnitTable;
}
namespace vnexec::execspec::app {
class Application;
}
namespace vntp::core {
class Graph;
}
namespace vn::simharness {
class VnHarnessManager;
}
namespace BlockAccess {
class StateOwnerAndAccessorInfo; // the propagation library's
class StateAccessorMgr;          // the language blocks'
} // namespace BlockAccess

class VN_EXPORT VNRootBD final : public VNSVKRObjectBase {
public:
    // Bits of the setting word.
    static constexpr std::uint64_t SETTING_DEFINE_ALIAS_TYPES = 0x4000000; // propagation defines alias types
    // Bits of the settings flags.
    static constexpr std::uint64_t SETTINGS_COMPONENT_INTERFACES = std::uint64_t{1} << 34;

    explicit VNRootBD(std::u16string name);
    ~VNRootBD() override;
    VNRootBD(const VNRootBD&) = delete;
    VNRootBD& operator=(const VNRootBD&) = delete;

    int getObjectType() const override { return VN_OBJECT_BLOCK_DIAGRAM; }
    std::u16string getVantricObjectName() const override { return mName; }

    const std::u16string& getName() const noexcept { return mName; }
    const std::u16string& getDisplayName() const noexcept { return mName; }
    double getBlockDiagramHandle() const noexcept { return getHandle(); }
    static VNRootBD* handle2block_diagram(double handle) noexcept;
    // The connection callback text of a port (empty: none), and its setter (the integer is the
    // engine's); null: set. A null port is refused with an internal error.
    static const std::u16string& getConnectionCallback(const vnPort* port);
    static vnsvDiagnosticImpl* setConnectionCallback(vnPort* port, const std::u16string& text, int flag);

    vnGraph* getRootGraph() const noexcept { return mRootGraph.get(); }
    // A new graph for the contents of a subsystem block (the diagram keeps it, and records it in its
    // properties table as the block's graphical graph).
    vnGraph* createSubsystemGraph(VNBlock* owner);
    // Drops one of the diagram's subsystem graphs with its blocks (vnGraph::destroy); a graph the
    // diagram does not keep is left alone. The blocks of the graph may destroy graphs of their own
    // while it goes.
    void destroySubsystemGraph(vnGraph* graph);
    const std::vector<std::unique_ptr<vnGraph>>& getSubsystemGraphs() const noexcept { return mGraphs; }

    // The diagram's root subsystem block (the engine's; the diagram keeps it). Its owned graph is the
    // root graph, which still has no owner.
    VNBlock* getRootSubsystem() const noexcept { return mRootSubsystem.get(); }
    void setRootSubsystem(std::unique_ptr<VNBlock> block);

    // Setting words and flags (the engine's; the bits are named where they are read).
    std::uint64_t getSettingWord() const noexcept { return mSettingWord; }
    void setSettingWord(std::uint64_t word) noexcept { mSettingWord = word; }
    std::uint64_t getSettingsFlags() const noexcept { return mSettingsFlags; }
    void setSettingsFlags(std::uint64_t flags) noexcept { mSettingsFlags = flags; }
    // The compiled-port map of composite ports, graphical port to compiled port (null: none, as
    // before a compile). The diagram owns the map.
    using CompositeCompiledPortMap = std::unordered_map<const vnPort*, VnCompositeCompiledPort>;
    const CompositeCompiledPortMap* getCompositeCompiledPortMap() const noexcept { return mCompositePortMap.get(); }
    void setCompositeCompiledPortMap(std::unique_ptr<CompositeCompiledPortMap> map) noexcept
    {
        mCompositePortMap = std::move(map);
    }
    std::uint64_t getFlagWord() const noexcept { return mFlagWord; }
    void setFlagWord(std::uint64_t word) noexcept { mFlagWord = word; }
    // Bit 0 of the flag word: the diagram is an export-function model (the function-call
    // machinery stores it; the other bits are kept).
    static constexpr std::uint64_t FLAG_EXPORT_FCN_DIAGRAM = 0x1;
    bool getIsExportFcnDiagram() const noexcept { return (mFlagWord & FLAG_EXPORT_FCN_DIAGRAM) != 0; }
    void setIsExportFcnDiagram(bool on) noexcept
    {
        mFlagWord = on ? (mFlagWord | FLAG_EXPORT_FCN_DIAGRAM) : (mFlagWord & ~FLAG_EXPORT_FCN_DIAGRAM);
    }
    // Two indications the engine keeps that the code-generation target needs compliance checks:
    // an integer of the diagram (non-zero: set) and bit value 4 of its engine data's flag word.
    int getTargetComplianceIndication() const noexcept { return mTargetComplianceIndication; }
    void setTargetComplianceIndication(int value) noexcept { mTargetComplianceIndication = value; }
    std::uint32_t getEngineDataFlags() const noexcept { return mEngineDataFlags; }
    void setEngineDataFlags(std::uint32_t flags) noexcept { mEngineDataFlags = flags; }
    std::uint32_t getStatusWord() const noexcept { return mStatusWord; }
    void setStatusWord(std::uint32_t word) noexcept { mStatusWord = word; }
    // The engine's simulation status code (1 to 3 while it compiles), which the status word above
    // follows; the diagram counter (0 or less: no model-wide evaluation has run yet); the
    // model-reference target kind of the compilation (0: none); the testing mode word; the build-option
    // word (bit 0: checksum reuse rule, bit 3: standalone build).
    static constexpr std::uint32_t BUILD_OPTION_STANDALONE = 0x8;
    int getSimulationStatus() const noexcept { return mSimulationStatus; }
    void setSimulationStatus(int status) noexcept { mSimulationStatus = status; }
    int getDiagramCounter() const noexcept { return mDiagramCounter; }
    void setDiagramCounter(int counter) noexcept { mDiagramCounter = counter; }
    int getModelRefTargetKind() const noexcept { return mModelRefTargetKind; }
    void setModelRefTargetKind(int kind) noexcept { mModelRefTargetKind = kind; }
    // The min/max-logging-in-use byte (set when a subsystem logs minimum, maximum or overflow
    // values) and the flag that asks parameter evaluation to evaluate subsystem children as well.
    std::uint8_t getMinMaxLoggingInUse() const noexcept { return mMinMaxLoggingInUse; }
    void setMinMaxLoggingInUse(std::uint8_t on) noexcept { mMinMaxLoggingInUse = on; }
    bool getEvalChildrenRequested() const noexcept { return mEvalChildrenRequested; }
    void setEvalChildrenRequested(bool on) noexcept { mEvalChildrenRequested = on; }
    // Raised while a For Each block captures the per-iteration value of a parameter, so that the
    // engine's value fetch knows it serves a capture.
    bool getCapturingIndexedPrmValue() const noexcept { return mCapturingIndexedPrmValue; }
    void setCapturingIndexedPrmValue(bool on) noexcept { mCapturingIndexedPrmValue = on; }
    // Whether non-reused functions are generated as member functions of a class, and whether the
    // model is kept in the compact file format.
    bool getGenNonReusedFcnAsCppMemFcn() const noexcept { return mGenNonReusedFcnAsCppMemFcn; }
    void setGenNonReusedFcnAsCppMemFcn(bool on) noexcept { mGenNonReusedFcnAsCppMemFcn = on; }
    bool getCompactFileFormatSetting() const noexcept { return mCompactFileFormat; }
    void setCompactFileFormat(bool on) noexcept { mCompactFileFormat = on; }
    int getTestingMode() const noexcept { return mTestingMode; }
    void setTestingMode(int mode) noexcept { mTestingMode = mode; }
    std::uint32_t getBuildOptionWord() const noexcept { return mBuildOptionWord; }
    void setBuildOptionWord(std::uint32_t word) noexcept { mBuildOptionWord = word; }

    bool unitsAllowed() const noexcept { return mUnitsAllowed; }
    void setUnitsAllowed(bool allowed) noexcept { mUnitsAllowed = allowed; }
    bool symbolicDimsAllowed() const noexcept { return mSymbolicDimsAllowed; }
    void setSymbolicDimsAllowed(bool allowed) noexcept { mSymbolicDimsAllowed = allowed; }
    // The default for under-specified data types (0 double, 1 single) and whether automatic unit
    // conversions are allowed (1 yes), as VNRootBDAPI reads them.
    int getDefaultUnderspecifiedDTSetting() const noexcept { return mDefaultUnderspecifiedDT; }
    void setDefaultUnderspecifiedDT(int value) noexcept { mDefaultUnderspecifiedDT = value; }
    int getAllowAutomaticUnitConversionsSetting() const noexcept { return mAllowAutoUnitConversions; }
    void setAllowAutomaticUnitConversions(int value) noexcept { mAllowAutoUnitConversions = value; }

    // The strict bus messaging level of the diagram (0 none ... 2 and above: strict).
    int getStrictBusMsg() const noexcept { return mStrictBusMsg; }
    void setStrictBusMsg(int level) noexcept { mStrictBusMsg = level; }

    // Whether the solver takes fixed steps.
    bool isSolverFixedStep() const noexcept { return mSolverFixedStep; }
    void setSolverFixedStep(bool on) noexcept { mSolverFixedStep = on; }
    // The fixed step size of the solver, in seconds (0 until set).
    double getFixedStepSize() const noexcept { return mFixedStepSize; }
    void setFixedStepSize(double seconds) noexcept { mFixedStepSize = seconds; }
    // The diagram's allowed-unit-systems setting: unit-system names separated by commas; the
    // all-systems keyword of the units library by default.
    const std::u16string& getAllowedUnitSystemsSetting() const noexcept { return mAllowedUnitSystems; }
    void setAllowedUnitSystems(std::u16string names) { mAllowedUnitSystems = std::move(names); }
    // The sample-time colouring of the diagram: whether its data exists and the display mode (1:
    // ports coloured by their rates).
    bool hasSampleTimeColoringData() const noexcept { return mSampleTimeColoring; }
    int getSampleTimeColoringMode() const noexcept { return mSampleTimeColoringMode; }
    void setSampleTimeColoring(bool on, int mode) noexcept
    {
        mSampleTimeColoring = on;
        mSampleTimeColoringMode = mode;
    }
    // Whether the diagram is the wrapper an export-function model is built into so that its datasets
    // can be logged.
    bool isExportFcnSILWrapperToSupportDatasetLogging() const noexcept { return mExportFcnSILWrapper; }
    void setExportFcnSILWrapperToSupportDatasetLogging(bool on) noexcept { mExportFcnSILWrapper = on; }
    // Whether the diagram is an export-function model (its blocks run when the functions it exports
    // are called).
    bool isExportFunctionModel() const noexcept { return mExportFunctionModel; }
    void setExportFunctionModel(bool on) noexcept { mExportFunctionModel = on; }

    // The last root block of the kind that wraps an export-function model for software-in-the-loop
    // runs that the export-function classification met (null: none yet). The classification sees
    // the diagram as constant and still records it, so the field is mutable; it keeps its value
    // until a later classification meets another such block.
    VNBlock* getExportFcnSILWrapperBlock() const noexcept { return mExportFcnSILWrapperBlock; }
    void setExportFcnSILWrapperBlock(VNBlock* block) const noexcept { mExportFcnSILWrapperBlock = block; }
    // Whether the wrapper diagram of an export-function model needs the wrapper's special handling
    // (a wrapper diagram still counts as an export-function model only then).
    bool isExportFcnSILWrapperRequiredSpecialHandling() const noexcept { return mExportFcnSILWrapperSpecial; }
    void setExportFcnSILWrapperRequiredSpecialHandling(bool on) noexcept { mExportFcnSILWrapperSpecial = on; }
    // The settings that function calls at the root level require, recorded for the engine: a
    // configuration parameter name and its allowed values. Entries are only added; an entry that is
    // there already is kept as it is (addRequiredSetting answers whether it added).
    using RequiredSettingsMap = std::map<std::string, std::vector<std::string>>;
    const RequiredSettingsMap& getRequiredSettings() const noexcept { return mRequiredSettings; }
    bool addRequiredSetting(const std::string& name, std::vector<std::string> values)
    {
        return mRequiredSettings.emplace(name, std::move(values)).second;
    }
    // Solver and scheduling settings: the solver type (2: fixed step), the sample-time constraint (0:
    // unconstrained) and whether a positive priority means a higher priority.
    int getSolverType() const noexcept { return mSolverType; }
    void setSolverType(int type) noexcept { mSolverType = type; }
    int getSTConstraint() const noexcept { return mSTConstraint; }
    void setSTConstraint(int constraint) noexcept { mSTConstraint = constraint; }
    bool getPositivePriorityOrder() const noexcept { return mPositivePriorityOrder; }
    void setPositivePriorityOrder(bool on) noexcept { mPositivePriorityOrder = on; }

    VNConfigSet* getActiveConfigSet() const noexcept { return mConfigSet.get(); }

    VNTypeSys::DataTypeTable& getDataTypeTable() const noexcept { return *mDataTypes; }
    VNUnitSys::UnitTable& getUnitTable() const noexcept { return *mUnits; }
    VNTypeSys::SymbolicDimsTable& getSymbolicDimsTable() const noexcept { return *mSymbolicDims; }

    // Whether the diagram has changes that are not saved (setBlockDiagramAsDirty marks it).
    bool isDirty() const noexcept { return mDirty; }
    void setDirty(bool dirty) noexcept { mDirty = dirty; }
    // Whether the diagram may not be changed now (a locked library, a running simulation):
    // vbd_dirtyNotUpdatingBlockMTimesThrows refuses it then.
    bool isLocked() const noexcept { return mLocked; }
    void setLocked(bool locked) noexcept { mLocked = locked; }
    // The diagram's event signals (made on first use).
    vnes::SignalsManager& getSignalsManager() const;
    // What the engine keeps for a compilation beside the compiled diagram.
    VNRootBDCompInfo& getCompInfo() const noexcept { return *mCompInfo; }
    // The editing parameters (vnBlockDiagramEditParams::get).
    vnBlockDiagramEditParams& getEditParams() const noexcept { return *mEditParams; }
    // The load-save record (vnBlockDiagramLoadSave::get) and the properties table
    // (BdPropertiesHashTable::get).
    vnBlockDiagramLoadSave& getLoadSave() const noexcept { return *mLoadSave; }
    BdPropertiesHashTable& getPropertiesTable() const noexcept { return *mProperties; }
    // The editor's port-attribute display after failed propagations (vbd_ShowPort*ForUserOnError):
    // how many requests came and what the last one asked.
    enum PortAttributeDisplay : int { PORT_DISPLAY_DATA_TYPES = 0, PORT_DISPLAY_UNITS = 1 };
    void recordPortAttributeDisplay(PortAttributeDisplay what, bool show) noexcept;
    int getPortAttributeDisplayRequests(PortAttributeDisplay what) const noexcept { return mDisplayRequests[what]; }
    bool getPortAttributesShown(PortAttributeDisplay what) const noexcept { return mDisplayShown[what]; }

    // Objects of the libraries above this one that the diagram owns without knowing their types:
    // each slot holds one object of one type, made on first use where the type is known (the
    // accessors below) and destroyed with the diagram.
    enum OpaqueSlot : int {
        SLOT_STATE_OWNER_MAP = 0,
        SLOT_STATE_OWNER_BACKUP_AREA = 1,
        SLOT_STATE_ACCESSOR_MGR = 2,
        SLOT_XCG_FCN_CLASS_TABLE = 3,
        SLOT_XCG_CPP_FCN_CLASS_TABLE = 4,
        SLOT_SIM_PARAMS = 5,          // vnBlockDiagramSimParams
        SLOT_CONFIGSET_MODEL_REF = 6, // the model-reference component of the configuration
        SLOT_ARCH_APP_MGR = 7,        // the system-architecture app's manager of the diagram
        SLOT_CONFIGSET_DEBUG = 8,     // the debug component of the configuration
        SLOT_CONFIGSET_SOLVER = 9,    // the solver component of the configuration
        SLOT_DRV_ROOT_PORT_GROUP_IDX = 10, // the function-call utilities' root port-group indices per block
        SLOT_ROOT_IO_FCN_CALL_INFO = 11, // the function-call machinery's root function-call record
        SLOT_CONFIGSET_CODEGEN = 12,  // the code-generation component of the configuration
        SLOT_MDLREF_PIL_DATA = 13,    // the model blocks' processor-in-the-loop data
        SLOT_MDLREF_NORMAL_MODE = 14, // vnBlockDiagramModelRef: normal-mode visibility, callback, instance path
        // --- exported information of referenced models
        SLOT_XCG_CONTEXT = 15, // XCGCG::XCGContext: the diagram's code-generation context
        // --- port blocks bound while loading
        SLOT_SYSARCH_RESOLVER = 16, // vn::sysarch::Resolver: keys that wait for their port blocks
        NUM_OPAQUE_SLOTS = 17,
    };
    // The slot's object, made from the arguments when the slot is empty. Every use of a slot names
    // the same type.
    template <class T, class... Args>
    T& getOpaqueSlot(OpaqueSlot slot, Args&&... args) const
    {
        std::shared_ptr<void>& held = mOpaqueSlots[static_cast<std::size_t>(slot)];
        if (held == nullptr) {
            held = std::make_shared<T>(std::forward<Args>(args)...);
        }
        return *static_cast<T*>(held.get());
    }
    // The slot's object, or null while it has none.
    template <class T>
    T* findOpaqueSlot(OpaqueSlot slot) const noexcept
    {
        return static_cast<T*>(mOpaqueSlots[static_cast<std::size_t>(slot)].get());
    }

    // For each state owner that has accessors, keyed by the owner's handle: its accessors (0.0 and
    // -0.0 are one key). The backup area has the same form: the records of owners that left the
    // diagram, kept until they come back. The record type is the propagation library's; the
    // template argument only delays the use of the type to the callers, who know it.
    template <class Info = BlockAccess::StateOwnerAndAccessorInfo>
    std::unordered_map<double, Info>& getStateOwnerMap()
    {
        return getOpaqueSlot<std::unordered_map<double, Info>>(SLOT_STATE_OWNER_MAP);
    }
    template <class Info = BlockAccess::StateOwnerAndAccessorInfo>
    const std::unordered_map<double, Info>& getStateOwnerMap() const
    {
        return getOpaqueSlot<std::unordered_map<double, Info>>(SLOT_STATE_OWNER_MAP);
    }
    template <class Info = BlockAccess::StateOwnerAndAccessorInfo>
    std::unordered_map<double, Info>& getStateOwnerBackupArea()
    {
        return getOpaqueSlot<std::unordered_map<double, Info>>(SLOT_STATE_OWNER_BACKUP_AREA);
    }
    // The diagram's state-access manager (made for the diagram on first use).
    template <class Mgr = BlockAccess::StateAccessorMgr>
    Mgr& getStateAccessorMgr()
    {
        return getOpaqueSlot<Mgr>(SLOT_STATE_ACCESSOR_MGR, this);
    }

    // How the diagram is being compiled as a referenced model: 0 as a top model, else the engine's
    // target kind (1 simulation, 2 code).
    int getModelRefTargetType() const noexcept { return mModelRefTargetType; }
    void setModelRefTargetType(int type) noexcept { mModelRefTargetType = type; }
    // The diagram's rapid-accelerator simulation status (the engine's code; 0 until set).
    int getRapidAccelSimStatus() const noexcept { return mRapidAccelSimStatus; }
    void setRapidAccelSimStatus(int status) noexcept { mRapidAccelSimStatus = status; }
    // The sub-kind of the model-reference target kind (with kind 1, simulation: 2 for the
    // Accelerator-mode target); and two engine flags of an accelerated build of the diagram: the
    // diagram is built as its own accelerated top (C), and the normal-mode model hierarchy optimises
    // the normal-mode instances of this referenced diagram (D).
    int getModelRefTargetSubKind() const noexcept { return mModelRefTargetSubKind; }
    void setModelRefTargetSubKind(int subKind) noexcept { mModelRefTargetSubKind = subKind; }
    // Whether code generated for the diagram leaves custom storage classes out (FilterCustomStorage
    // answers it).
    bool getFiltersCustomStorage() const noexcept { return mFiltersCustomStorage; }
    void setFiltersCustomStorage(bool on) noexcept { mFiltersCustomStorage = on; }
    bool getAccelBuildFlagC() const noexcept { return mAccelBuildFlagC; }
    void setAccelBuildFlagC(bool on) noexcept { mAccelBuildFlagC = on; }
    bool getNormalModeOptimisedFlagD() const noexcept { return mNormalModeOptimisedFlagD; }
    void setNormalModeOptimisedFlagD(bool on) noexcept { mNormalModeOptimisedFlagD = on; }
    // The code-generation call graph the engine builds for the diagram (its own type; not owned;
    // null until built).
    vnCallGraph* getCallGraph() const noexcept { return mCallGraph; }
    void setCallGraph(vnCallGraph* graph) noexcept { mCallGraph = graph; }
    // Code settings read through VNRootBDAPI.
    int getCodeInterfacePackagingSetting() const noexcept { return mCodeInterfacePackaging; }
    void setCodeInterfacePackaging(int packaging) noexcept { mCodeInterfacePackaging = packaging; }
    bool getIncludeMdlTerminateFcnSetting() const noexcept { return mIncludeMdlTerminateFcn; }
    void setIncludeMdlTerminateFcn(bool on) noexcept { mIncludeMdlTerminateFcn = on; }
    // Whether generated code zeroes external memory at start-up, and whether the code-generation
    // target is the desktop-product target (as VNRootBDAPI reads them).
    bool getZeroExternalMemoryAtStartupSetting() const noexcept { return mZeroExternalMemoryAtStartup; }
    void setZeroExternalMemoryAtStartup(bool on) noexcept { mZeroExternalMemoryAtStartup = on; }
    bool getIsDPTTargetSetting() const noexcept { return mIsDPTTarget; }
    void setIsDPTTarget(bool on) noexcept { mIsDPTTarget = on; }
    // --- model block pre-compile step
    // The automatic-solver status word (bit 0x20 is taken over from model blocks), the target
    // language of generated code (0 C), the frame-processing compatibility message setting and the
    // setting for referenced models of unknown sample-time inheritance support (0 none, 1 warning,
    // 2 error), as VNRootBDAPI reads them.
    std::uint32_t getAutoSolverStatusWord() const noexcept { return mAutoSolverStatusWord; }
    void setAutoSolverStatusWord(std::uint32_t word) noexcept { mAutoSolverStatusWord = word; }
    int getTargetLanguage() const noexcept { return mTargetLanguage; }
    void setTargetLanguage(int language) noexcept { mTargetLanguage = language; }
    int getFrameProcessingCompatibilityMsg() const noexcept { return mFrameProcessingCompatibilityMsg; }
    void setFrameProcessingCompatibilityMsg(int setting) noexcept { mFrameProcessingCompatibilityMsg = setting; }
    int getUnknownTsInhSupMsgSetting() const noexcept { return mUnknownTsInhSupMsg; }
    void setUnknownTsInhSupMsg(int setting) noexcept { mUnknownTsInhSupMsg = setting; }

    // The compiled diagram, present only while the diagram is compiled.
    VNCompBD* getCompBD() const noexcept { return mCompBD.get(); }
    void setCompBD(std::unique_ptr<VNCompBD> compiled);

    // --- execution plan and task partitioning
    // The diagram's execution plan and its task connectivity graph, made when first asked
    // for; the engine fills them while it compiles the diagram and drops them with
    // resetExecutionPlan.
    vnexec::execspec::app::Application& getExecutionPlan();
    vntp::core::Graph& taskConnectivityGraph();
    void resetExecutionPlan() noexcept;

    // Replaces the slot's object (an empty pointer empties the slot); the one held before is
    // destroyed.
    void resetOpaqueSlot(OpaqueSlot slot, std::shared_ptr<void> object) noexcept;
    // Takes the slot's object out, alive: the slot is empty until it is given one again.
    std::shared_ptr<void> releaseOpaqueSlot(OpaqueSlot slot) noexcept;

    // The component-interfaces flag of the settings flags: the system-architecture app keeps the
    // interfaces of the diagram's component blocks.
    bool hasComponentInterfaces() const noexcept { return (mSettingsFlags & SETTINGS_COMPONENT_INTERFACES) != 0; }
    void setComponentInterfaces(bool on) noexcept
    {
        mSettingsFlags = on ? (mSettingsFlags | SETTINGS_COMPONENT_INTERFACES)
                            : (mSettingsFlags & ~SETTINGS_COMPONENT_INTERFACES);
    }
    // The service object the component-interface code calls back (not owned; null while the
    // platform has installed none).
    RootDiagramServices* getRootDiagramServices() const noexcept { return mRootDiagramServices; }
    void setRootDiagramServices(RootDiagramServices* services) noexcept { mRootDiagramServices = services; }
    // The information text of a library diagram (its library info; empty for other diagrams).
    const std::u16string& getLibraryInfoText() const noexcept { return mLibraryInfo; }
    void setLibraryInfoText(std::u16string text) { mLibraryInfo = std::move(text); }
    // Library diagrams and files: whether the diagram is a library; the file it was loaded from (empty:
    // in memory); the file's modification time recorded at load; the library's lock-links setting,
    // which links into it mirror.
    bool isLibrary() const noexcept { return mIsLibrary; }
    void setLibrary(bool on) noexcept { mIsLibrary = on; }
    const std::u16string& getFileName() const noexcept { return mFileName; }
    void setFileName(std::u16string name) { mFileName = std::move(name); }
    std::uint64_t getFileModifiedTime() const noexcept { return mFileModifiedTime; }
    void setFileModifiedTime(std::uint64_t time) noexcept { mFileModifiedTime = time; }
    bool getLockLinks() const noexcept { return mLockLinks; }
    void setLockLinks(bool on) noexcept { mLockLinks = on; }
    // The per-model table of library file times (VNRootBDAPI::getBlockLibBdTimesHash), made there on
    // first use and destroyed with the diagram.
    std::shared_ptr<void>& libBdTimesSlot() const noexcept { return mLibBdTimes; }
    // The product release the diagram's file names (major, minor; major -1: the file names none).
    std::pair<int, int> getFileVersion() const noexcept { return mFileVersion; }
    void setFileVersion(int major, int minor) noexcept { mFileVersion = {major, minor}; }

    // Whether the editor shows the diagram's blocks in sample-time colours.
    bool getShowSampleTimeColors() const noexcept { return mShowSampleTimeColors; }
    void setShowSampleTimeColors(bool on) noexcept { mShowSampleTimeColors = on; }
    // The full path of the graph whose model block references this diagram (empty: none), and the
    // mask time stamp the diagram stores.
    const std::u16string& getModelrefParent() const noexcept { return mModelrefParent; }
    void setModelrefParent(std::u16string path) { mModelrefParent = std::move(path); }
    std::uint64_t getMaskTimeStamp() const noexcept { return mMaskTimeStamp; }
    void setMaskTimeStamp(std::uint64_t stamp) noexcept { mMaskTimeStamp = stamp; }
    // What the editor keeps while it traces a signal highlight through the diagram
    // (VnHighlightData.hpp); null while no trace has left any. The diagram owns it.
    VnHighlightData* getHighlightData() const noexcept { return mHighlightData.get(); }
    void setHighlightData(std::unique_ptr<VnHighlightData> data) noexcept;

    // --- graphical interface and logging
    // The revision text of the diagram's configuration (empty: none); vnConfigManager::getRevision
    // reads it.
    const std::u16string& getModelRevision() const noexcept { return mModelRevision; }
    void setModelRevision(std::u16string text) { mModelRevision = std::move(text); }
    // The data-dictionary file name the model uses (empty: the base workspace).
    const std::string& getDataDictionary() const noexcept { return mDataDictionary; }
    void setDataDictionary(std::string name) { mDataDictionary = std::move(name); }
    // The data-logging override (a struct array of the logging library; null: none). The diagram owns
    // it; VNRootBDAPI::setDataLoggingOverride replaces it.
    const dxArray_tag* getDataLoggingOverride() const noexcept { return mDataLoggingOverride.get(); }
    void setDataLoggingOverride(std::shared_ptr<dxArray_tag> value) noexcept { mDataLoggingOverride = std::move(value); }
    // --- normal-mode referenced models
    // The diagram's fixed-point settings byte (the engine's bits; a normal-mode referenced model
    // keeps its two low bits across a run) and the normal-mode optimisation value the engine reads
    // when the diagram's normal-mode instances are optimised (0 until set; the engine's codes).
    std::uint8_t getFixptSettingsByte() const noexcept { return mFixptSettingsByte; }
    void setFixptSettingsByte(std::uint8_t settings) noexcept { mFixptSettingsByte = settings; }
    int getNormalModeOptimization() const noexcept { return mNormalModeOptimization; }
    void setNormalModeOptimization(int value) noexcept { mNormalModeOptimization = value; }
    // --- parameter arguments
    // The model arguments the diagram declares, in order: each a name, its default value and
    // whether a model that references this one passes it on to its own users. Saved with the
    // diagram.
    struct ModelArgument {
        std::u16string name;
        std::u16string defaultValue;
        bool promoteToAllAncestors = false;
    };
    const std::vector<ModelArgument>& getModelArguments() const noexcept { return mModelArguments; }
    void setModelArguments(std::vector<ModelArgument> arguments) { mModelArguments = std::move(arguments); }
    // The argument names joined with ",".
    std::u16string getModelRefParamArgNames() const;
    // Whether users of the model give its argument values in the declared order (true for a new
    // diagram).
    bool getOrderedModelArguments() const noexcept { return mOrderedModelArguments; }
    void setOrderedModelArguments(bool on) noexcept { mOrderedModelArguments = on; }
    // --- For Each per-iteration evaluation
    // The engine's own data of the diagram, absent until the engine makes it: a status byte (bit
    // value 0x80: the parameters of For Each subsystems are evaluated once per iteration) and the
    // current subsystem workspace (null: none; the engine owns it).
    static constexpr std::uint8_t ENGINE_EVAL_PER_ITERATION = 0x80;
    struct EngineData {
        std::uint8_t statusByte = 0;
        VnWorkspace* currentSubsysWorkspace = nullptr;
    };
    EngineData* getEngineData() noexcept { return mEngineData.get(); }
    const EngineData* getEngineData() const noexcept { return mEngineData.get(); }
    // Makes the engine data when it is absent; answers it.
    EngineData& makeEngineData();
    // --- model block evaluation and refresh
    // The engine's state of the diagram as model blocks ask for it: whether it is compiled (its
    // compiled diagram is present), whether its compiled form is linked, whether it is executing,
    // whether it lets model blocks refresh (true unless the engine says otherwise), whether function
    // connectors are on, and its protected-model creator while it builds a protected model (null:
    // none; the engine's object).
    bool isCompiled() const noexcept { return mCompBD != nullptr; }
    bool isLinked() const noexcept { return mIsLinked; }
    void setLinked(bool on) noexcept { mIsLinked = on; }
    bool isExecuting() const noexcept { return mIsExecuting; }
    void setExecuting(bool on) noexcept { mIsExecuting = on; }
    bool isRefreshOfModelBlocksAllowed() const noexcept { return mRefreshOfModelBlocksAllowed; }
    void setRefreshOfModelBlocksAllowed(bool on) noexcept { mRefreshOfModelBlocksAllowed = on; }
    bool isFunctionConnectorsOn() const noexcept { return mFunctionConnectorsOn; }
    void setFunctionConnectorsOn(bool on) noexcept { mFunctionConnectorsOn = on; }
    const void* getXCGProtectedModelCreator() const noexcept { return mXCGProtectedModelCreator; }
    void setXCGProtectedModelCreator(const void* creator) noexcept { mXCGProtectedModelCreator = creator; }
    // --- push to library
    // Lock types of setLock, and its side effects as bits: complete what a partial load of the
    // diagram left out, refresh the editor's menus, tell the diagram's listeners.
    enum LockType : int { LOCK_UNLOCKED = 0, LOCK_LOCKED = 1 };
    static constexpr unsigned LOCK_EFFECT_LOAD = 0x1;
    static constexpr unsigned LOCK_EFFECT_MENUS = 0x2;
    static constexpr unsigned LOCK_EFFECT_EVENTS = 0x4;
    // Locks (any type but 0) or unlocks the diagram with the side effects asked for; the diagram
    // that stands afterwards (this one), null when the load it asked for left none.
    VNRootBD* setLock(int lockType, unsigned sideEffects);
    // The side effects the last setLock asked for (0 before any).
    unsigned getLastLockSideEffects() const noexcept { return mLastLockSideEffects; }
    // The diagram's test-harness manager, made on first use; the diagram owns it.
    vn::simharness::VnHarnessManager* getHarnessManager() const;
    // The open diagram of the name (vnBlockDiagramSet::nameToBlockDiagram) through the out-argument;
    // a diagnostic (Vantric:Engine:UnableToLoadBd) when none is open, and the out-argument is null.
    static vnsvDiagnosticImpl* getBlockDiagramHandle(const std::u16string& name, VNRootBD** diagram);

private:
    // --- graphical interface and logging
    std::u16string mModelRevision;
    std::string mDataDictionary;
    std::shared_ptr<dxArray_tag> mDataLoggingOverride;

    std::unique_ptr<CompositeCompiledPortMap> mCompositePortMap;
    std::u16string mName;
    std::u16string mLibraryInfo;
    std::u16string mFileName;
    std::uint64_t mFileModifiedTime = 0;
    bool mIsLibrary = false;
    bool mLockLinks = false;
    mutable std::shared_ptr<void> mLibBdTimes;
    std::pair<int, int> mFileVersion{-1, 0};
    std::unique_ptr<VNTypeSys::DataTypeTable> mDataTypes;
    std::unique_ptr<VNUnitSys::UnitTable> mUnits;
    std::unique_ptr<VNTypeSys::SymbolicDimsTable> mSymbolicDims;
    std::unique_ptr<VNConfigSet> mConfigSet;
    std::unique_ptr<VNCompBD> mCompBD;
    std::unique_ptr<VNRootBDCompInfo> mCompInfo;
    std::unique_ptr<vnBlockDiagramEditParams> mEditParams;
    std::unique_ptr<vnBlockDiagramLoadSave> mLoadSave;
    std::unique_ptr<BdPropertiesHashTable> mProperties;
    mutable std::array<std::shared_ptr<void>, NUM_OPAQUE_SLOTS> mOpaqueSlots;
    int mDisplayRequests[2] = {0, 0};
    bool mDisplayShown[2] = {false, false};
    // Destroyed before the tables: blocks may read them while they go.
    std::unique_ptr<vnGraph> mRootGraph;
    std::vector<std::unique_ptr<vnGraph>> mGraphs;
    std::unique_ptr<VNBlock> mRootSubsystem;
    std::uint64_t mSettingWord = 0;
    int mModelRefTargetType = 0;
    // --- model block pre-compile step
    std::uint32_t mAutoSolverStatusWord = 0;
    int mTargetLanguage = 0;
    int mFrameProcessingCompatibilityMsg = 0;
    int mUnknownTsInhSupMsg = 0;
    int mRapidAccelSimStatus = 0;
    int mModelRefTargetSubKind = 0;
    bool mFiltersCustomStorage = false;
    bool mAccelBuildFlagC = false;
    bool mNormalModeOptimisedFlagD = false;
    vnCallGraph* mCallGraph = nullptr;
    int mCodeInterfacePackaging = 0;
    bool mIncludeMdlTerminateFcn = true;
    bool mZeroExternalMemoryAtStartup = false;
    bool mIsDPTTarget = false;
    std::uint64_t mSettingsFlags = 0;
    std::uint64_t mFlagWord = 0;
    int mTargetComplianceIndication = 0;
    std::uint32_t mEngineDataFlags = 0;
    std::uint32_t mStatusWord = 0;
    int mSimulationStatus = 0;
    int mDiagramCounter = 0;
    int mModelRefTargetKind = 0;
    int mTestingMode = 0;
    std::uint8_t mMinMaxLoggingInUse = 0;
    bool mEvalChildrenRequested = false;
    bool mCapturingIndexedPrmValue = false;
    bool mGenNonReusedFcnAsCppMemFcn = false;
    bool mCompactFileFormat = false;
    std::uint32_t mBuildOptionWord = 0;
    bool mUnitsAllowed = true;
    bool mSymbolicDimsAllowed = true;
    int mDefaultUnderspecifiedDT = 0;
    int mAllowAutoUnitConversions = 0;
    bool mSolverFixedStep = false;
    bool mSampleTimeColoring = false;
    int mSampleTimeColoringMode = 0;
    bool mExportFcnSILWrapper = false;
    bool mExportFunctionModel = false;
    bool mDirty = false;
    bool mLocked = false;
    int mStrictBusMsg = 0;
    mutable std::shared_ptr<vnes::SignalsManager> mSignals;
    RootDiagramServices* mRootDiagramServices = nullptr;
    std::u16string mModelrefParent;
    std::uint64_t mMaskTimeStamp = 0;
    bool mShowSampleTimeColors = false;
    mutable VNBlock* mExportFcnSILWrapperBlock = nullptr;
    bool mExportFcnSILWrapperSpecial = false;
    RequiredSettingsMap mRequiredSettings;
    int mSolverType = 2;
    int mSTConstraint = 0;
    bool mPositivePriorityOrder = false;
    std::unique_ptr<VnHighlightData> mHighlightData;
    // --- normal-mode referenced models
    std::uint8_t mFixptSettingsByte = 0;
    int mNormalModeOptimization = 0;
    double mFixedStepSize = 0.0;
    std::u16string mAllowedUnitSystems = u"all";
    // --- parameter arguments
    std::vector<ModelArgument> mModelArguments;
    bool mOrderedModelArguments = true;
    // --- For Each per-iteration evaluation
    std::unique_ptr<EngineData> mEngineData;
    // --- model block evaluation and refresh
    bool mIsLinked = false;
    bool mIsExecuting = false;
    bool mRefreshOfModelBlocksAllowed = true;
    bool mFunctionConnectorsOn = false;
    const void* mXCGProtectedModelCreator = nullptr;
    // --- execution plan and task partitioning
    std::unique_ptr<vnexec::execspec::app::Application> mExecutionPlan;
    std::unique_ptr<vntp::core::Graph> mTaskConnectivityGraph;
    // --- push to library
    unsigned mLastLockSideEffects = 0;
    mutable std::unique_ptr<vn::simharness::VnHarnessManager> mHarnessManager;
};

// Marks the diagram dirty; the flag (update no block modification times) is the engine's. A locked
// diagram is not changed: the diagnostic exception Vantric:Engine:BlockDiagramLocked (its name).
// Null does nothing.
VN_EXPORT void vbd_dirtyNotUpdatingBlockMTimesThrows(VNRootBD* diagram, bool flag);
