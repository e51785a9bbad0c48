#pragma once
// The compiled part of a block: the compiled attributes of its ports, its compiled flag words, its
// compiler data (connections, level), its sampling record and where its simulation record sits.
//
// Only ever the base of VNBlock; it adds no virtual operations of its own. Port accessors take an
// index the block has; any other index throws std::out_of_range. The accessors a propagation run
// calls for every port are inline; the Unchecked forms skip the index test for callers that loop
// over the block's own port counts.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"
#include "platform/blockdiagram/typesystem/VnPropagatedInfo.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class BlockSamplingInfo;
class VNExecBlock;
class VneCompilerData;
class bdCompInfo;
class vnTypeInfo;
class VnDimsRules;
class VnRTPrmAttribs;
class VNPrmDescList;
namespace vnexec::execspec::sampletime {
class SampleTime;
}

// One zero-crossing signal of a block: its name, its element count, the engine's event byte, its
// tolerance (-1: the solver's), its signal type (0 every element counts; 2 the elements whose mask
// bit is clear count) and the engine's flag; the mask holds one bit per element.
struct VN_EXPORT VnZcSignalInfo {
    std::string name;
    int width = 0;
    std::uint8_t eventByte = 0;
    double tolerance = -1.0;
    int signalType = 0;
    bool flag = false;
    std::vector<bool> mask;
    // The record's flag byte: 0x01 the flag given at creation; 0x02, 0x04 and 0x08 as the
    // registering block sets them.
    std::uint8_t flagByte = 0;

    bool getElementMaskBit(int element) const noexcept
    {
        return element >= 0 && static_cast<std::size_t>(element) < mask.size() && mask[static_cast<std::size_t>(element)];
    }
    void setElementMaskBit(int element, bool on)
    {
        if (element >= 0 && static_cast<std::size_t>(element) < mask.size()) {
            mask[static_cast<std::size_t>(element)] = on;
        }
    }
};

class VN_EXPORT VNCompBlock : public VNRootBlock {
public:
    // Bits of the first compiled flag word.
    static constexpr std::uint64_t COMP_FLAG_PROP_QUEUED = std::uint64_t{1} << 34; // in the propagation queue

    // Compiled flag words (the engine's; the propagation queue mark is bit 34 of the first).
    std::uint64_t getCompFlags() const noexcept { return mCompFlags; }
    void setCompFlags(std::uint64_t flags) noexcept { mCompFlags = flags; }
    bool testCompFlag(std::uint64_t mask) const noexcept { return (mCompFlags & mask) != 0; }
    void setCompFlag(std::uint64_t mask, bool on) noexcept { mCompFlags = on ? (mCompFlags | mask) : (mCompFlags & ~mask); }
    std::uint64_t getCompFlags2() const noexcept { return mCompFlags2; }
    // Where the first flag word lies (a run that is about to visit many blocks fetches it early).
    const void* getCompFlagsAddress() const noexcept { return &mCompFlags; }
    void setCompFlags2(std::uint64_t flags) noexcept { mCompFlags2 = flags; }
    // Whether the block can emit the code generator's intermediate representation.
    bool getCompCanEmitIR() const noexcept { return mCanEmitIR; }
    void setCompCanEmitIR(bool on) noexcept { mCanEmitIR = on; }

    // Whether the block works on base data types only (propagated types are replaced by their base).
    bool getCompBaseTypesOnly() const noexcept { return mBaseTypesOnly; }
    void setCompBaseTypesOnly(bool on) noexcept { mBaseTypesOnly = on; }

    // The compiled record of a port.
    VNCompPortRecord& getCompInputPortRecord(int port) { return checkedPort(getGrInputPort(port), true, port)->comp(); }
    const VNCompPortRecord& getCompInputPortRecord(int port) const
    {
        return checkedPort(getGrInputPort(port), true, port)->comp();
    }
    VNCompPortRecord& getCompOutputPortRecord(int port)
    {
        return checkedPort(getGrOutputPort(port), false, port)->comp();
    }
    const VNCompPortRecord& getCompOutputPortRecord(int port) const
    {
        return checkedPort(getGrOutputPort(port), false, port)->comp();
    }
    VNCompPortRecord& getCompInputPortRecordUnchecked(int port) const noexcept
    {
        return getGrInputPortUnchecked(port)->comp();
    }
    VNCompPortRecord& getCompOutputPortRecordUnchecked(int port) const noexcept
    {
        return getGrOutputPortUnchecked(port)->comp();
    }

    // Data type, symbolic dimensions and unit: -1 unset; setters follow the store rule.
    int getCompInputPortDataType(int port) const { return getCompInputPortRecord(port).dataType; }
    int getCompOutputPortDataType(int port) const { return getCompOutputPortRecord(port).dataType; }
    void setCompInputPortDataType(int port, int dataType);
    void setCompOutputPortDataType(int port, int dataType);
    int getCompInputPortSymbolicDims(int port) const { return getCompInputPortRecord(port).symbolicDims; }
    int getCompOutputPortSymbolicDims(int port) const { return getCompOutputPortRecord(port).symbolicDims; }
    void setCompInputPortSymbolicDims(int port, int id);
    void setCompOutputPortSymbolicDims(int port, int id);
    int getCompInputPortUnit(int port) const { return getCompInputPortRecord(port).unit; }
    int getCompOutputPortUnit(int port) const { return getCompOutputPortRecord(port).unit; }
    void setCompInputPortUnit(int port, int unit);
    void setCompOutputPortUnit(int port, int unit);
    // -1 unset, 0 real, 1 complex.
    int getCompInputPortComplexSignal(int port) const { return getCompInputPortRecord(port).getComplexity(); }
    int getCompOutputPortComplexSignal(int port) const { return getCompOutputPortRecord(port).getComplexity(); }
    void setCompInputPortComplexSignal(int port, int complexity);
    void setCompOutputPortComplexSignal(int port, int complexity);
    const VnDims& getCompInputPortDims(int port) const;
    const VnDims& getCompOutputPortDims(int port) const;
    void setCompInputPortDims(int port, const VnDims& dims);
    void setCompOutputPortDims(int port, const VnDims& dims);
    int getCompInputPortWidth(int port) const { return getCompInputPortRecord(port).getCompositeWidth(); }
    // Dimensions mode and sampling mode of an input (-1 unset); a null propagated value sets nothing.
    int getCompInputPortDimensionsMode(int port) const;
    void setCompInputPortDimensionsMode(int port, const VnPropagatedInfo<DimensionsMode_T>* mode);
    int getCompInputPortSamplingMode(int port) const;
    void setCompInputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode);
    int getCompOutputPortDimensionsMode(int port) const { return getCompOutputPortRecord(port).dimensionsMode; }
    int getCompOutputPortSamplingMode(int port) const { return getCompOutputPortRecord(port).samplingMode; }
    void setCompOutputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode);
    // The two-bit bus-type and message-mode codes of a compiled port.
    int getCompInputPortBusType(int port) const { return getCompInputPortRecord(port).busType & 0x3; }
    int getCompOutputPortBusType(int port) const { return getCompOutputPortRecord(port).busType & 0x3; }
    int getCompInputPortMessageMode(int port) const { return getCompInputPortRecord(port).messageMode & 0x3; }
    int getCompOutputPortMessageMode(int port) const { return getCompOutputPortRecord(port).messageMode & 0x3; }
    // Whether the block needs the input in contiguous memory.
    bool getCompContigInputRequired(int port) const;
    void setCompContigInputRequired(int port, bool on);
    int getCompOutputPortWidth(int port) const { return getCompOutputPortRecord(port).getCompositeWidth(); }
    // The size in bytes of one element of the output's compiled data type (0 when unknown).
    std::size_t getCompOutputPortElementSize(int port) const;
    std::size_t getCompInputPortElementSize(int port) const;
    // Whether generated code may hand the input an expression instead of a variable.
    void setCompInputPortAcceptExprInXCG(int port, bool on)
    {
        VNCompPortRecord& r = getCompInputPortRecord(port);
        r.flags = on ? (r.flags | VNCompPortRecord::ACCEPT_EXPR_IN_XCG) : (r.flags & ~VNCompPortRecord::ACCEPT_EXPR_IN_XCG);
    }
    bool getCompInputPortAcceptExprInXCG(int port) const
    {
        return (getCompInputPortRecord(port).flags & VNCompPortRecord::ACCEPT_EXPR_IN_XCG) != 0;
    }
    // The compiled data type resolved through the diagram's aliases (-1 and -10 stay as they are).
    int getCompInputPortAliasedThruDataType(int port) const;
    int getCompOutputPortAliasedThruDataType(int port) const;
    // Whether every element of an output port is a function call.
    bool getCompAllElsFcnCalls(int port) const;
    void setCompAllElsFcnCalls(int port, bool on);
    // The propagation run's list of a port (not owned).
    vnTypeInfo* getCompInputPortTypeInfo(int port) const { return getCompInputPortRecord(port).typeInfo; }
    vnTypeInfo* getCompOutputPortTypeInfo(int port) const { return getCompOutputPortRecord(port).typeInfo; }
    void setCompInputPortTypeInfo(int port, vnTypeInfo* list) { getCompInputPortRecord(port).typeInfo = list; }
    void setCompOutputPortTypeInfo(int port, vnTypeInfo* list) { getCompOutputPortRecord(port).typeInfo = list; }
    // The block's place in the propagation run that last entered it (-1 before any): the run keeps
    // its per-block state in arrays at that place.
    int getCompPropRunIndex() const noexcept { return mPropRunIndex; }
    void setCompPropRunIndex(int index) noexcept { mPropRunIndex = index; }

    // Connections and level (filled by compilation; null before).
    VneCompilerData* getCompilerData() const noexcept { return mCompilerData; }
    void setCompilerData(VneCompilerData* data) noexcept { mCompilerData = data; }

    // The sampling record (rates).
    BlockSamplingInfo* getSamplingInfo() const noexcept { return mSamplingInfo.get(); }

    // The compiled system that holds the block (its compiled information record; null when not
    // compiled).
    bdCompInfo* getCompOwnerSystem() const noexcept { return mOwnerSystem; }
    void setCompOwnerSystem(bdCompInfo* system) noexcept { mOwnerSystem = system; }

    // Where the block's simulation record is: its owning system's key (0 for the main list) and
    // its position in that system's partition.
    std::uintptr_t getCompOwnerSystemKey() const noexcept { return mOwnerSystemKey; }
    int getCompSimBlockIndex() const noexcept { return mSimBlockIndex; }
    void setCompSimBlockLocation(std::uintptr_t systemKey, int index) noexcept
    {
        mOwnerSystemKey = systemKey;
        mSimBlockIndex = index;
    }

    // Sizes the default Jacobian pattern of the block's execution block.
    int getCompNumJacobianInputs() const noexcept { return mNumJacobianInputs; }
    void setCompNumJacobianInputs(int n) noexcept { mNumJacobianInputs = n; }
    // The number of Jacobian outputs (rows) of the block, which the engine sets after propagation.
    int getCompNumJacobianOutputs() const noexcept { return mNumJacobianOutputs; }
    void setCompNumJacobianOutputs(int n) noexcept { mNumJacobianOutputs = n; }
    // The Jacobian layout of the block's compiled information: the output count and the two
    // counts the engine keeps beside it.
    struct JacobianLayout {
        int numOutputs = 0;
        int first = 0;
        int second = 0;
    };
    const JacobianLayout& getCompInfoJacobianLayout() const noexcept { return mJacobianLayout; }
    void setCompInfoJacobianLayout(const JacobianLayout& layout) noexcept { mJacobianLayout = layout; }
    // The flag word of the block's compiled information (the engine's bits).
    std::uint32_t getCompInfoFlags() const noexcept { return mCompInfoFlags; }
    void setCompInfoFlag(std::uint32_t mask, bool on) noexcept
    {
        mCompInfoFlags = on ? (mCompInfoFlags | mask) : (mCompInfoFlags & ~mask);
    }
    // The rule by which an output's defined dimensions depend on the inputs (null: none).
    void setCompOutputPortDefinedDimsDependRules(int port, std::shared_ptr<const VnDimsRules> rules);
    const VnDimsRules* getCompOutputPortDefinedDimsDependRules(int port) const noexcept;

    // Whether the engine found the block to be called by a function call (its compiled
    // function-call-destination flag).
    bool getCompIsFcnCallDestination() const noexcept { return mFcnCallDestination; }
    void setCompIsFcnCallDestination(bool on) noexcept { mFcnCallDestination = on; }
    // Whether compilation left the block out of the compiled model (an inactive block).
    bool getCompIsInactive() const noexcept { return mInactive; }
    void setCompIsInactive(bool on) noexcept { mInactive = on; }

    // The blocks the engine relates to this one (for a subsystem: the blocks it was made from).
    const std::vector<VNBlock*>& getCompRelatedBlocks() const noexcept { return mRelatedBlocks; }
    void setCompRelatedBlocks(std::vector<VNBlock*> blocks) { mRelatedBlocks = std::move(blocks); }

    // Work vectors: each with a name, dimensions, data type, complexity (-1 unset) and
    // symbolic-dimensions id; the state work vector is the one getCompStateDWorkIdx names.
    struct DWork {
        std::string name;
        VnDims dims;
        int dataType = -1;
        int complexity = -1;
        int symbolicDims = -1;
        int usageFlag = 0;
        // Code-generation properties: identifier (and whether it must be resolved to a signal
        // object), storage class id and storage type qualifier.
        std::string cgIdentifier;
        bool resolveIdentifier = false;
        int storageClass = 0;
        std::string typeQualifier;
        // Design range taken from a signal object (NaN: none).
        double designMin = std::numeric_limits<double>::quiet_NaN();
        double designMax = std::numeric_limits<double>::quiet_NaN();
        // Whether the intermediate representation may optimise the work vector away, and the reset
        // type of its signal-size check (0: none).
        bool optimizeInIR = true;
        int resetCheckTypeForSignalSize = 0;
    };
    int getCompNumDWork() const noexcept { return static_cast<int>(mDWorks.size()); }
    void setCompNumDWork(int n);
    DWork& getCompDWork(int i);
    const DWork& getCompDWork(int i) const;
    const std::string& getCompDWorkName(int i) const;
    // Names a work vector. For tests: failDWorkNaming(n) lets n more namings succeed and makes the
    // one after them throw fl::except::bad_alloc, as when the name cannot be stored (-1: never).
    void setCompDWorkName(int i, const std::string& name);
    static void failDWorkNaming(int succeedingFirst) noexcept;
    // Width (one dimension), data type and complexity of a work vector.
    void setCompDWorkInfo(int i, int width, int dataType, int complexity);
    int getCompDWorkWidth(int i) const { return getCompDWork(i).dims.getWidth(); }
    // Widens or narrows a work vector (one dimension).
    void setCompDWorkWidth(int i, int width);
    void setCompDWorkUsageFlag(int i, int usage) { getCompDWork(i).usageFlag = usage; }
    int getCompDWorkUsageFlag(int i) const { return getCompDWork(i).usageFlag; }
    void setCompDWorkXCGProperties(int i, const std::string& identifier, bool resolveIdentifier, int storageClass,
                                   const std::string& typeQualifier);
    int getCompStateDWorkIdx() const noexcept { return mStateDWorkIdx; }
    void setCompStateDWorkIdx(int i) noexcept { mStateDWorkIdx = i; }

    // What the block's compiled record says about time and states: whether the block uses the
    // absolute or the elapsed time; its counts of continuous states, discrete states and mode
    // states; and the two property flags of blocks that may bear states (0x1, 0x2).
    bool getCompUsesAbsoluteTime() const noexcept { return mUsesAbsoluteTime; }
    void setCompUsesAbsoluteTime(bool on) noexcept { mUsesAbsoluteTime = on; }
    bool getCompUsesElapsedTime() const noexcept { return mUsesElapsedTime; }
    void setCompUsesElapsedTime(bool on) noexcept { mUsesElapsedTime = on; }
    int getCompNumContStates() const noexcept { return mNumContStates; }
    void setCompNumContStates(int n) noexcept { mNumContStates = n; }
    int getCompNumDiscStates() const noexcept { return mNumDiscStates; }
    void setCompNumDiscStates(int n) noexcept { mNumDiscStates = n; }
    int getCompNumModes() const noexcept { return mNumModes; }
    void setCompNumModes(int n) noexcept { mNumModes = n; }
    static constexpr std::uint8_t STATE_PROP_HAS_STATES = 0x1;
    static constexpr std::uint8_t STATE_PROP_MAY_HAVE_STATES = 0x2;
    std::uint8_t getCompStatePropertyFlags() const noexcept { return mStatePropertyFlags; }
    void setCompStatePropertyFlags(std::uint8_t flags) noexcept { mStatePropertyFlags = flags; }

    // The engine's simulation-status settings for this block, asked of its block context (false
    // without one).
    bool QuerySimStatusSetting(int setting, bool flag) const;
    // The fixed step size of the model's solver in seconds (that of the block's diagram; 0 without
    // one).
    double getCompFixedStepSize() const noexcept;

    // --- time needs and configuration answered for a referenced model
    // The two-bit time-usage field of the second flag word (bits 15 and 16, which the engine reads
    // as a need of absolute and of elapsed time).
    static constexpr int COMP_FLAGS2_TIME_USAGE_SHIFT = 15;
    int getCompTimeUsageField() const noexcept
    {
        return static_cast<int>((mCompFlags2 >> COMP_FLAGS2_TIME_USAGE_SHIFT) & 0x3U);
    }
    void setCompTimeUsageField(int value) noexcept
    {
        mCompFlags2 = (mCompFlags2 & ~(std::uint64_t{0x3} << COMP_FLAGS2_TIME_USAGE_SHIFT)) |
                      ((static_cast<std::uint64_t>(value) & 0x3U) << COMP_FLAGS2_TIME_USAGE_SHIFT);
    }
    // The engine's compiled configuration flags of the block (its own bits).
    std::uint8_t getCompConfigFlags() const noexcept { return mCompConfigFlags; }
    void setCompConfigFlags(std::uint8_t flags) noexcept { mCompConfigFlags = flags; }

    // Whether a port's compiled signal is variable-size (its dimensions mode is 1).
    bool getCompInputPortIsVarSize(int port) const { return getCompInputPortRecord(port).dimensionsMode == 1; }
    bool getCompOutputPortIsVarSize(int port) const { return getCompOutputPortRecord(port).dimensionsMode == 1; }
    // The 64-bit attribute word of a compiled port (the engine's bits; bit numbers as the callers
    // name them).
    std::uint64_t getCompInputPortAttribWord(int port) const { return getCompInputPortRecord(port).attribWord; }
    std::uint64_t getCompOutputPortAttribWord(int port) const { return getCompOutputPortRecord(port).attribWord; }
    void setCompInputPortAttribBit(int bit, int port, bool on);
    void setCompOutputPortAttribBit(int bit, int port, bool on);

    // The block's Jacobian configuration, as the configuration functions leave it
    // (JacobianConfig.hpp): its kind (0 none), the Jacobian flag and its text.
    int getCompJacobianConfig() const noexcept { return mJacobianConfig; }
    void setCompJacobianConfig(int kind) noexcept { mJacobianConfig = kind; }
    int getJacobianFlag() const noexcept { return mJacobianFlag; }
    const std::string& getJacobianFlagText() const noexcept { return mJacobianFlagText; }
    void setJacobianFlag(int flag, const std::string& text)
    {
        mJacobianFlag = flag;
        mJacobianFlagText = text;
    }
    // How insistently the engine must emit the block into the intermediate representation (0: as
    // it decides; 2: always).
    int getCompForceEmitLevel() const noexcept { return mForceEmitLevel; }
    void setCompForceEmitLevel(int level) noexcept { mForceEmitLevel = level; }

    // Run-time parameters: a fixed number of slots, each with a name, data type, width and (for a
    // computed one) a value buffer from utMalloc that the slot owns; a slot nothing was registered
    // in is absent.
    struct RunTimePrm {
        bool present = false;
        std::string name;
        int dataType = -1;
        int width = 0;
        int prmIndex = -1; // the dialog parameter behind it; -1 for a computed one
        std::shared_ptr<void> value;
        // Whether the value may change after compilation: a parameter-backed one when the block
        // context reports its parameter tunable (the model's parameter behaviour); a computed one
        // never.
        bool isRTPrmPotentiallyTunable(const VNBlock* block) const;
        bool complex = false;
        bool untyped = false;      // registered from the descriptor list without a data type
        std::string codeIdentifier; // its name in generated code (empty: the engine's choice)
        // What `value` holds: raw data (0) or an array object (VALUE_KIND_ARRAY, a dxArray).
        static constexpr int VALUE_KIND_RAW = 0;
        static constexpr int VALUE_KIND_ARRAY = 2;
        int valueKind = VALUE_KIND_RAW;
    };
    void setCompNumRTPs(int n);
    int getCompNumRTPs() const noexcept { return static_cast<int>(mRTPs.size()); }
    RunTimePrm& getCompRTP(int slot);
    const RunTimePrm& getCompRTP(int slot) const;
    // A parameter-backed run-time parameter in the slot (width: the parameter's element count).
    void RegRTP(int slot, int prmIndex, int dataType, int width);
    // A computed one; the slot takes over the buffer (released with utFree).
    void RegRTPValue(int slot, const std::string& name, int dataType, int width, void* value);
    // A run-time parameter from its attributes, registered with the descriptor list (the engine's
    // two flags and extra argument): the slot takes the attributes' name, data type, width
    // (elements of its dimensions), complexity and value; the attributes then go to the engine
    // (the block context), whose diagnostic is thrown.
    void RegRTP(int slot, VnRTPrmAttribs* attribs, const VNPrmDescList* list, bool flag1, bool flag2, void* extra);
    // An untyped run-time parameter of the list's parameter at prmIndex (named by its descriptor),
    // registered with the engine as above.
    void RegRTPUntyped(int slot, const VNPrmDescList* list, int prmIndex);

    // The design minimum and maximum of a work vector from a signal object (a structure with the
    // fields "Min" and "Max"; anything else leaves the range unset).
    void setCompDWorkDesignMinMaxFromSignalObject(int i, const struct dxArray_tag* signalObject);
    // The number of double, real discrete states: the widths of the work vectors used as states
    // (usage flag 1) of type double and real complexity.
    int getCompNumDoubleRealDStates() const;
    // Code generation: inputs the intermediate representation takes as external, and the ports it
    // may optimise (all false until set).
    void setCompIsInputPortExternInCGIR(int port, int on);
    bool getCompIsInputPortExternInCGIR(int port) const;
    void setCompInputPortOptimizeInIR(int port, bool on);
    bool getCompInputPortOptimizeInIR(int port) const;
    void setCompOutputPortOptimizeInIR(int port, bool on);
    bool getCompOutputPortOptimizeInIR(int port) const;
    // The Jacobian's state count and entry count, as the block's set-up leaves them.
    int getCompJacobianNumStates() const noexcept { return mJacobianNumStates; }
    void setCompJacobianNumStates(int n) noexcept { mJacobianNumStates = n; }
    int getCompJacobianNumEntries() const noexcept { return mJacobianNumEntries; }
    void setCompJacobianNumEntries(int n) noexcept { mJacobianNumEntries = n; }
    // Whether the block may overwrite its states now: false while linearisation holds them at
    // their operating point.
    bool getCompOverwriteStatesDuringLinearization() const noexcept { return mOverwriteStates; }
    void setCompOverwriteStatesDuringLinearization(bool on) noexcept { mOverwriteStates = on; }
    // The engine's elapsed-time service of the block (null: none; not owned).
    const class vnElapsedTimeService* getCompElapsedTimeService() const noexcept { return mElapsedTimeService; }
    void setCompElapsedTimeService(const class vnElapsedTimeService* service) noexcept { mElapsedTimeService = service; }
    // The compiled simulation type (the engine's code; 0 normal simulation).
    int getCompSimType() const noexcept { return mSimType; }
    void setCompSimType(int type) noexcept { mSimType = type; }
    // The data-type override in force for the block: mode (0 none, 1 double, 2 single) and the types
    // it applies to (0 all, 1 floating point, 2 fixed point).
    int getCompDataTypeOverride() const noexcept { return mDataTypeOverride; }
    int getCompDataTypeOverrideAppliesTo() const noexcept { return mDataTypeOverrideAppliesTo; }
    void setCompDataTypeOverride(int mode, int appliesTo) noexcept
    {
        mDataTypeOverride = mode;
        mDataTypeOverrideAppliesTo = appliesTo;
    }
    // The block's zero-crossing signals: a new record (mask bits all clear) is appended; answers its
    // index; the getters answer null for an index the block does not have.
    int setCompCreateAndAddZcSignalInfo(const std::string& name, int width, std::uint8_t eventByte, double tolerance,
                                        int signalType, bool flag);
    int getCompNumZcSignalInfos() const noexcept { return static_cast<int>(mZcSignals.size()); }
    VnZcSignalInfo* getCompZcSignalInfo(int index) noexcept;
    const VnZcSignalInfo* getCompZcSignalInfo(int index) const noexcept;
    // Whether element `element` of the input port runs at a continuous sample time (the port
    // record's per-element marks; false past them or for a port the block does not have).
    bool getCompInputPortElementHasContinuousSampleTime(int port, int element) const noexcept;

    // The block's place in the sorted execution order (-1: not in it).
    int getCompSortedOrderIndex() const noexcept { return mSortedOrderIndex; }
    void setCompSortedOrderIndex(int index) noexcept { mSortedOrderIndex = index; }
    // The compiled disabled mark (a disabled assertion block, for instance, carries it).
    bool getCompIsDisabled() const noexcept { return mCompDisabled; }
    void setCompIsDisabled(bool on) noexcept { mCompDisabled = on; }
    // The task the block runs in when it has one run-time rate (the engine's; 0 the base rate).
    int getCompTidForSingleRuntimeRateBlock() const noexcept { return mSingleRuntimeRateTid; }
    void setCompTidForSingleRuntimeRateBlock(int tid) noexcept { mSingleRuntimeRateTid = tid; }
    // The block's execution block in its compiled diagram's execution diagram (null when it has
    // none, also while the block is not compiled).
    VNExecBlock* getSimBlockForBlock() const;
    // How the block's compiled diagram runs it (false while the block is not compiled): simulated
    // in accelerated mode (simulation mode 2); compiled for a simulation run (not a code-generating
    // compile); its simulation configured to run through generated code (accelerated).
    bool getCompIsSimAccelerated() const;
    bool getCompInSimulation() const;
    bool getCompIsSimConfiguredForXCG() const;

    // --- model blocks: post-propagation tasks
    // Appends a work vector of one dimension; answers its index.
    int addCompDWork(const std::string& name, int width, int dataType, int complexity, int usage);
    void setDWorkOptimizeInIR(int i, bool on) { getCompDWork(i).optimizeInIR = on; }
    bool getDWorkOptimizeInIR(int i) const { return getCompDWork(i).optimizeInIR; }
    void setCompDWorkCheckResetTypeForSignalSize(int i, int type) { getCompDWork(i).resetCheckTypeForSignalSize = type; }
    int getCompDWorkCheckResetTypeForSignalSize(int i) const { return getCompDWork(i).resetCheckTypeForSignalSize; }
    // The block's mass matrix: its type (0 none) and its number of non-zero entries.
    int getCompMassMatrixType() const noexcept { return mMassMatrixType; }
    void setCompMassMatrixType(int type) noexcept { mMassMatrixType = type; }
    int getCompMassMatrixNzMax() const noexcept { return mMassMatrixNzMax; }
    void setCompMassMatrixNzMax(int n) noexcept { mMassMatrixNzMax = n; }
    // The Jacobian configuration of a block that states nothing of its own (kind
    // VN_JACOBIAN_CONFIG_DEFAULT): the engine works it out from the block's ports and states.
    void DefaultBlockJacobianConfig() noexcept;
    // The integer the compiled record keeps for the block's compile target (0 unless set).
    int getCompTargetValue() const noexcept { return mCompTargetValue; }
    void setCompTargetValue(int value) noexcept { mCompTargetValue = value; }

    ~VNCompBlock() override;

protected:
    VNCompBlock();
    // A copy starts without compiled data.
    VNCompBlock(const VNCompBlock& other);
    VNCompBlock& operator=(const VNCompBlock&) = delete;

    // Every port's compiled record back to unset, the flag words cleared, no compiler data.
    void resetCompiledData();

private:
    static vnPort* checkedPort(vnPort* port, bool input, int index)
    {
        if (port == nullptr) {
            throwNoSuchPort(input, index);
        }
        return port;
    }
    [[noreturn]] static void throwNoSuchPort(bool input, int index);

    std::uint64_t mCompFlags = 0;
    int mPropRunIndex = -1; // beside the flag word: a run reads both for every block it queues
    std::uint64_t mCompFlags2 = 0;
    bool mCanEmitIR = false;
    bool mBaseTypesOnly = false;
    VneCompilerData* mCompilerData = nullptr;
    std::unique_ptr<BlockSamplingInfo> mSamplingInfo;
    bdCompInfo* mOwnerSystem = nullptr;
    std::uintptr_t mOwnerSystemKey = 0;
    int mSimBlockIndex = -1;
    int mNumJacobianInputs = 0;
    int mNumJacobianOutputs = 0;
    JacobianLayout mJacobianLayout;
    std::uint32_t mCompInfoFlags = 0;
    std::vector<std::shared_ptr<const VnDimsRules>> mDefinedDimsRules;
    bool mInactive = false;
    bool mFcnCallDestination = false;
    std::vector<VNBlock*> mRelatedBlocks;
    std::vector<DWork> mDWorks;
    std::vector<RunTimePrm> mRTPs;
    int mStateDWorkIdx = 0;
    int mJacobianConfig = 0;
    int mJacobianFlag = 0;
    std::string mJacobianFlagText;
    int mForceEmitLevel = 0;
    std::vector<int> mExternInCGIR;
    std::vector<bool> mInputOptimizeInIR;
    std::vector<bool> mOutputOptimizeInIR;
    int mJacobianNumStates = 0;
    int mJacobianNumEntries = 0;
    int mSimType = 0;
    int mDataTypeOverride = 0;
    int mDataTypeOverrideAppliesTo = 0;
    bool mUsesAbsoluteTime = false;
    bool mUsesElapsedTime = false;
    bool mOverwriteStates = true;
    const class vnElapsedTimeService* mElapsedTimeService = nullptr;
    int mNumContStates = 0;
    int mNumDiscStates = 0;
    int mNumModes = 0;
    std::uint8_t mStatePropertyFlags = 0;
    std::vector<VnZcSignalInfo> mZcSignals;
    int mSortedOrderIndex = -1;
    bool mCompDisabled = false;
    int mSingleRuntimeRateTid = 0;
    // --- model blocks: post-propagation tasks
    int mMassMatrixType = 0;
    int mMassMatrixNzMax = 0;
    int mCompTargetValue = 0;
    std::uint8_t mCompConfigFlags = 0;
};
