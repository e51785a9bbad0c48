#pragma once
// A diagram's compiled form: its compiled blocks in order, the compiler data of each (owned here),
// the list of its compiled systems with their compiled information records (owned here), the
// engine's block-keyed maps, and the engine's build flags.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/compileengine/vnDescSysList.hpp"
#include "platform/blockdiagram/compileengine/vnMdlRefTgtType.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
class VNExecBD;
class VnMdlRefBlkPrmChk;
class VnModelRefXCGTgtInfo;
class VNRootBD;
class VneCompilerData;
class vnsvDiagnosticImpl;
class bdCompInfo;
class vnGraph;
class VnPortFcnCallArgsCache;
struct dxArray_tag;
namespace vn::fcncall {
class CompVantricFunctionCatalog;
}
namespace CG {
class Var;
}
namespace mdlref {
class ReferencedNormalModeModel;
}

class VN_EXPORT VNCompBD {
public:
    explicit VNCompBD(VNRootBD* diagram);
    // Clears the blocks' pointers to the compiler data and records it owned.
    ~VNCompBD();
    VNCompBD(const VNCompBD&) = delete;
    VNCompBD& operator=(const VNCompBD&) = delete;

    VNRootBD* getRootBD() const noexcept { return mDiagram; }

    // Makes the block's compiler data (sized for its ports), attaches it to the block and appends the
    // block to the compiled block list.
    VneCompilerData* addBlock(VNBlock* block);

    VneCompilerDataMem& getCompilerDataMem() noexcept { return mMem; }
    const VneCompilerDataMem& getCompilerDataMem() const noexcept { return mMem; }
    vnDescSysList& getDescSysList() noexcept { return mSystems; }
    const vnDescSysList& getDescSysList() const noexcept { return mSystems; }

    // Appends a compiled system to the system list with a new compiled information record (the
    // owner: the enclosing system's record, null for the root system) and answers the record.
    bdCompInfo* addSystem(VNBlock* block, vnGraph* graph, bdCompInfo* owner);
    // The root system's record (the diagram's compiled information), null before addSystem.
    bdCompInfo* getRootCompInfo() const noexcept;
    // The record of the system a graph belongs to (a virtual subsystem's graph: the enclosing
    // system's); null for a graph compilation did not reach.
    bdCompInfo* getCompInfoOfGraph(const vnGraph* graph) const noexcept;
    void setCompInfoOfGraph(const vnGraph* graph, bdCompInfo* info);

    // The block-keyed slots that hold a block's compiled-information pointer: the block's slot, or
    // null when it has none; a new zero-filled slot for the block, replacing (and freeing) the slot
    // it had.
    bdCompInfo** getCompInfoSlot(const VNBlock* block) const noexcept;
    bdCompInfo** newCompInfoSlot(const VNBlock* block);
    // The block-keyed execution-information indices: the block's entry, or null; setting makes the
    // block's entry, or overwrites the one it has (which stays where it is).
    const int* getExecInfoIndexEntry(const VNBlock* block) const noexcept;
    void setExecInfoIndexEntry(const VNBlock* block, int index);
    std::size_t getNumExecInfoIndexEntries() const noexcept { return mExecInfoIndices.size(); }

    // The catalogue of the callable functions compiled with the diagram.
    vn::fcncall::CompVantricFunctionCatalog& getCompFunctionCatalog() const noexcept { return *mFunctionCatalog; }

    // Build flags A (the engine's; bit 0: standalone subsystems are refused or warned about, bit 1:
    // a designated subsystem keeps its own function-name option) and build flags B (bit 1: only the
    // designated subsystem keeps its name options).
    std::uint32_t getBuildFlags() const noexcept { return mBuildFlags; }
    void setBuildFlags(std::uint32_t flags) noexcept { mBuildFlags = flags; }
    std::uint32_t getBuildFlagsB() const noexcept { return mBuildFlagsB; }
    void setBuildFlagsB(std::uint32_t flags) noexcept { mBuildFlagsB = flags; }
    // The compilation's attribute word (the engine reads its bits; 0x20000 synchronous state
    // semantics is in use, 0x10000 a block with states lies under it). Bits are only added.
    std::uint32_t getAttribWord() const noexcept { return mAttribWord; }
    void setAttribBits(std::uint32_t mask) noexcept { mAttribWord |= mask; }
    // The subsystem the compilation is built for (code generation for one subsystem; null: none).
    const VNBlock* getDesignatedSubsystem() const noexcept { return mDesignatedSubsystem; }
    void setDesignatedSubsystem(const VNBlock* block) noexcept { mDesignatedSubsystem = block; }
    // Marks set by parameter evaluation: a variant subsystem, a standalone subsystem is compiled.
    bool getVariantMark() const noexcept { return mVariantMark; }
    void setVariantMark(bool on) noexcept { mVariantMark = on; }
    bool getStandaloneMark() const noexcept { return mStandaloneMark; }
    void setStandaloneMark(bool on) noexcept { mStandaloneMark = on; }
    // The reset events of the compilation: event name to whether the reset also initializes.
    std::map<std::u16string, bool>& getResetEventTable() noexcept { return mResetEvents; }
    const std::map<std::u16string, bool>& getResetEventTable() const noexcept { return mResetEvents; }
    // The data-type override record: its in-use byte is set when a subsystem overrides data types.
    std::uint8_t getDataTypeOverrideInUse() const noexcept { return mDataTypeOverrideInUse; }
    void setDataTypeOverrideInUse(std::uint8_t on) noexcept { mDataTypeOverrideInUse = on; }
    // The compilation's settings byte (bits 1 and 2: outputs may be called in the update).
    std::uint8_t getSettingsByte() const noexcept { return mSettingsByte; }
    void setSettingsByte(std::uint8_t settings) noexcept { mSettingsByte = settings; }
    // The engine's two-bit mode field of the compilation (1: the compilation for a simulation run).
    int getModeField() const noexcept { return mModeField; }
    void setModeField(int value) noexcept { mModeField = value & 0x3; }

    // The engine's two-bit build mode of the compilation (1: a code-generating compile; bit 2: the
    // subsystems' function packaging is in force).
    int getBuildMode() const noexcept { return mBuildMode; }
    void setBuildMode(int mode) noexcept { mBuildMode = mode & 0x3; }
    // Whether the compilation builds an S-function target, and the simulation mode it compiles for
    // (0 normal, 2 accelerator; the engine's codes).
    bool getIsSFunctionTarget() const noexcept { return mSFunctionTarget; }
    void setIsSFunctionTarget(bool on) noexcept { mSFunctionTarget = on; }
    int getSimulationMode() const noexcept { return mSimulationMode; }
    void setSimulationMode(int mode) noexcept { mSimulationMode = mode; }
    // The path of the compiled model's root up to the top model (no elements: the model is the top
    // model), which logged signals of the model's blocks extend.
    const vnu::FullBlkPathToTopMdl& getFullBlkPathToTopMdl() const noexcept { return mFullBlkPathToTopMdl; }
    void setFullBlkPathToTopMdl(vnu::FullBlkPathToTopMdl path) { mFullBlkPathToTopMdl = std::move(path); }
    // The engine's waiver of the rule that an initialize, terminate or reset subsystem needs a
    // non-virtual block beside it at its level.
    bool getWaiveIRTCompanyRule() const noexcept { return mWaiveIRTCompanyRule; }
    void setWaiveIRTCompanyRule(bool on) noexcept { mWaiveIRTCompanyRule = on; }
    // Two further engine flags of the compilation; either one set leaves the check of root inputs
    // and outputs driven from initialize, terminate or reset subsystems out.
    bool getRootIOCheckFlagA() const noexcept { return mRootIOCheckFlagA; }
    void setRootIOCheckFlagA(bool on) noexcept { mRootIOCheckFlagA = on; }
    bool getRootIOCheckFlagB() const noexcept { return mRootIOCheckFlagB; }
    void setRootIOCheckFlagB(bool on) noexcept { mRootIOCheckFlagB = on; }
    // The compiled root system (index 0: the root system's record; null before addSystem and for
    // any other index).
    bdCompInfo* getCompRoot(int index) const noexcept { return index == 0 ? getRootCompInfo() : nullptr; }

    // Whether sample-time propagation of the compilation has completed (compiled rates are known).
    bool getSampleTimesPropagated() const noexcept { return mSampleTimesPropagated; }
    void setSampleTimesPropagated(bool on) noexcept { mSampleTimesPropagated = on; }

    // The execution diagram built for the compilation (not owned; null until the engine builds one).
    VNExecBD* getExecBD() const noexcept { return mExecBD; }
    void setExecBD(VNExecBD* exec) noexcept { mExecBD = exec; }

    // The compilation's rate record (the engine's; the engine context looks rates up in it).
    const void* getCompRateRecord() const noexcept { return &mRateRecord; }

    // The block the coverage of the compilation is rooted at (null: coverage is off).
    VNBlock* getCovRootBlock() const noexcept { return mCovRootBlock; }
    void setCovRootBlock(VNBlock* block) noexcept { mCovRootBlock = block; }

    // Start and stop time of the compilation (the stop time may be +infinity).
    double getCompTStart() const noexcept { return mTStart; }
    double getCompTFinal() const noexcept { return mTFinal; }
    void setCompTimes(double start, double stop) noexcept
    {
        mTStart = start;
        mTFinal = stop;
    }
    // Whether the compiled solver takes variable steps.
    bool getCompSolverIsVariableStep() const noexcept { return mVariableStep; }
    void setCompSolverIsVariableStep(bool on) noexcept { mVariableStep = on; }
    // The cached map from a source block to its maximum frequency in hertz (-1.0: a referenced model
    // in accelerated mode with no usable frequency), kept in the compiled information record.
    using SrcBlkMaxFreqMap = std::map<const VNBlock*, double>;
    const SrcBlkMaxFreqMap& getSrcBlkMaxFreqMap() const noexcept { return mSrcBlkMaxFreq; }
    void setSrcBlkMaxFreqMap(SrcBlkMaxFreqMap map) { mSrcBlkMaxFreq = std::move(map); }

    // The work-vector records by global index: each holds the code-generation variable of the work
    // vector (null until code generation sets it). Setting an index past the end grows the table.
    CG::Var* getDWorkCGVar(int globalIndex) const noexcept;
    void setDWorkCGVar(int globalIndex, CG::Var* var);

    // The engine's caches of the function-call arguments of block ports, before and during
    // compilation (the engine's objects; not owned here; null until the engine sets them).
    VnPortFcnCallArgsCache* getPreCompPortFcnCallArgsCache() const noexcept { return mPreCompPortFcnCallArgsCache; }
    void setPreCompPortFcnCallArgsCache(VnPortFcnCallArgsCache* cache) noexcept { mPreCompPortFcnCallArgsCache = cache; }
    VnPortFcnCallArgsCache* getCompPortFcnCallArgsCache() const noexcept { return mCompPortFcnCallArgsCache; }
    void setCompPortFcnCallArgsCache(VnPortFcnCallArgsCache* cache) noexcept { mCompPortFcnCallArgsCache = cache; }

    // The model blocks that have compile targets, in the order they got them (a block may appear
    // more than once; the model block removes every occurrence when it goes).
    std::vector<VNBlock*>& getModelBlockList() noexcept { return mModelBlocks; }
    const std::vector<VNBlock*>& getModelBlockList() const noexcept { return mModelBlocks; }

    // The model blocks that run software-in-the-loop and processor-in-the-loop, in compile order.
    std::vector<VNBlock*>& getSILModelBlocks() noexcept { return mSILModelBlocks; }
    const std::vector<VNBlock*>& getSILModelBlocks() const noexcept { return mSILModelBlocks; }
    std::vector<VNBlock*>& getPILModelBlocks() noexcept { return mPILModelBlocks; }
    const std::vector<VNBlock*>& getPILModelBlocks() const noexcept { return mPILModelBlocks; }
    // Facts of an accelerated-simulation build that decide how model blocks run: two counts (A for
    // the accelerated question, A2 for the normal-mode one) and a word (B).
    int getAccelCountA() const noexcept { return mAccelCountA; }
    void setAccelCountA(int value) noexcept { mAccelCountA = value; }
    int getAccelCountA2() const noexcept { return mAccelCountA2; }
    void setAccelCountA2(int value) noexcept { mAccelCountA2 = value; }
    std::uint32_t getAccelWordB() const noexcept { return mAccelWordB; }
    void setAccelWordB(std::uint32_t value) noexcept { mAccelWordB = value; }
    // Whether the compilation records the blocks it replaced, and whether it expands root-level
    // virtual buses across model references.
    bool getRecordsReplacedBlocks() const noexcept { return mRecordsReplacedBlocks; }
    void setRecordsReplacedBlocks(bool on) noexcept { mRecordsReplacedBlocks = on; }
    bool getExpandModelRefRootVirtualBus() const noexcept { return mExpandModelRefRootVirtualBus; }
    void setExpandModelRefRootVirtualBus(bool on) noexcept { mExpandModelRefRootVirtualBus = on; }
    // The model-block change checker of the compilation (made by the model-block library, which
    // hands its deleter along; destroyed with the compiled diagram).
    using MdlRefBlkPrmChkDeleter = void (*)(VnMdlRefBlkPrmChk*) noexcept;
    VnMdlRefBlkPrmChk* getMdlRefBlkPrmChk() const noexcept { return mMdlRefBlkPrmChk.get(); }
    void setMdlRefBlkPrmChk(VnMdlRefBlkPrmChk* checker, MdlRefBlkPrmChkDeleter deleter) noexcept
    {
        mMdlRefBlkPrmChk = MdlRefBlkPrmChkPtr(checker, deleter);
    }
    // The code-target information of the referenced models (made by the model-block library, which
    // hands its deleter along; null until the engine imports a record; destroyed with the compiled
    // diagram).
    using ModelRefXCGTgtInfoDeleter = void (*)(VnModelRefXCGTgtInfo*) noexcept;
    VnModelRefXCGTgtInfo* getModelRefXCGTgtInfo() const noexcept { return mModelRefXCGTgtInfo.get(); }
    void setModelRefXCGTgtInfo(VnModelRefXCGTgtInfo* info, ModelRefXCGTgtInfoDeleter deleter) noexcept
    {
        mModelRefXCGTgtInfo = ModelRefXCGTgtInfoPtr(info, deleter);
    }

    // --- normal-mode referenced models
    // The engine's simulation type of the compilation (0 simulation, 1 model API, 2 linearisation,
    // 3 code generation, 4 external mode, -1 unknown).
    int getSimType() const noexcept { return mSimType; }
    void setSimType(int type) noexcept { mSimType = type; }
    // The normal-mode referenced models of the run, every model before the model that references
    // it (the engine fills and keeps the list; the entries restore their diagrams when they go, so
    // the list must be emptied while those diagrams are open).
    using NormalModeModelList = std::vector<std::shared_ptr<mdlref::ReferencedNormalModeModel>>;
    NormalModeModelList& getNormalModeModels() noexcept { return mNormalModeModels; }
    const NormalModeModelList& getNormalModeModels() const noexcept { return mNormalModeModels; }
    // The entry that prepares the compiled diagram's own diagram for a compile in the style of a
    // referenced model (made by the model-hierarchy library, which hands its deleter along; one at a
    // time: setting one destroys the one held before; destroyed with the compiled diagram).
    using ReferencedNormalModeModelDeleter = void (*)(mdlref::ReferencedNormalModeModel*) noexcept;
    mdlref::ReferencedNormalModeModel* getModelRefStyleCompileModel() const noexcept { return mModelRefStyleCompileModel.get(); }
    void setModelRefStyleCompileModel(mdlref::ReferencedNormalModeModel* model, ReferencedNormalModeModelDeleter deleter) noexcept
    {
        mModelRefStyleCompileModel = ReferencedNormalModeModelPtr(model, deleter);
    }

    // --- exported information and child registration of referenced models
    // The names of the referenced models whose exported information is registered.
    std::set<std::string>& getRegisteredMdlRefInfos() noexcept { return mRegisteredMdlRefInfos; }
    const std::set<std::string>& getRegisteredMdlRefInfos() const noexcept { return mRegisteredMdlRefInfos; }
    // The engine's list of model names that the registration extends at its front.
    std::deque<std::string>& getMdlRefModelNameList() noexcept { return mMdlRefModelNames; }
    const std::deque<std::string>& getMdlRefModelNameList() const noexcept { return mMdlRefModelNames; }
    // The parameter engine's model-information maps of the compilation and the flag kept with them.
    vnMdlInfoMapSet& getMdlInfoMaps() noexcept { return mMdlInfoMaps; }
    const vnMdlInfoMapSet& getMdlInfoMaps() const noexcept { return mMdlInfoMaps; }
    bool getMdlInfoMapsFlag() const noexcept { return mMdlInfoMapsFlag; }
    // The parameter engine's DWork data-type names of referenced models in the compilation
    // (isInMdlrefDWorkSet, addToMdlrefDWorkSet).
    std::set<std::string>& getMdlrefDWorkSet() noexcept { return mMdlrefDWorkSet; }
    const std::set<std::string>& getMdlrefDWorkSet() const noexcept { return mMdlrefDWorkSet; }
    void setMdlInfoMapsFlag(bool on) noexcept { mMdlInfoMapsFlag = on; }
    // Objects that libraries above this one attach under a key (destroyed with the compiled
    // diagram); the caller that set one knows its type. Setting replaces (and destroys) the one held
    // under the key; null: none.
    void* getPluginData(const std::string& key) const noexcept;
    void setPluginData(const std::string& key, std::shared_ptr<void> data);
    // The data dictionaries of referenced models by model name, and the same for the duplicate check
    // (with its flag).
    using DataDictionarySet = std::set<std::string>;
    using SubModelDDSets = std::map<std::u16string, DataDictionarySet>;
    const SubModelDDSets& getSubModelDDSets() const noexcept { return mSubModelDDSets; }
    bool hasSubModelDDSet(const std::u16string& model) const { return mSubModelDDSets.count(model) != 0; }
    void setSubModelDDSet(const std::u16string& model, const DataDictionarySet& dictionaries)
    {
        mSubModelDDSets[model] = dictionaries;
    }
    const SubModelDDSets& getSubModelDDSetsDupCheck() const noexcept { return mSubModelDDSetsDupCheck; }
    bool hasSubModelDDSetDupCheck(const std::u16string& model) const { return mSubModelDDSetsDupCheck.count(model) != 0; }
    void setSubModelDDSetDupCheck(const std::u16string& model, const DataDictionarySet& dictionaries)
    {
        mSubModelDDSetsDupCheck[model] = dictionaries;
    }
    bool getDDDupCheck() const noexcept { return mDDDupCheck; }
    void setDDDupCheck(bool on) noexcept { mDDDupCheck = on; }

    // --- information records of referenced models
    // The record the compilation keeps for a referenced model compiled for the target type (a
    // structure with "interfaceChecksum", "rootPortCompiledSignalObjects" and "modelInterface"); the
    // compiled diagram keeps it. A model the compilation has no record of throws
    // Vantric:General:InternalError naming the model.
    const dxArray_tag* getInfoStructForModel(const std::u16string& model, vnMdlRefTgtType type) const;
    // The engine's storing of that record (the compiled diagram takes the array; null removes it).
    void setInfoStructForModel(const std::u16string& model, vnMdlRefTgtType type, dxArray_tag* record);
    // --- model block pre-compile step and logging formats
    // The compilation's flag word (bit 0x800000: a model block that is or contains variants) and
    // its model-event flag byte (value 4: a model block with model event ports). Bits are only added.
    std::uint32_t getModelBlockFlagWord() const noexcept { return mModelBlockFlagWord; }
    void setModelBlockFlagBits(std::uint32_t mask) noexcept { mModelBlockFlagWord |= mask; }
    std::uint8_t getModelEventFlagByte() const noexcept { return mModelEventFlagByte; }
    void setModelEventFlagBits(std::uint8_t mask) noexcept { mModelEventFlagByte = static_cast<std::uint8_t>(mModelEventFlagByte | mask); }
    // Whether the compilation is configured for code generation alone (no simulation).
    bool configForPureXCG() const noexcept { return mConfigForPureXCG; }
    void setConfigForPureXCG(bool on) noexcept { mConfigForPureXCG = on; }
    // Whether the compilation's simulation type supports dataset logging (the flag is the engine's;
    // true unless the engine says otherwise).
    bool getSimTypeSupportsDatasetLogging(bool flag) const noexcept
    {
        (void)flag;
        return mSimTypeSupportsDatasetLogging;
    }
    void setSimTypeSupportsDatasetLogging(bool on) noexcept { mSimTypeSupportsDatasetLogging = on; }
    // The signal-logging and state-logging save formats of referenced models collected while the
    // diagram compiles as a referenced model, in the order they were added.
    void addToSignalLoggingSaveFormat(int format) { mSignalLoggingSaveFormats.push_back(format); }
    const std::vector<int>& getSignalLoggingSaveFormats() const noexcept { return mSignalLoggingSaveFormats; }
    void addToLoggingSaveFormat(int format) { mLoggingSaveFormats.push_back(format); }
    const std::vector<int>& getLoggingSaveFormats() const noexcept { return mLoggingSaveFormats; }
    // The engine's compile-record flag that the diagram holds a model block referencing an
    // export-function model.
    bool getHasExportFcnModelRef() const noexcept { return mHasExportFcnModelRef; }
    void setHasExportFcnModelRef(bool on) noexcept { mHasExportFcnModelRef = on; }
    // --- simulation-target consistency
    // The compiled solver (tasking) mode: 1 single-tasking, 2 multitasking.
    int getSolverMode() const noexcept { return mSolverMode; }
    void setSolverMode(int mode) noexcept { mSolverMode = mode; }
    // The compiled solver record: the fixed step size and the count of solver data the engine keeps
    // beside it (above 0 when the compiled solver brings its own data).
    double getCompFixedStepSize() const noexcept { return mFixedStepSize; }
    void setCompFixedStepSize(double step) noexcept { mFixedStepSize = step; }
    std::int32_t getCompSolverDataCount() const noexcept { return mSolverDataCount; }
    void setCompSolverDataCount(std::int32_t count) noexcept { mSolverDataCount = count; }
    // --- model block code-generation record and checksums
    // The compilation's code-generation flag byte (the engine's; model blocks read the value 2) and
    // its simulation-state option byte (the engine's; mask 0x18: a simulation state is kept).
    std::uint8_t getXCGFlagByte() const noexcept { return mXCGFlagByte; }
    void setXCGFlagByte(std::uint8_t value) noexcept { mXCGFlagByte = value; }
    std::uint8_t getSimStateOptionByte() const noexcept { return mSimStateOptionByte; }
    void setSimStateOptionByte(std::uint8_t value) noexcept { mSimStateOptionByte = value; }
    // --- task priorities
    // The engine's priority of each compiled task, by task id; a smaller value runs first. A task
    // the engine gave none has no known priority.
    void setTaskPriority(int tid, int priority) { mTaskPriorities[tid] = priority; }
    const std::map<int, int>& getTaskPriorities() const noexcept { return mTaskPriorities; }
    // --- model blocks: post-propagation tasks
    // The non-iterator Assignment blocks of referenced models, with the model block that brings each
    // in, in the order recorded (a diagnostic, null: recorded).
    vnsvDiagnosticImpl* setNonIteratorAssignmentBlock(const VNBlock* modelBlock, const std::string& name);
    const std::vector<std::pair<const VNBlock*, std::string>>& getNonIteratorAssignmentBlocks() const noexcept
    {
        return mNonIterAssignmentBlocks;
    }
    // The compiled block and parameter name behind a run-time parameter key ("prefix.name") of the
    // diagram; the engine fills the table.
    struct RunTimeParamSource {
        VNBlock* block = nullptr;
        std::string paramName;
    };
    void addRunTimeParamSource(const std::string& key, VNBlock* block, const std::string& paramName);
    const RunTimeParamSource* findRunTimeParamSource(const std::string& key) const;
    // The global parameters model blocks registered: name to (parameter, model block). The first
    // block that registers a name owns the entry; a later registration of the name changes nothing
    // (false).
    struct ModelBlockGlobalParam {
        const void* parameter = nullptr;
        const VNBlock* modelBlock = nullptr;
    };
    const ModelBlockGlobalParam* findModelBlockGlobalParam(const std::string& name) const;
    bool addModelBlockGlobalParam(const std::string& name, const void* parameter, const VNBlock* modelBlock);
    // The flag byte model blocks mark (value 4: a model block runs SIL or PIL under a condition that
    // needs checking).
    std::uint8_t getMdlRefPILFlagByte() const noexcept { return mMdlRefPILFlagByte; }
    void setMdlRefPILFlagBits(std::uint8_t mask) noexcept { mMdlRefPILFlagByte = static_cast<std::uint8_t>(mMdlRefPILFlagByte | mask); }
    // The name the compiled diagram gives in messages that compare its base rate (as stored).
    const std::string& getBaseRateName() const noexcept { return mBaseRateName; }
    void setBaseRateName(std::string name) { mBaseRateName = std::move(name); }
    // --- whether a model block's parent generates code
    // Two counters of the compilation and two flags of its code-generation options (the engine's
    // meaning) that, under a referenced-model simulation target, tell a build that generates no
    // code for the model blocks.
    int getXCGCounterA() const noexcept { return mXCGCounterA; }
    void setXCGCounterA(int value) noexcept { mXCGCounterA = value; }
    int getXCGCounterB() const noexcept { return mXCGCounterB; }
    void setXCGCounterB(int value) noexcept { mXCGCounterB = value; }
    bool getXCGOptionFlagA() const noexcept { return mXCGOptionFlagA; }
    void setXCGOptionFlagA(bool on) noexcept { mXCGOptionFlagA = on; }
    bool getXCGOptionFlagB() const noexcept { return mXCGOptionFlagB; }
    void setXCGOptionFlagB(bool on) noexcept { mXCGOptionFlagB = on; }

private:
    VNRootBD* mDiagram;
    VneCompilerDataMem mMem;
    vnDescSysList mSystems;
    std::vector<std::unique_ptr<VneCompilerData>> mData;
    std::vector<double> mHandles; // of the blocks, parallel to mData
    std::vector<std::unique_ptr<bdCompInfo>> mCompInfos;
    std::unordered_map<const vnGraph*, bdCompInfo*> mGraphCompInfos;
    std::unordered_map<const VNBlock*, std::unique_ptr<bdCompInfo*>> mCompInfoSlots;
    std::unordered_map<const VNBlock*, std::unique_ptr<int>> mExecInfoIndices;
    std::uint32_t mBuildFlags = 0;
    std::uint32_t mAttribWord = 0;
    std::uint32_t mBuildFlagsB = 0;
    const VNBlock* mDesignatedSubsystem = nullptr;
    bool mVariantMark = false;
    bool mStandaloneMark = false;
    std::map<std::u16string, bool> mResetEvents;
    std::uint8_t mDataTypeOverrideInUse = 0;
    std::uint8_t mSettingsByte = 0;
    bool mSampleTimesPropagated = false;
    VNExecBD* mExecBD = nullptr;
    int mModeField = 0;
    int mBuildMode = 0;
    bool mSFunctionTarget = false;
    int mSimulationMode = 0;
    vnu::FullBlkPathToTopMdl mFullBlkPathToTopMdl;
    bool mWaiveIRTCompanyRule = false;
    bool mRootIOCheckFlagA = false;
    bool mRootIOCheckFlagB = false;
    std::unique_ptr<vn::fcncall::CompVantricFunctionCatalog> mFunctionCatalog;
    VNBlock* mCovRootBlock = nullptr;
    int mRateRecord = 0;
    double mTStart = 0.0;
    double mTFinal = 10.0;
    bool mVariableStep = false;
    SrcBlkMaxFreqMap mSrcBlkMaxFreq;
    std::vector<CG::Var*> mDWorkCGVars;
    VnPortFcnCallArgsCache* mPreCompPortFcnCallArgsCache = nullptr;
    VnPortFcnCallArgsCache* mCompPortFcnCallArgsCache = nullptr;
    std::vector<VNBlock*> mModelBlocks;
    std::vector<VNBlock*> mSILModelBlocks;
    std::vector<VNBlock*> mPILModelBlocks;
    int mAccelCountA = 0;
    int mAccelCountA2 = 0;
    std::uint32_t mAccelWordB = 0;
    bool mRecordsReplacedBlocks = false;
    bool mExpandModelRefRootVirtualBus = false;
    using MdlRefBlkPrmChkPtr = std::unique_ptr<VnMdlRefBlkPrmChk, MdlRefBlkPrmChkDeleter>;
    MdlRefBlkPrmChkPtr mMdlRefBlkPrmChk{nullptr, nullptr};
    using ModelRefXCGTgtInfoPtr = std::unique_ptr<VnModelRefXCGTgtInfo, ModelRefXCGTgtInfoDeleter>;
    ModelRefXCGTgtInfoPtr mModelRefXCGTgtInfo{nullptr, nullptr};
    // --- model block pre-compile step and logging formats
    std::uint32_t mModelBlockFlagWord = 0;
    std::uint8_t mModelEventFlagByte = 0;
    bool mConfigForPureXCG = false;
    bool mSimTypeSupportsDatasetLogging = true;
    std::vector<int> mSignalLoggingSaveFormats;
    std::vector<int> mLoggingSaveFormats;
    bool mHasExportFcnModelRef = false;
    // --- normal-mode referenced models
    int mSimType = 0;
    NormalModeModelList mNormalModeModels;
    using ReferencedNormalModeModelPtr = std::unique_ptr<mdlref::ReferencedNormalModeModel, ReferencedNormalModeModelDeleter>;
    ReferencedNormalModeModelPtr mModelRefStyleCompileModel{nullptr, nullptr};
    // --- exported information and child registration of referenced models
    std::set<std::string> mRegisteredMdlRefInfos;
    std::deque<std::string> mMdlRefModelNames;
    vnMdlInfoMapSet mMdlInfoMaps;
    bool mMdlInfoMapsFlag = false;
    std::set<std::string> mMdlrefDWorkSet;
    std::map<std::string, std::shared_ptr<void>> mPluginData;
    SubModelDDSets mSubModelDDSets;
    SubModelDDSets mSubModelDDSetsDupCheck;
    bool mDDDupCheck = false;
    // --- model blocks: post-propagation tasks
    std::vector<std::pair<const VNBlock*, std::string>> mNonIterAssignmentBlocks;
    std::map<std::string, RunTimeParamSource> mRunTimeParamSources;
    std::map<std::string, ModelBlockGlobalParam> mModelBlockGlobalParams;
    std::uint8_t mMdlRefPILFlagByte = 0;
    std::string mBaseRateName;
    // --- information records of referenced models
    std::map<std::pair<std::u16string, int>, std::shared_ptr<dxArray_tag>> mModelInfoStructs;
    // --- simulation-target consistency
    int mSolverMode = 1;
    double mFixedStepSize = 0.0;
    std::int32_t mSolverDataCount = 0;
    // --- model block code-generation record and checksums
    std::uint8_t mXCGFlagByte = 0;
    std::uint8_t mSimStateOptionByte = 0;
    // --- task priorities
    std::map<int, int> mTaskPriorities;
    // --- whether a model block's parent generates code
    int mXCGCounterA = 0;
    int mXCGCounterB = 0;
    bool mXCGOptionFlagA = false;
    bool mXCGOptionFlagB = false;
};
