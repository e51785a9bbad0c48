#pragma once
// The compile target of a model block: the parent's view of the referenced model while the diagram
// that holds the block compiles. The concrete target is the engine's, made through the engine
// context; this base holds what every target shares, the queries answered from its own data, and
// the virtual interface the concrete target implements.
//
// Virtual interface, in slot order (each slot is named after the role its callers give it; slots
// that nothing in the system calls are left out unless they have a default, which is kept):
//   1       updateMethodExistsFromTgt
//   2       initializeMethodExistsFromTgt
//   3       startMethodExistsFromTgt
//   4       terminateMethodExistsFromTgt
//   5       systemInitializeMethodExistsFromTgt
//   6       systemResetMethodExistsFromTgt
//   7       enableMethodExistsFromTgt
//   8       disableMethodExistsFromTgt
//   9       getOutputIsConstantInSimulation
//   10      getSimConstantOutputChecksum
//   11      getQuillanAutoEnumInfoMap
//   12      getTaskRateSourceMap
//   14      getParamTestPoints
//   15      setConcreteFlag  (default)
//   16, 17  ~vnMdlRefCompTgt
//   18      getSolverMode
//   19      getSolverType
//   21      getFrameUpgradeDiagnostic
//   22      getStartTime
//   23      getHardwareSettings
//   24      getUseDivisionForNetSlopeComputation
//   27      getConcurrentTaskSupport
//   29      getSolverName
//   30      getFixedStepSize
//   31      getZeroCrossControl
//   32      getSecondSolverType
//   33      getDataDictionarySet
//   34      getDataDictionarySetForDupCheck
//   35      getForceDataDictionaryDupCheck
//   37      checkPrmsPreCompile
//   38      checkPreCompileData
//   39      unusedDefault39  (default)
//   40      checkZCCacheResetFlag
//   41      checkDerivCacheResetFlag
//   42      checkNonContDerivSigs
//   43      writeNonContSigSizeInBytes
//   44      addInlinedVarsFromRefModel
//   46      getPostPropCompiledFlag
//   50      getMarksParentSystems
//   52      needAbsoluteTimeFromTgt
//   54      getNeedsInitPortAbsTimeCheck
//   56      setContainingSystem
//   57      setHandoffValue
//   58      setCompiledRecordValue
//   59      setInputsOutputs  (default)
//   60      isValidTarget
//   62      getNumDWorks
//   63      getNumContStates
//   66      getIsExportFcnDiagram
//   70      getMarksParentCompiledDiagram
//   72      getCompRateInRefMdl  (default)
//   73      getGlobalDSMRateSpecList
//   74      getGlobalDSMRateSpecMap
//   76      getCheckPortGroupFundamentalRates
//   81      getStateOwnerToAccessorsMap
//   84      getSupportsHardwareStateSemantics
//   85      getInputPortPostPropFlag
//   86      checkPostPropagation
//   87      getDWorkDataType
//   88      unusedDefault88  (default)
//   89      getContainsModelRefWithEventPorts
//   90      getModelEventPortInfo
//   91      setupVantricFunctionInfo
//   93      preparePreCompileBlockAttributes
//   94      getSingleRate
//   95      getDisallowConstantSampleTime
//   96      getAllowPortBasedTsInTriggeredSS
//   97      getAllowConstantTsOnPorts
//   98      getContainsBlocksWithInitResetTermSampleTimes
//   99      initSampleTimes
//   100     updateImplicitTaskDependencies
//   101     unusedDefault101  (default)
//   102     getSampleTimeInheritanceRule
//   103     adjustBlockSampleTimes  (default)
//   104     unusedDefault104  (default)
//   105     setAsyncTsOffsets
//   106     isReferencedModelRateGrouped
//   108     getCompiledSignalLabel
//   112     getTestsPILConfiguration
//   113     getPreCompInputPortDims
//   114     getPreCompInputPortDimsMode
//   115     getPreCompInputPortSymbolicDims
//   116     getPreCompInputPortDataType
//   117     getPreCompInputPortComplexity
//   118     getPreCompInputPortUnit
//   119     getPreCompInputPortFrameData
//   120     getPreCompInputPortIndexType
//   121     getHasParallelForEachSubsystem
//   122     setHasParallelForEachSubsystem
//   123     getIsOrContainsVariants
//   124     getSampleTimeConstraintEdges
//   125     recordPreCompInputPortDims
//   126     recordPreCompInputPortSymbolicDims
//   127     recordPreCompInputPortDataType
//   128     recordPreCompInputPortComplexity
//   129     recordPreCompInputPortUnit
//   130     checkInputPortSamplingMode
//   131     checkInputPortDimsMode
//   132     setInputPortAttributeA
//   133     setInputPortAttributeB
//   134     setInputPortCompiledSigHierInfo
//   135     isInportVirtualBus
//   136     getInputPortDataTypeName
//   137     getMaxFreqHz
//   138     getAutoSolverStatusFlags
//   139     getPreCompOutputPortDims
//   140     getPreCompOutputPortDimsMode
//   141     getPreCompOutputPortSymbolicDims
//   142     getPreCompOutputPortDataType
//   143     getPreCompOutputPortComplexity
//   144     getPreCompOutputPortUnit
//   145     getPreCompOutputPortFrameData
//   146     getPreCompOutputPortIndexType
//   147     getPreCompOutputPortFlag
//   148     getPreCompOutputPortICAttributes
//   149     getPreCompOutputPortBlkIOUpdatedInAnotherExecContext
//   151     getOutputPortDrivenByNonCondExecQuillan
//   155     getIsInputPortMessage
//   156     getIsOutputPortMessage
//   157     getHasLocalQueues
//   158     getNumQueues
//   159     getQueueSettings
//   160     setExternalQueueForMessageOutput
//   161     getQueueAtMessageInput
//   162     getMessageSenderAtOutput
//   164     linkMessages
//   165     preConfigureLocalQueues
//   166     getMessagesInterface
//   167     initializeMessageSender
//   168     initializeMessageReceiver
//   169     getUnusedOutputBuffer
//   170     getUnusedInputBuffer
//   171     bindMessageObserver
//   176     recordPreCompOutputPortDims
//   177     recordPreCompOutputPortSymbolicDims
//   178     recordPreCompOutputPortDataType
//   179     recordPreCompOutputPortComplexity
//   180     recordPreCompOutputPortUnit
//   181     checkOutputPortSamplingMode
//   182     checkOutputPortDimsMode
//   183     setOutputPortAttributeA
//   184     setOutputPortAttributeB
//   185     setOutputPortCompiledSigHierInfo
//   186     isOutportVirtualBus
//   187     getOutputPortDataTypeName
//   188     getSignalSizeResetKind
//   189     getDWorkResetCheckTypeForSignalSize
//   190     checkSignalSizeReset
//   191     getFcnCallPortGroups
//   192     getDataPortGroup
//   193     getParameterChangeEventTID
//   194     getEventTID
//   195     getPreCompInputPortRateSpec
//   196     getPreCompOutputPortRateSpec
//   197     getPortGroupSetupValue
//   198     getPortGroupsRequireSameRate
//   199     getPortSampleTimePeriod
//   200     getPortSampleTimeOffset
//   201     getPortIsInInitFcnCallPortGroupFromTgt
//   202     getPortIsInTermFcnCallPortGroupFromTgt
//   203     getPortIsInResetFcnCallPortGroupFromTgt
//   204     getPortIsInNamedResetFcnCallPortGroupFromTgt
//   205     getTargetDataTypeOverrideMode
//   206     getTargetDataTypeOverrideAppliesTo
//   207     getOutputPortKind
//   211     unusedDefault211  (default)
//   212     unusedDefault212  (default)
//   217     unusedDefault217  (default)
//   218     setupAfterCreation
//   219     getInputPortIsNotDerivPort
//   221     getOutputPortIsFedByBlockWithModesNoZCs
//   222     unusedDefault222  (default)
//   230     getSolverNameCheckFlag
//   231     getIsMultiRate
//   232     getPostPropBlockBitA
//   233     getPostPropBlockBitB
//   234     getMassMatrixMethodExists
//   235     getPostPropBlockBitD
//   236     getMassMatrixType
//   237     getMassMatrixNzMax
//   238     getHandoffValue
//   239     updateBlockPostRTPTransform  (default)
//   240     destroyDataForExecution
//   246     getHiddenSFcnUserData
//   247     relinkSimStructDlgParam
//   248     getSimStructDlgParam
//   249     getSimStructNumDlgParams
//   250     loadSimStructDlgParams
//   251     getSignalLoggingSaveFormat
//   252     getLoggingSaveFormat
//   253     getHasSignalLogging
//   254     getCompiledBlockValue  (default)
//   255     getInlineParameters
//   258     checkForConsistentIOFromTgt
//   259     setupPortCodeProperties
//   260     getStorageClassIdForPort
//   261     getStorageTypeQualifierForPort
//   262     getPortResolvesToSignalObject
//   263     addTgtPartToSimStateChecksum

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class MdlRefInputPortXCGProperties;
class MdlRefOutputPortXCGProperties;
class ModelRefBlock;
class VNBlock;
class VNCompBD;
class VNRootBD;
class VnDims;
class VnGlobalWS;
class VnVarList;
class VnSigHierInfo;
class bdCompInfo;
class vnMdlRefCompPrmIntf;
class vnsvDiagnosticImpl;
class VnModelRefXCGTgtInfo;
struct ModelEventPortInfo;
struct ModelRefMdlInfoSet;
namespace mdlref {
class ModelHierarchyChecks;
}
struct dxArray_tag;
struct vnChecksumInfoRec;
struct vnSimBlock_tag;

class VN_EXPORT vnMdlRefCompTgt {
public:
    using SampleTimeHandle = VNBlock::SampleTimeHandle;
    using RateSpec = vnexec::execspec::rate::RateSpec;
    using ConstantOutputChecksum = std::shared_ptr<const std::array<std::uint32_t, 4>>;
    using AutoEnumInfoMap = std::map<std::u16string, std::u16string>;
    using TaskRateSourceMap = std::multimap<std::int32_t, std::int32_t>;
    using HardwareSettings = std::array<std::int32_t, 17>;
    using DataDictionarySet = std::set<std::string>;
    using CompRate = std::pair<std::int32_t, std::int32_t>;
    using GlobalDSMRateList = std::vector<std::pair<std::string, RateSpec>>;
    using GlobalDSMRateMap = std::unordered_map<std::string, std::vector<RateSpec>>;
    // Full path of a state owner of the referenced model to the full paths of its accessors.
    using StateOwnerToAccessorsMap = std::map<std::u16string, std::set<std::u16string>>;
    using SampleTimeConstraintEdges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    using FcnCallPortGroups = std::vector<PortGroupedBlock::FcnCallPortGroup>;
    using DataPortGroup = PortGroupedBlock::DataPortGroup;
    using PortGroupsRequireSameRate = PortGroupedBlock::PortGroupsRequireSameRate;
    // The parameter test points of the referenced model: their names and whether it has grouped
    // arguments.
    struct ParamTestPoints {
        std::set<std::string> testPointNames;
        bool hasGroupedArguments = false;
    };

    // ---- creation and lifetime
    // The concrete target for the block and its root diagram, made by the engine context and owned
    // by the caller. What the engine throws passes through; an engine that makes none is an
    // internal error.
    static std::unique_ptr<vnMdlRefCompTgt> createCompTgt(ModelRefBlock* block, VNRootBD* root);

    vnMdlRefCompTgt(ModelRefBlock* block, VNRootBD* root);
    vnMdlRefCompTgt(const vnMdlRefCompTgt&) = delete;
    vnMdlRefCompTgt& operator=(const vnMdlRefCompTgt&) = delete;

    // ---- accessors
    vnMdlRefCompPrmIntf* getPrmIntf() const noexcept { return prmIntf; }
    void setNumDlgParamsAdded(int count) noexcept { numDlgParamsAdded = count; }
    int getNumDlgParamsAdded() const noexcept { return numDlgParamsAdded; }
    // Keeps the pointer, no copy.
    void setNonIterAssignmentBlock(const char* name) noexcept { nonIterAssignmentBlock = name; }
    const char* getNonIterAssignmentBlock() const noexcept { return nonIterAssignmentBlock; }
    void setOptimizeInitCodeFlag(bool on) noexcept { optimizeInitCode = on; }
    bool getOptimizeInitCodeFlag() const noexcept { return optimizeInitCode; }
    void setRemoveDisableFuncFlag(bool on) noexcept { removeDisableFunc = on; }
    bool getRemoveDisableFuncFlag() const noexcept { return removeDisableFunc; }
    void setRemoveResetFuncFlag(bool on) noexcept { removeResetFunc = on; }
    bool getRemoveResetFuncFlag() const noexcept { return removeResetFunc; }
    void setFundamentalRateSpec(const RateSpec& rate) noexcept { fundamentalRateSpec = rate; }
    const RateSpec& getFundamentalRateSpec() const noexcept { return fundamentalRateSpec; }
    void setWritesToGlobalDataStoresFlag(bool on) noexcept { writesToGlobalDataStores = on; }
    bool getWritesToGlobalDataStoresFlag() const noexcept { return writesToGlobalDataStores; }
    void setIsSingleInstanceFlag(bool on) noexcept { isSingleInstance = on; }
    bool getIsSingleInstanceFlag() const noexcept { return isSingleInstance; }
    void setNeedStrictExpFcnMdlSchedulingCheckFlag(bool on) noexcept { needStrictExpFcnMdlSchedulingCheck = on; }
    bool getNeedStrictExpFcnMdlSchedulingCheckFlag() const noexcept { return needStrictExpFcnMdlSchedulingCheck; }
    ModelRefBlock* getModelRefBlk() const noexcept { return modelRefBlk; }
    VNRootBD* getBlockDiagram() const noexcept { return blockDiagram; }
    const char* getMdlrefDWorkTypeName() const noexcept { return mdlrefDWorkTypeName; }
    bool getConcreteFlag() const noexcept { return concreteFlag; }
    std::int32_t getCppEncapDWorkIdx() const noexcept { return cppEncapDWorkIdx; }
    bool getUseOperatorNewForRegistration() const noexcept { return useOperatorNewForRegistration; }
    const std::map<std::int32_t, std::int32_t>& getChildTidToParentTidMap() const noexcept
    {
        return childTidToParentTidMap;
    }
    void setExemptFromFixedStepCheck(bool on) noexcept { exemptFromFixedStepCheck = on; }
    bool getExemptFromFixedStepCheck() const noexcept { return exemptFromFixedStepCheck; }
    // Appends copies of both names.
    void addStructAndBusTypePair(const char* structTypeName, const char* busTypeName);
    // The bus type name of the first pair with the struct name (exact comparison), else null; valid
    // while the pair exists.
    const char* getBusForStructTypeName(const char* structTypeName) const;
    const std::vector<std::pair<std::string, std::string>>& getStructAndBusTypePairs() const noexcept
    {
        return structAndBusTypePairs;
    }

    // The `RateSpec` values stored for the global data store in the concrete target's map (the caller
    // checks that the name is there; a missing one is an internal error).
    const std::vector<RateSpec>& getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(const std::string& name) const;

    // ---- code-generation queries, I/O set-up, exported information and child registration
    // While the parent generates code (isParentGeneratingCode) the queries answer from the code the
    // referenced model was generated with: the code-target information of the parent's compiled
    // diagram, whose queries throw a diagnostic naming a model it never imported. Otherwise the
    // concrete target answers.
    bool updateMethodExists() const;
    bool initializeMethodExists() const;
    bool systemInitializeMethodExists() const;
    bool systemResetMethodExists() const;
    bool enableMethodExists() const;
    bool disableMethodExists() const;
    bool constSystemInitializeMethodExists() const;
    bool constInitializeMethodExists() const { return initializeMethodExistsFromTgt(); }
    bool constStartMethodExists() const { return startMethodExistsFromTgt(); }
    bool startMethodExists() const { return startMethodExistsFromTgt(); }
    bool terminateMethodExists() const { return terminateMethodExistsFromTgt(); }
    int getTargetLang() const;
    bool isCPPClassGenMode() const;
    std::string getModelRefClassName() const;
    std::shared_ptr<std::vector<std::string>> getTunableParams() const;
    bool isModelBlockUsingProtoOrCppEncap() const;
    bool isModelRefCanonicalInputNeededByCAPI() const;
    std::string getVNFcnPrototype(const std::string& name, bool& first, bool& second) const;
    std::string getModelRefRTMTypeName() const;
    std::string getVNFcnImplementationName(const std::string& name) const;
    bool isModelScopedVNFcnMultiInstance(const std::string& name) const;
    int getXCGStorageClassForPort(int port, int io) const;
    std::string getXCGStorageTypeQualifierForPort(int port, int io) const;
    bool getResolvedToSignalObjectForPort(int port, int io) const;
    bool getPortIsInInitFcnCallPortGroup(int port, int io) const;
    bool getPortIsInTermFcnCallPortGroup(int port, int io) const;
    bool getPortIsInResetFcnCallPortGroup(int port, int io) const;
    bool getPortIsInResetFcnCallPortGroup(int port, int io, const std::u16string& resetName) const;
    vnsvDiagnosticImpl* checkForConsistentIO();
    // Sets the block's compiled need-absolute-time flag, and its two-bit time-usage field to 2 when
    // the referenced model needs absolute time.
    void setNeedAbsoluteTime();
    // Gives the block's compiled ports the code properties of the referenced model's ports: the
    // ports object's input and output counts, each port within the block's own (a larger count, a
    // block without a ports object, or fewer property records than ports throws an internal error).
    void configureModelBlockIOSettings();
    // Throws when the generated code has a constant output whose simulation checksum differs, or
    // that simulation does not treat as constant.
    void checkXCGConstantValueOutputChecksums();
    // When a reusable subsystem above the block holds the referenced model's C++ object, registers
    // the object's type and adds its work vector to the subsystem that directly holds the block.
    vnsvDiagnosticImpl* setupSubsysDWorkForCPPEncap();
    vnsvDiagnosticImpl* regMdlrefDWorkDType(int* dTypeId);
    // Rebuilds childTidToParentTidMap from the block's function-call port groups, its initialize
    // event port, the referenced model's rate sources and the block's model-wide event rates.
    void createChildTidToParentTidMapForExpFcnTgt();
    // Adds the concrete target's part of the simulation-state checksum (virtual 263) when the root
    // diagram's compiled data keeps a simulation state (option bits 0x18); nothing otherwise.
    void addToSimStateChecksum(vnChecksumInfoRec* record);
    vnsvDiagnosticImpl* setupGlobalParamsAndVarsFromBinfo();
    vnsvDiagnosticImpl* addInlinedVarToList(const std::string& name, VNRootBD* root, VnVarList* list) const;
    // Registers in the parent what the referenced models export (their identifiers, DWork data-type
    // names and global data stores); the set's model name, and its entries unless the parent's build
    // information supplies them. Null, or the diagnostic that stopped it.
    vnsvDiagnosticImpl* regExportedMdlInfo(const ModelRefMdlInfoSet& set);
    // Merges the child's model hierarchy into the parent's, records the child's data dictionaries and
    // checks the dictionary associations of parent and child. Null, or the diagnostic.
    vnsvDiagnosticImpl* checkAndRegChildModel(const mdlref::ModelHierarchyChecks& childChecks);
    void populateParentModelDictionarySet(VNCompBD* compiled);
    void populateParentModelDictionarySetDupCheck(VNCompBD* compiled);
    vnsvDiagnosticImpl* checkDataDictionaryAssociation() const;

    // ---- the virtual interface
    // 1: the referenced model has an update method
    virtual bool updateMethodExistsFromTgt() const = 0;

    // 2: ... an initialize method
    virtual bool initializeMethodExistsFromTgt() const = 0;

    // 3: ... a start method
    virtual bool startMethodExistsFromTgt() const = 0;

    // 4: ... a terminate method
    virtual bool terminateMethodExistsFromTgt() const = 0;

    // 5: ... a system-initialize method
    virtual bool systemInitializeMethodExistsFromTgt() const = 0;

    // 6: ... a system-reset method
    virtual bool systemResetMethodExistsFromTgt() const = 0;

    // 7: ... an enable method
    virtual bool enableMethodExistsFromTgt() const = 0;

    // 8: ... a disable method
    virtual bool disableMethodExistsFromTgt() const = 0;

    // 9: the output is a constant in simulation
    virtual bool getOutputIsConstantInSimulation(int port) const = 0;

    // 10: the simulation checksum of a constant output (null: none)
    virtual ConstantOutputChecksum getSimConstantOutputChecksum(int port) const = 0;

    // 11: the automatic enumeration map of the referenced model's charts
    virtual const AutoEnumInfoMap& getQuillanAutoEnumInfoMap() const = 0;

    // 12: task of the referenced model to the tasks whose rates it takes
    virtual const TaskRateSourceMap& getTaskRateSourceMap() const = 0;

    // 14: the parameter test points of the referenced model
    virtual const ParamTestPoints& getParamTestPoints() const = 0;

    // 15: default: stores the flag (no caller)
    virtual void setConcreteFlag(bool on) { concreteFlag = on; }

    // 16, 17: the destructor and the deleting destructor (the model block deletes the target
    // through them).
    virtual ~vnMdlRefCompTgt();

    // 18: solver (tasking) mode: 1 single-tasking, 2 multitasking
    virtual int getSolverMode() const = 0;

    // 19: solver type: 1 variable-step, 2 fixed-step
    virtual int getSolverType() const = 0;

    // 21: frame upgrade diagnostic setting
    virtual int getFrameUpgradeDiagnostic() const = 0;

    // 22: start time
    virtual double getStartTime() const = 0;

    // 23: the hardware record of 17 integers
    virtual HardwareSettings getHardwareSettings() const = 0;

    // 24: the value of "UseDivisionForNetSlopeComputation" (0 off, 2 on, 1 for reciprocals of
    // integers only)
    virtual int getUseDivisionForNetSlopeComputation() const = 0;

    // 27: concurrent-task support
    virtual bool getConcurrentTaskSupport() const = 0;

    // 29: solver name
    virtual std::string getSolverName() const = 0;

    // 30: fixed step size
    virtual double getFixedStepSize() const = 0;

    // 31: zero-crossing control value
    virtual int getZeroCrossControl() const = 0;

    // 32: the second solver-type value
    virtual int getSecondSolverType() const = 0;

    // 33: the referenced model's set of data dictionaries
    virtual const DataDictionarySet& getDataDictionarySet() const = 0;

    // 34: the set for the duplicate check
    virtual const DataDictionarySet& getDataDictionarySetForDupCheck() const = 0;

    // 35: the duplicate check is forced
    virtual bool getForceDataDictionaryDupCheck() const = 0;

    // 37: pre-compile check while the block caches its dialog parameters
    virtual vnsvDiagnosticImpl* checkPrmsPreCompile() = 0;

    // 38: pre-compile check of the block's pre-compile data
    virtual vnsvDiagnosticImpl* checkPreCompileData() = 0;

    // 39: default: 0 (no caller)
    virtual int unusedDefault39() const { return 0; }

    // 40: zero-crossing cache reset check
    virtual bool checkZCCacheResetFlag() const = 0;

    // 41: derivative cache reset check
    virtual bool checkDerivCacheResetFlag() const = 0;

    // 42: non-continuous derivative signals of an input
    virtual bool checkNonContDerivSigs(int port) const = 0;

    // 43: writes the size in bytes of the port's non-continuous signals
    virtual void writeNonContSigSizeInBytes(int port, std::ostream& out) const = 0;

    // 44: adds the referenced model's inlined variables of the workspace to the list
    virtual vnsvDiagnosticImpl* addInlinedVarsFromRefModel(VnGlobalWS* workspace, VnVarList& list) const = 0;

    // 46: post-propagation: a bool stored in the block's compiled flags
    virtual bool getPostPropCompiledFlag() const = 0;

    // 50: post-propagation: given the engine's value for the block, true marks every non-virtual
    // parent subsystem and the root system
    virtual bool getMarksParentSystems(int engineValue) const = 0;

    // 52: the referenced model needs absolute time
    virtual bool needAbsoluteTimeFromTgt() const = 0;

    // 54: post-propagation: leads, with absolute-time use, to the initialize-port check
    virtual bool getNeedsInitPortAbsTimeCheck() const = 0;

    // 56: post-propagation: a value combined with the parent graph
    // (the compiled information of the system that holds the block)
    virtual void setContainingSystem(const bdCompInfo* system) = 0;

    // 57: post-propagation: takes the value of getHandoffValue
    virtual void setHandoffValue(int value) = 0;

    // 58: post-propagation: a second value combined with the parent graph
    // (the integer the block's compiled record keeps for the target)
    virtual void setCompiledRecordValue(int value) = 0;

    // 59: default: nothing; sets the inputs and outputs of a simulation block
    virtual void setInputsOutputs(vnSimBlock_tag* simBlock) { (void)simBlock; }

    // 60: the referenced model is a valid target
    virtual bool isValidTarget() const = 0;

    // 62: number of DWorks of the block
    virtual int getNumDWorks() const = 0;

    // 63: number of continuous states
    virtual int getNumContStates() const = 0;

    // 66: the referenced model is an export-function model
    virtual bool getIsExportFcnDiagram() const = 0;

    // 70: a second bool that, like getIsExportFcnDiagram, marks the parent's compiled diagram
    virtual bool getMarksParentCompiledDiagram() const = 0;

    // 72: default: an empty value; the referenced model's rate matching a parent rate
    virtual CompRate getCompRateInRefMdl(const SampleTimeHandle& parentRate) const
    {
        (void)parentRate;
        return CompRate{};
    }

    // 73: `RateSpec` values of global data stores accessed by descendant export-function models
    virtual const GlobalDSMRateList& getGlobalDSMRateSpecList() const = 0;

    // 74: the same by data-store name
    virtual const GlobalDSMRateMap& getGlobalDSMRateSpecMap() const = 0;

    // 76: post-propagation: asked before the fundamental-rate checks of the port groups
    virtual bool getCheckPortGroupFundamentalRates() const = 0;

    // 81: state owners of the referenced model to their accessors
    virtual const StateOwnerToAccessorsMap& getStateOwnerToAccessorsMap() const = 0;

    // 84: the referenced model supports the hardware state semantics
    virtual bool getSupportsHardwareStateSemantics() const = 0;

    // 85: post-propagation: a bool stored in the input port's flags
    virtual bool getInputPortPostPropFlag(int port) const = 0;

    // 86: post-propagation check
    virtual vnsvDiagnosticImpl* checkPostPropagation() = 0;

    // 87: the single DWork's data type (output preset to -10)
    virtual vnsvDiagnosticImpl* getDWorkDataType(int* dTypeId) const = 0;

    // 88: default: 0 (no caller)
    virtual int unusedDefault88() const { return 0; }

    // 89: contains model references with event ports
    virtual bool getContainsModelRefWithEventPorts() const = 0;

    // 90: model event-port information
    virtual const ModelEventPortInfo& getModelEventPortInfo() const = 0;

    // 91: set-up of the referenced model's functions
    virtual vnsvDiagnosticImpl* setupVantricFunctionInfo() = 0;

    // 93: preparation of the pre-compile block attributes
    virtual void preparePreCompileBlockAttributes() = 0;

    // 94: single rate
    virtual bool getSingleRate() const = 0;

    // 95: disallow constant sample time
    virtual bool getDisallowConstantSampleTime() const = 0;

    // 96: allow port-based sample times in triggered subsystems
    virtual bool getAllowPortBasedTsInTriggeredSS() const = 0;

    // 97: allow constant sample times on ports
    virtual bool getAllowConstantTsOnPorts() const = 0;

    // 98: contains blocks with initialize, reset or terminate sample times
    virtual bool getContainsBlocksWithInitResetTermSampleTimes() const = 0;

    // 99: sample-time initialisation (the result is not read)
    virtual vnsvDiagnosticImpl* initSampleTimes() = 0;

    // 100: implicit task dependencies
    virtual vnsvDiagnosticImpl* updateImplicitTaskDependencies() = 0;

    // 101: default: nothing (no caller)
    virtual void unusedDefault101() {}

    // 102: sample-time inheritance rule; 2: port rates depend on each other through getSampleTimeConstraintEdges
    virtual int getSampleTimeInheritanceRule() const = 0;

    // 103: default: none; when the block adjusts its sample times
    virtual vnsvDiagnosticImpl* adjustBlockSampleTimes(const SampleTimeHandle& oldRate, const SampleTimeHandle& newRate)
    {
        (void)oldRate;
        (void)newRate;
        return nullptr;
    }

    // 104: default: 0 (no caller)
    virtual int unusedDefault104() const { return 0; }

    // 105: asynchronous sample-time offsets
    virtual void setAsyncTsOffsets() = 0;

    // 106: the referenced model is rate grouped
    virtual bool isReferencedModelRateGrouped() const = 0;

    // 108: compiled signal label of an input (io 0) or output (io 1)
    virtual std::u16string getCompiledSignalLabel(int port, int io) const = 0;

    // 112: the processor-in-the-loop configuration test (false: the check passes)
    virtual bool getTestsPILConfiguration() const = 0;

    // 113: pre-compile input: dimensions
    virtual VnDims getPreCompInputPortDims(int port) const = 0;

    // 114: pre-compile input: dimensions mode
    virtual int getPreCompInputPortDimsMode(int port) const = 0;

    // 115: pre-compile input: symbolic dimensions id
    virtual int getPreCompInputPortSymbolicDims(int port) const = 0;

    // 116: pre-compile input: data type (output preset to -10)
    virtual vnsvDiagnosticImpl* getPreCompInputPortDataType(int port, int* dTypeId) const = 0;

    // 117: pre-compile input: complexity
    virtual int getPreCompInputPortComplexity(int port) const = 0;

    // 118: pre-compile input: unit (the unit id)
    virtual int getPreCompInputPortUnit(int port) const = 0;

    // 119: pre-compile input: frame data
    virtual int getPreCompInputPortFrameData(int port) const = 0;

    // 120: pre-compile input: index type
    virtual int getPreCompInputPortIndexType(int port) const = 0;

    // 121: has a parallel for-each subsystem
    virtual bool getHasParallelForEachSubsystem() const = 0;

    // 122: sets it
    virtual void setHasParallelForEachSubsystem(bool on) = 0;

    // 123: is or contains variants
    virtual bool getIsOrContainsVariants(bool flag) const = 0;

    // 124: edges of the sample-time constraint map
    virtual const SampleTimeConstraintEdges& getSampleTimeConstraintEdges() const = 0;

    // 125: records the pre-compile input dimensions the block set
    virtual void recordPreCompInputPortDims(int port, const VnDims& dims) = 0;

    // 126: ... symbolic dimensions
    virtual void recordPreCompInputPortSymbolicDims(int port, int symbolicDims) = 0;

    // 127: ... data type
    virtual void recordPreCompInputPortDataType(int port, int dTypeId) = 0;

    // 128: ... complexity
    virtual void recordPreCompInputPortComplexity(int port, int complexity) = 0;

    // 129: ... unit
    virtual void recordPreCompInputPortUnit(int port, int unit) = 0;

    // 130: after propagation: checks the input's compiled sampling mode
    virtual vnsvDiagnosticImpl* checkInputPortSamplingMode(int port, int samplingMode) = 0;

    // 131: ... its compiled dimensions mode
    virtual vnsvDiagnosticImpl* checkInputPortDimsMode(int port, int dimsMode) = 0;

    // 132: ... takes its first two-bit compiled attribute (the bus kind); answers what 133 is given
    virtual int setInputPortAttributeA(int attribute, int port) = 0;

    // 133: ... takes its second two-bit compiled attribute (the message mode) with the answer of 132
    virtual void setInputPortAttributeB(int attribute, int port, int answerA) = 0;

    // 134: ... takes its compiled signal-hierarchy information (null: none)
    virtual void setInputPortCompiledSigHierInfo(int port, const VnSigHierInfo* info) = 0;

    // 135: the input is a virtual bus
    virtual bool isInportVirtualBus(int port) const = 0;

    // 136: data-type name of an input
    virtual void getInputPortDataTypeName(int port, std::u16string& name) const = 0;

    // 137: maximum frequency in hertz
    virtual double getMaxFreqHz() const = 0;

    // 138: automatic-solver status flags
    virtual int getAutoSolverStatusFlags() const = 0;

    // 139: pre-compile output: dimensions
    virtual VnDims getPreCompOutputPortDims(int port) const = 0;

    // 140: pre-compile output: dimensions mode
    virtual int getPreCompOutputPortDimsMode(int port) const = 0;

    // 141: pre-compile output: symbolic dimensions id
    virtual int getPreCompOutputPortSymbolicDims(int port) const = 0;

    // 142: pre-compile output: data type (output preset to -10)
    virtual vnsvDiagnosticImpl* getPreCompOutputPortDataType(int port, int* dTypeId) const = 0;

    // 143: pre-compile output: complexity
    virtual int getPreCompOutputPortComplexity(int port) const = 0;

    // 144: pre-compile output: unit (the unit id)
    virtual int getPreCompOutputPortUnit(int port) const = 0;

    // 145: pre-compile output: frame data
    virtual int getPreCompOutputPortFrameData(int port) const = 0;

    // 146: pre-compile output: index type
    virtual int getPreCompOutputPortIndexType(int port) const = 0;

    // 147: pre-compile output: a bool stored in the port's flags
    virtual bool getPreCompOutputPortFlag(int port) const = 0;

    // 148: pre-compile output: initial-condition attributes
    virtual int getPreCompOutputPortICAttributes(int port) const = 0;

    // 149: the output's block I/O is updated in another execution context
    virtual bool getPreCompOutputPortBlkIOUpdatedInAnotherExecContext(int port) const = 0;

    // 151: the output is driven by a chart that is not conditionally executed
    virtual bool getOutputPortDrivenByNonCondExecQuillan(int port) const = 0;

    // 155: messages: the input is a message port
    virtual bool getIsInputPortMessage(int port) const = 0;

    // 156: the output is a message port
    virtual bool getIsOutputPortMessage(int port) const = 0;

    // 157: has local queues
    virtual bool getHasLocalQueues() const = 0;

    // 158: number of queues
    virtual int getNumQueues() const = 0;

    // 159: a queue's settings
    virtual const void* getQueueSettings(int queue) const = 0;

    // 160: sets an external queue for a message output
    virtual void setExternalQueueForMessageOutput(int port, void* queue) = 0;

    // 161: the queue at a message input
    virtual void* getQueueAtMessageInput(int port) const = 0;

    // 162: the message sender at an output
    virtual void* getMessageSenderAtOutput(int port) const = 0;

    // 164: links the messages through the message manager
    virtual vnsvDiagnosticImpl* linkMessages(void* manager) = 0;

    // 165: pre-configures the local queues
    virtual void preConfigureLocalQueues() = 0;

    // 166: the messages interface
    virtual void* getMessagesInterface() const = 0;

    // 167: initialises a message sender
    virtual void initializeMessageSender(int port, void* sender) = 0;

    // 168: initialises a message receiver
    virtual void initializeMessageReceiver(int port, void* receiver) = 0;

    // 169: unused output buffer
    virtual void* getUnusedOutputBuffer(int port) const = 0;

    // 170: unused input buffer
    virtual void* getUnusedInputBuffer(int port) const = 0;

    // 171: binds a message observer
    virtual void bindMessageObserver(int port, void* observer) = 0;

    // 176: records the pre-compile output dimensions
    virtual void recordPreCompOutputPortDims(int port, const VnDims& dims) = 0;

    // 177: ... symbolic dimensions
    virtual void recordPreCompOutputPortSymbolicDims(int port, int symbolicDims) = 0;

    // 178: ... data type
    virtual void recordPreCompOutputPortDataType(int port, int dTypeId) = 0;

    // 179: ... complexity
    virtual void recordPreCompOutputPortComplexity(int port, int complexity) = 0;

    // 180: ... unit
    virtual void recordPreCompOutputPortUnit(int port, int unit) = 0;

    // 181: after propagation: checks the output's compiled sampling mode
    virtual vnsvDiagnosticImpl* checkOutputPortSamplingMode(int port, int samplingMode) = 0;

    // 182: ... its compiled dimensions mode
    virtual vnsvDiagnosticImpl* checkOutputPortDimsMode(int port, int dimsMode) = 0;

    // 183: ... takes its first two-bit compiled attribute; answers what 184 is given
    virtual int setOutputPortAttributeA(int attribute, int port) = 0;

    // 184: ... takes its second two-bit compiled attribute with the answer of 183
    virtual void setOutputPortAttributeB(int attribute, int port, int answerA) = 0;

    // 185: ... takes its compiled signal-hierarchy information (null: none)
    virtual void setOutputPortCompiledSigHierInfo(int port, const VnSigHierInfo* info) = 0;

    // 186: the output is a virtual bus
    virtual bool isOutportVirtualBus(int port) const = 0;

    // 187: data-type name of an output
    virtual void getOutputPortDataTypeName(int port, std::u16string& name) const = 0;

    // 188: signal-size reset kind (1: checkSignalSizeReset runs)
    virtual int getSignalSizeResetKind() const = 0;

    // 189: the DWork reset-check type for signal size
    virtual int getDWorkResetCheckTypeForSignalSize() const = 0;

    // 190: the signal-size reset check
    virtual vnsvDiagnosticImpl* checkSignalSizeReset() = 0;

    // 191: the function-call port groups of the referenced model
    virtual const FcnCallPortGroups& getFcnCallPortGroups() const = 0;

    // 192: its data port group
    virtual const DataPortGroup& getDataPortGroup() const = 0;

    // 193: task of the parameter-change event
    virtual int getParameterChangeEventTID() const = 0;

    // 194: task of an event (7 "Init", 8 "Term", 9 and 10 a reset name); -1: none
    virtual int getEventTID(int kind, const std::u16string& name) const = 0;

    // 195: pre-compile `RateSpec` of an input
    virtual vnexec::execspec::rate::RateSpec getPreCompInputPortRateSpec(int port) const = 0;

    // 196: ... of an output
    virtual vnexec::execspec::rate::RateSpec getPreCompOutputPortRateSpec(int port) const = 0;

    // 197: the integer of the port-group set-up the block keeps with its groups
    virtual int getPortGroupSetupValue() const = 0;

    // 198: the three tables of port groups that require the same rate
    virtual const PortGroupsRequireSameRate& getPortGroupsRequireSameRate() const = 0;

    // 199: period of a port's sample time (io 0 input, 1 output)
    virtual double getPortSampleTimePeriod(int port, int io) const = 0;

    // 200: offset of it
    virtual double getPortSampleTimeOffset(int port, int io) const = 0;

    // 201: the port is in the initialize function-call port group
    virtual bool getPortIsInInitFcnCallPortGroupFromTgt(int port, int io) const = 0;

    // 202: ... the terminate group
    virtual bool getPortIsInTermFcnCallPortGroupFromTgt(int port, int io) const = 0;

    // 203: ... any reset group
    virtual bool getPortIsInResetFcnCallPortGroupFromTgt(int port, int io) const = 0;

    // 204: ... the named reset group
    virtual bool getPortIsInNamedResetFcnCallPortGroupFromTgt(int port, int io, const std::u16string& resetName) const = 0;

    // 205: data-type override mode
    virtual int getTargetDataTypeOverrideMode() const = 0;

    // 206: what it applies to
    virtual int getTargetDataTypeOverrideAppliesTo() const = 0;

    // 207: two-bit kind of an output
    virtual int getOutputPortKind(int port) const = 0;

    // 211: default: nothing (no caller)
    virtual void unusedDefault211() {}

    // 212: default: nothing (no caller)
    virtual void unusedDefault212() {}

    // 217: default: nothing (no caller)
    virtual void unusedDefault217() {}

    // 218: the first set-up step after creation
    virtual vnsvDiagnosticImpl* setupAfterCreation() = 0;

    // 219: the input is not a derivative port
    virtual bool getInputPortIsNotDerivPort(int port) const = 0;

    // 221: the output is fed by a block with modes and no zero crossings
    virtual bool getOutputPortIsFedByBlockWithModesNoZCs(int port) const = 0;

    // 222: default: 0 (no caller)
    virtual int unusedDefault222() const { return 0; }

    // 230: solver-name check flag
    virtual bool getSolverNameCheckFlag() const = 0;

    // 231: the referenced model is multi-rate
    virtual bool getIsMultiRate() const = 0;

    // 232: post-propagation block bits
    virtual bool getPostPropBlockBitA() const = 0;

    // 233
    virtual bool getPostPropBlockBitB() const = 0;

    // 234: a third bit; also whether a mass-matrix method exists
    virtual bool getMassMatrixMethodExists() const = 0;

    // 235: a fourth bit
    virtual bool getPostPropBlockBitD() const = 0;

    // 236: mass matrix type
    virtual int getMassMatrixType() const = 0;

    // 237: mass matrix non-zero maximum
    virtual int getMassMatrixNzMax() const = 0;

    // 238: the value handed to setHandoffValue
    virtual int getHandoffValue() const = 0;

    // 239: default: none; update after the run-time parameter transform
    virtual vnsvDiagnosticImpl* updateBlockPostRTPTransform() { return nullptr; }

    // 240: destroys the data for execution
    virtual void destroyDataForExecution() = 0;

    // 246: hidden user data of the simulation structure
    virtual void* getHiddenSFcnUserData() const = 0;

    // 247: relinks a dialog parameter of it to new data
    virtual vnsvDiagnosticImpl* relinkSimStructDlgParam(const void* data, int index) = 0;

    // 248: a dialog parameter of it
    virtual const dxArray_tag* getSimStructDlgParam(int index) const = 0;

    // 249: the number of them
    virtual int getSimStructNumDlgParams() const = 0;

    // 250: loads them
    virtual vnsvDiagnosticImpl* loadSimStructDlgParams() = 0;

    // 251: the referenced model's signal-logging save format (1 legacy time series, 2 dataset)
    virtual int getSignalLoggingSaveFormat() const = 0;

    // 252: its state-logging save format (2 dataset, 3 a format that never matches)
    virtual int getLoggingSaveFormat() const = 0;

    // 253: has signal logging
    virtual bool getHasSignalLogging() const = 0;

    // 254: default: 0; an integer stored in the compiled block
    virtual int getCompiledBlockValue() const { return 0; }

    // 255: the inline-parameters setting
    virtual bool getInlineParameters() const = 0;

    // 258: the consistent-I/O check
    virtual vnsvDiagnosticImpl* checkForConsistentIOFromTgt() = 0;

    // 259: code properties of every port when the parent does not generate code: one record per
    // input and per output in port order. The target answers the lists it holds, not copies, so
    // the views stay valid until it is asked again or destroyed.
    struct PortCodePropertyLists {
        std::span<const MdlRefInputPortXCGProperties> inputs;
        std::span<const MdlRefOutputPortXCGProperties> outputs;
    };
    virtual PortCodePropertyLists setupPortCodeProperties() = 0;

    // 260: storage class id of a port
    virtual int getStorageClassIdForPort(int port, int io) const = 0;

    // 261: storage type qualifier of a port, written into the string
    virtual void getStorageTypeQualifierForPort(int port, int io, std::string& qualifier) const = 0;

    // 262: the port resolves to a signal object
    virtual bool getPortResolvesToSignalObject(int port, int io) const = 0;

    // 263: adds the target's part to the simulation-state checksum
    virtual void addTgtPartToSimStateChecksum(vnChecksumInfoRec* record, const VNBlock* block) = 0;

    // --- event ports and port groups
    // The referenced model's reset events: each name with whether that reset also initializes.
    using ResetEventMap = std::map<std::u16string, bool>;
    virtual const ResetEventMap& getResetEventsWithInitFlags() const = 0;

    // --- virtual-bus port maps
    // The bus object name of the referenced model's root inport (outport) at the 0-based position
    // among its root inports (outports); empty when the port names none.
    virtual std::string getRootInportBusObjectName(int position) const = 0;
    virtual std::string getRootOutportBusObjectName(int position) const = 0;

    // --- post-propagation tasks
    // The two-bit code the block copies into bits 17-18 of its second compiled flag word (2: the
    // block's rate is not checked for continuity).
    virtual int getPostPropTwoBitCode() const = 0;

    // ---- whether the parent generates code
    // Whether the diagram that holds the model block generates target code for it: from the root's
    // model-reference target kind and the compiled diagram's build state; under concurrent tasks
    // with the root's concurrency edit flag, the engine context's answer for the block. Virtual so
    // that a concrete target that knows its build better may answer it.
    virtual bool isParentGeneratingCode() const;

private:
    // --- answers from the generated code
    // The code-target information of the parent's compiled diagram (made empty on first use); a
    // parent without a compiled diagram is an internal error.
    const VnModelRefXCGTgtInfo& getXCGTgtInfo() const;
    std::u16string getModelName() const;
    // The block's ports set from the property records (the counts were checked against the block).
    void applyPortCodeProperties(std::span<const MdlRefInputPortXCGProperties> inputs,
                                 std::span<const MdlRefOutputPortXCGProperties> outputs, int nIn, int nOut);

protected:
    // Left to the concrete target: nothing else reads them.
    std::map<std::string, std::string> targetMap;
    std::vector<std::string> targetVector;

private:
    ModelRefBlock* modelRefBlk;
    VNRootBD* blockDiagram;
    const char* mdlrefDWorkTypeName = nullptr;
    vnMdlRefCompPrmIntf* prmIntf;
    std::int32_t numDlgParamsAdded = 0;
    bool writesToGlobalDataStores = false;
    bool isSingleInstance = true;
    const char* nonIterAssignmentBlock = nullptr;
    bool optimizeInitCode = false;
    bool removeDisableFunc = false;
    bool removeResetFunc = false;
    RateSpec fundamentalRateSpec{-1.0, 0.0};
    bool concreteFlag = false;
    std::int32_t cppEncapDWorkIdx = -1;
    bool useOperatorNewForRegistration = false;
    std::map<std::int32_t, std::int32_t> childTidToParentTidMap;
    bool needStrictExpFcnMdlSchedulingCheck = false;
    bool exemptFromFixedStepCheck = false;
    std::vector<std::pair<std::string, std::string>> structAndBusTypePairs;
};

// The compile target the model block holds, or null before one was created (callers pass only
// model blocks; any other block gives null).
VN_EXPORT vnMdlRefCompTgt* getCompTgtFromBlock(VNBlock* block) noexcept;
VN_EXPORT const vnMdlRefCompTgt* getCompTgtFromBlock(const VNBlock* block) noexcept;

// A dimension-rule term of a referenced model: the terms of the base and one value of its own. The
// referenced model sets its outputs' current dimensions itself, at run time and in its own code, so
// the term writes and emits nothing for the model block.
class VN_EXPORT VnModelRefDimsRuleTerm : public VnConjTerm {
public:
    VnModelRefDimsRuleTerm(std::uint32_t value, const VnConjTerm& term) : VnConjTerm(term), mValue(value) {}
    ~VnModelRefDimsRuleTerm() override;
    std::uint32_t getValue() const noexcept { return mValue; }
    void computeCurrentDims(const VNBlock* block, int* currentDims, int capacity) const override;
    void setOutputDimsXCGCG(void* blockInterface, const VNBlock* block, int flag) const override;

private:
    std::uint32_t mValue;
};

