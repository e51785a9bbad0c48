/*
 * Gives logging blocks their shared behaviour: a block with inputs and no outputs by default that
 * accepts a bus and logs its signals. The methods serve successive stages, from attribute flags at
 * construction through undecided port attributes, propagated or default ones, and rates, to one
 * interpolation flag per input at the end. In the port attributes -1 means not decided yet, and
 * the defaults fill only what propagation left at that. The interpolation flags describe the
 * inputs as they stood when DoPostPropagationTasks last ran, so they have to be read after it.
 */
#include "logloadblock/BusLoggingBlock.hpp"

#include "logloadblock/LoggingServices.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelutil/TimeseriesInterpolationEnumStr.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <string>

namespace vng_blk {

namespace {

// Shifts a 64-bit one, so n may run from 0 to 63; a plain int would not reach that far.
constexpr std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

// What every logging block is to the engine: bits of the block's attribute word, of the flag word of
// its graphical-information record, and of its second flag byte for a newly configured block.
constexpr std::uint64_t kLoggingBlockAttribs = bit(1) | bit(3) | bit(4) | bit(26) | bit(27);
// Bit 14 is 0x4000 in the flag word.
constexpr std::uint32_t kLoggingBlockGrFlags = std::uint32_t{1} << 14;
constexpr std::uint8_t kDefaultBlockFlags = 0x08;

// The rate kind a block inherits from its surroundings.
constexpr std::uint8_t kInheritedRate = 12;
// The rate flag that keeps the rate off the ports: the block gets it alone.
constexpr std::uint32_t kBlockRateOnly = 0x1;

// Signal-hierarchy propagation of the block: its only input takes a bus (3), or every input is a
// plain signal (1); and the matching pre-compile bus type of the inputs.
constexpr int kSigHierSingleBusInput = 3;
constexpr int kSigHierPlainInputs = 1;

// The engine expands a bus at the input into one input per signal.
constexpr int kExpandBusIntoInputs = 9;

constexpr int kComplexityUnknown = VNCompPortRecord::COMPLEXITY_UNSET;

} // namespace

// ---- construction ------------------------------------------------------------------------------

BusLoggingBlock::BusLoggingBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context)
{
    init();
}

BusLoggingBlock::BusLoggingBlock(InternalBlockTypeEnum type, bool, VnBlockContext* context) : VNBlock(type, context)
{
    init();
}

// Copies the VNBlock part only; members that this class adds start with their defaults, not with
// the values of other.
BusLoggingBlock::BusLoggingBlock(const BusLoggingBlock* other) : VNBlock(*other)
{
    init();
}

// The unnamed bool only selects the overload; the result is the same as without it.
BusLoggingBlock::BusLoggingBlock(const BusLoggingBlock* other, bool) : VNBlock(*other)
{
    init();
}

BusLoggingBlock::~BusLoggingBlock() = default;

// Ors the bits in, so whatever VNBlock or the copied block had set stays. Bits 1, 3, 4, 26 and 27
// together make 0x0C00001A.
void BusLoggingBlock::init()
{
    setAttribWord(getAttribWord() | kLoggingBlockAttribs);
    setGrFlagWord(getGrFlagWord() | kLoggingBlockGrFlags);
}

// Separate from init because the port counts would overwrite those of a copied block.
void BusLoggingBlock::configureDefaultBlock()
{
    setSecondFlagByte(static_cast<std::uint8_t>(getSecondFlagByte() | kDefaultBlockFlags));
    setGrNumInputPorts(1, nullptr, 1);
    setGrNumOutputPorts(0, nullptr);
    setPlatformStateInt(0);
}

// ---- pre-compile -------------------------------------------------------------------------------

void BusLoggingBlock::InitOrCheckPreCompileData()
{
    // Leaves each input open to whatever signal is connected: dynamic dimensions, and -1 for type
    // and complexity.
    for (int port = 0; port < getGrNumInputPorts(); ++port) {
        setPreCompInputPortDims(port, VnDims::DYN_DIMS);
        setPreCompInputPortDataType(port, -1);
        setPreCompInputPortComplexSignal(port, -1);
    }
}

void BusLoggingBlock::setFuncInputPortAttributes()
{
    // The qualified name bypasses virtual dispatch, so an override in a derived class is not run
    // here.
    BusLoggingBlock::InitOrCheckPreCompileData();
}

void BusLoggingBlock::InitGrSigHierAndBusTypePropInfo()
{
    // One input with buses supported gives propagation kind 3 and bus type 0. Three inputs give
    // kind 1 and bus type 1 on each, since every input then carries a plain signal.
    const bool single = areBusesSupported() && getGrNumInputPorts() == 1;
    setSigHierPropAttrib(single ? kSigHierSingleBusInput : kSigHierPlainInputs);
    for (int port = 0; port < getGrNumInputPorts(); ++port) {
        setPreCompInputPortBusType(port, single ? 0 : 1);
    }
}

void BusLoggingBlock::setPreCompSampleTimeAttributes()
{
    // A block that is never fixed in minor steps overrides the solver's setting; the same answer
    // goes to the block and, with several inputs, to each port.
    const bool fixed = isNeverFixedInMinorStep() ? false : getGrIsSolverFixedStep();
    const int n = getGrNumInputPorts();
    if (n == 1) {
        setIsPreCompSingleRateBlock(true);
    } else {
        // Also taken with no inputs at all. Separate inputs may run at different rates, so each
        // port gets its own attribute and constant rates are allowed on ports.
        setIsPreCompSingleRateBlock(false);
        setPrecompAllowPortBasedInTriggeredSS(true);
        setPrecompDisallowConstTs(0);
        setPrecompAllowConstTsOnPorts(true);
        for (int port = 0; port < n; ++port) {
            setPreCompInputPortFixedInMinorStep(port, fixed);
        }
    }
    setPreCompFixedInMinorStep(fixed);
}

// ---- compiled port attributes ------------------------------------------------------------------

void BusLoggingBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    VNCompPortRecord& r = getCompInputPortRecord(port);
    // Only replacing a decided type marks the record as changed: -1 to 3 does not, 3 to 3 does
    // not, 3 to 5 does.
    if (r.dataType != dataType && r.dataType != -1) {
        r.setAttribChanged(true);
    }
    r.dataType = dataType;
}

void BusLoggingBlock::setCompInputPortSymbolicDimsFcn(int port, int id)
{
    VNCompPortRecord& r = getCompInputPortRecord(port);
    // Same rule as for the data type: the first id is no change, a different later one is.
    if (r.symbolicDims != id && r.symbolicDims != -1) {
        r.setAttribChanged(true);
    }
    r.symbolicDims = id;
}

void BusLoggingBlock::setCompInputPortComplexSignalFcn(int port, int complexity)
{
    getCompInputPortRecord(port).setComplexity(complexity);
}

// Fills in the engine's default type where propagation decided none. It writes the field directly,
// so a default never marks the record as changed.
void BusLoggingBlock::setDefaultCompiledPortDataTypeFcn()
{
    VnBlockContext* context = getBlockContext();
    // The context is dereferenced right below, so this has to come first.
    if (context == nullptr) {
        detail::throwInternalError("logging block without an engine context");
    }
    const int dataType = context->getDefaultDataType(this);
    for (int port = 0; port < getGrNumInputPorts(); ++port) {
        VNCompPortRecord& r = getCompInputPortRecord(port);
        if (r.dataType == -1) {
            r.dataType = dataType;
        }
    }
}

void BusLoggingBlock::setDefaultCompiledPortComplexSignalsFcn()
{
    for (int port = 0; port < getGrNumInputPorts(); ++port) {
        VNCompPortRecord& r = getCompInputPortRecord(port);
        // Complexity shares the flags word with other bits, hence the mask before comparing; a
        // port that already has a value keeps it.
        if (static_cast<int>(r.flags & VNCompPortRecord::COMPLEXITY_MASK) == kComplexityUnknown) {
            r.setComplexity(0);
        }
    }
}

void BusLoggingBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    setCompInputPortDims(port, dims);
}

void BusLoggingBlock::setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode)
{
    setCompInputPortDimensionsMode(port, mode);
}

void BusLoggingBlock::setCompInputPortSamplingModeFcn(int port, const VnPropagatedInfo<int>* mode)
{
    setCompInputPortSamplingMode(port, mode);
}

// ---- rates -------------------------------------------------------------------------------------

void BusLoggingBlock::initSampleTimes()
{
    const vnexec::execspec::rate::RateSpec& spec = getPreCompBlockRateSpec();
    // Other rate types are known here and go straight on to registration.
    if (spec.rateType == kInheritedRate) {
        // Left to the engine's inheritance, except in the wrapper that logs an export-function
        // model's datasets, whose blocks register the inherited rate themselves.
        const VNRootBD* bd = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
        // Without a diagram to ask, the block counts as an ordinary one and nothing is registered.
        if (bd == nullptr || !bd->isExportFcnSILWrapperToSupportDatasetLogging()) {
            return;
        }
    }
    // One handle serves the ports and the block, so they cannot get different rates. With three
    // inputs and the flag clear there are three port registrations and then the block's; with it
    // set, only the block's.
    const SampleTimeHandle rate = createRate(spec.period, spec.offset);
    if ((getPreCompBlockRateFlags() & kBlockRateOnly) == 0) {
        for (int port = 0; port < getGrNumInputPorts(); ++port) {
            registerInputPortRate(port, rate);
        }
    }
    registerBlockRate(rate);
}

void BusLoggingBlock::setCompInputPortTsFcn(int port, const SampleTimeHandle& rate)
{
    registerInputPortRate(port, rate);
}

// ---- buses -------------------------------------------------------------------------------------

void BusLoggingBlock::getBusInportsFcn(int** ports, int* count) const
{
    // The caller receives this array and owns it, as no pointer is kept here. The outputs are
    // written only after the allocation has succeeded.
    int* first = static_cast<int*>(utCalloc(1, sizeof(int)));
    if (first == nullptr) {
        ThrowMemoryAllocationError();
    }
    // The list names input 0, the one that takes the bus.
    first[0] = 0;
    *ports = first;
    *count = 1;
}

int BusLoggingBlock::getBusExpansionPolicy() const
{
    return kExpandBusIntoInputs;
}

// Turns the block into one with an input per signal of the bus. For a bus of three signals the
// parameter becomes "3" and the block gets three inputs, which InitGrSigHierAndBusTypePropInfo
// then treats as plain ones. Neither block argument is used.
int BusLoggingBlock::parameterizeBusExpandedBlock(VNBlock*, VNBlock*, const VnSigHierInfoIter* it)
{
    const DataTypeBlockContext& service = detail::dataTypeService(this);
    const int count = service.getNumExpandedBusSignals(it);
    const int index = getNumInputPortsParamIndex();
    // A negative index means that the block has no parameter for its number of inputs.
    if (index >= 0) {
        setGrParamValue(index, std::to_string(count).c_str());
    }
    setExpandedBusInfo(service.getExpandedBusInfo(it));
    setGrNumInputPorts(count, nullptr, 1);
    return 0;
}

// InitGrSigHierAndBusTypePropInfo asks this before it lets a single input take a bus.
bool BusLoggingBlock::areBusesSupported() const
{
    return true;
}

// ---- after propagation: contiguous inputs and interpolation ------------------------------------

void BusLoggingBlock::DoPostPropagationTasks()
{
    for (int port = 0; port < getGrNumInputPorts(); ++port) {
        setCompContigInputRequired(port, true);
    }
    // Clearing must come first because the next call appends: without it, a second run on two
    // inputs would leave four flags.
    clearPortsLinearInterpSetting();
    setPortLinearInterpSetting();
}

void BusLoggingBlock::clearPortsLinearInterpSetting()
{
    linearInterp.clear();
}

void BusLoggingBlock::setPortLinearInterpSetting()
{
    const vng::LoggingBlockContext& service = detail::loggingService(this);
    const int n = getGrNumInputPorts();
    linearInterp.reserve(linearInterp.size() + static_cast<std::size_t>(n));
    for (int port = 0; port < n; ++port) {
        // Stores 1 for linear and 0 for every other method, so the exact method cannot be
        // recovered from the flag.
        linearInterp.push_back(service.getInputPortInterpMethod(this, port) == SS_LINEAR_INTERP ? 1 : 0);
    }
}

// Guards the unchecked vector access. Valid ports run from 0 to size - 1, so before the flags are
// filled every port is refused.
void BusLoggingBlock::checkFlagIndex(int port) const
{
    if (port < 0 || port >= getPortLinearInterpSettingSize()) {
        const std::string what = "no interpolation flag for input port " + std::to_string(port);
        detail::throwInternalError(what.c_str());
    }
}

bool BusLoggingBlock::getPortLinearInterpSetting(int port) const
{
    checkFlagIndex(port);
    return linearInterp[static_cast<std::size_t>(port)] != 0;
}

// Builds the text from the flag alone, so each input that is not linear reads as zero-order hold.
// An enumeration value without a message gives an empty string.
std::u16string BusLoggingBlock::getPortLinearInterpSettingStr(int port) const
{
    const int value = getPortLinearInterpSetting(port) ? SS_LINEAR_INTERP : SS_ZOH_INTERP;
    const vnsvStringOrID* text = EnumMsgIds_EnumValue_to_MsgId(&TimeseriesInterpolation_EnumStr(), value);
    return text == nullptr ? std::u16string() : text->getDisplayText().ustring();
}

// Points into the vector itself: one byte per input, getPortLinearInterpSettingSize of them. The
// next clearing or filling of the flags may invalidate it, and with no flags it must not be
// dereferenced.
const std::uint8_t* BusLoggingBlock::getPortLinearInterpSettingAddr() const noexcept
{
    return linearInterp.data();
}

int BusLoggingBlock::getPortLinearInterpSettingSize() const noexcept
{
    return static_cast<int>(linearInterp.size());
}

} // namespace vng_blk

VN_FILE_STATICS();
