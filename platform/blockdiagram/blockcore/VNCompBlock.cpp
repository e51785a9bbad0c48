/*
 * Holds the compiled side of a block: attributes in the compiled records of its ports, plus work
 * vectors, run-time parameters, zero-crossing signals and sampling information kept on the block.
 * Port setters write what propagation delivers, and resetCompiledData puts the port records and
 * many block-level fields back to their start values. Run-time parameter slots have to be sized
 * before they are registered, and some registrations also go on to the engine through the block
 * context. Questions about the simulation are answered by following the block's graph to its root
 * diagram and on to the compiled one.
 */
#include "platform/blockdiagram/blockcore/VNCompBlock.hpp"

#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <stdexcept>
#include <string>

namespace {

// Resolves an alias to the type behind it. Unset and "none" types are returned unchanged since
// they have no table entry to look up, and without a table the type itself is the best answer.
int aliasedThru(const VNTypeSys::DataTypeTable* table, int dataType)
{
    if (dataType == -1 || dataType == VN_DTYPE_NONE || table == nullptr) {
        return dataType;
    }
    return table->getDataTypeAliasedThruTo(dataType);
}

} // namespace

// Shared failure for port numbers that do not exist; the flag just selects the word in the
// message.
void VNCompBlock::throwNoSuchPort(bool input, int index)
{
    throw std::out_of_range(std::string(input ? "input" : "output") + " port " + std::to_string(index) +
                            " does not exist");
}

VNCompBlock::VNCompBlock() : mSamplingInfo(std::make_unique<BlockSamplingInfo>()) {}

// A copy takes the base part and mBaseTypesOnly but gets sampling information of its own. The
// members not named here start from their defaults, so compiled results do not carry over to the
// copy.
VNCompBlock::VNCompBlock(const VNCompBlock& other)
    : VNRootBlock(other), mBaseTypesOnly(other.mBaseTypesOnly), mSamplingInfo(std::make_unique<BlockSamplingInfo>())
{
}

VNCompBlock::~VNCompBlock() = default;

// Returns the block to its state before compilation. Work vectors, run-time parameter slots and
// the per-port vectors are not touched here; they have their own setters.
void VNCompBlock::resetCompiledData()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        // Assigning a fresh record resets all of the port's compiled attributes at once, including
        // fields added to the record later.
        getGrInputPort(i)->comp() = VNCompPortRecord();
    }
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        getGrOutputPort(i)->comp() = VNCompPortRecord();
    }
    mCompFlags = 0;
    mCompFlags2 = 0;
    mCompilerData = nullptr;
    mOwnerSystem = nullptr;
    // Ends the life of the signal records, so pointers from getCompZcSignalInfo must not be kept
    // across a reset.
    mZcSignals.clear();
    mOwnerSystemKey = 0;
    // Minus one marks "no index", since 0 would be a valid position; mSortedOrderIndex below
    // follows the same rule.
    mSimBlockIndex = -1;
    *mSamplingInfo = BlockSamplingInfo();
    mJacobianConfig = 0;
    mJacobianFlag = 0;
    mJacobianFlagText.clear();
    mForceEmitLevel = 0;
    mSortedOrderIndex = -1;
    mCompDisabled = false;
    mSingleRuntimeRateTid = 0;
    mMassMatrixType = 0;
    mMassMatrixNzMax = 0;
    mCompTargetValue = 0;
    mCompConfigFlags = 0;
}

namespace {

void setAttribBit(VNCompPortRecord& record, int bit, bool on)
{
    // The one is widened to 64 bits before the shift so that bits above 31 work; bit must lie in 0
    // to 63. Clearing bit 3 (mask 8) in a word of 10 leaves 2.
    const std::uint64_t mask = std::uint64_t{1} << bit;
    record.attribWord = on ? (record.attribWord | mask) : (record.attribWord & ~mask);
}

} // namespace

void VNCompBlock::setCompInputPortAttribBit(int bit, int port, bool on)
{
    setAttribBit(getCompInputPortRecord(port), bit, on);
}

void VNCompBlock::setCompOutputPortAttribBit(int bit, int port, bool on)
{
    setAttribBit(getCompOutputPortRecord(port), bit, on);
}

void VNCompBlock::setCompInputPortDataType(int port, int dataType)
{
    getCompInputPortRecord(port).storeDataType(dataType);
}

void VNCompBlock::setCompOutputPortDataType(int port, int dataType)
{
    getCompOutputPortRecord(port).storeDataType(dataType);
}

void VNCompBlock::setCompInputPortSymbolicDims(int port, int id)
{
    getCompInputPortRecord(port).storeSymbolicDims(id);
}

void VNCompBlock::setCompOutputPortSymbolicDims(int port, int id)
{
    getCompOutputPortRecord(port).storeSymbolicDims(id);
}

void VNCompBlock::setCompInputPortUnit(int port, int unit)
{
    getCompInputPortRecord(port).storeUnit(unit);
}

void VNCompBlock::setCompOutputPortUnit(int port, int unit)
{
    getCompOutputPortRecord(port).storeUnit(unit);
}

int VNCompBlock::getCompInputPortDimensionsMode(int port) const
{
    return getCompInputPortRecord(port).dimensionsMode;
}

void VNCompBlock::setCompInputPortDimensionsMode(int port, const VnPropagatedInfo<DimensionsMode_T>* mode)
{
    // The record is fetched before mode is tested, so the port number is looked up even when there
    // is nothing to store.
    VNCompPortRecord& r = getCompInputPortRecord(port);
    if (mode != nullptr) {
        r.dimensionsMode = mode->value.mode;
    }
}

int VNCompBlock::getCompInputPortSamplingMode(int port) const
{
    return getCompInputPortRecord(port).samplingMode;
}

void VNCompBlock::setCompInputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode)
{
    VNCompPortRecord& r = getCompInputPortRecord(port);
    if (mode != nullptr) {
        r.samplingMode = mode->value;
    }
}

void VNCompBlock::setCompOutputPortSamplingMode(int port, const VnPropagatedInfo<int>* mode)
{
    VNCompPortRecord& r = getCompOutputPortRecord(port);
    // A null mode means that nothing was propagated and keeps the present value; it does not reset
    // the port to -1.
    if (mode != nullptr) {
        r.samplingMode = mode->value;
    }
}

bool VNCompBlock::getCompContigInputRequired(int port) const
{
    return getCompInputPortRecord(port).testFlag(VNCompPortRecord::CONTIG_INPUT_REQUIRED);
}

void VNCompBlock::setCompContigInputRequired(int port, bool on)
{
    getCompInputPortRecord(port).setFlag(VNCompPortRecord::CONTIG_INPUT_REQUIRED, on);
}

void VNCompBlock::setCompInputPortComplexSignal(int port, int complexity)
{
    getCompInputPortRecord(port).setComplexity(complexity);
}

void VNCompBlock::setCompOutputPortComplexSignal(int port, int complexity)
{
    getCompOutputPortRecord(port).setComplexity(complexity);
}

const VnDims& VNCompBlock::getCompInputPortDims(int port) const
{
    return getCompInputPortRecord(port).dims;
}

const VnDims& VNCompBlock::getCompOutputPortDims(int port) const
{
    return getCompOutputPortRecord(port).dims;
}

void VNCompBlock::setCompInputPortDims(int port, const VnDims& dims)
{
    // Copies the dimensions. The getter returns a reference to this same field, so earlier
    // references see the new value.
    getCompInputPortRecord(port).dims = dims;
}

void VNCompBlock::setCompOutputPortDims(int port, const VnDims& dims)
{
    getCompOutputPortRecord(port).dims = dims;
}

int VNCompBlock::getCompInputPortAliasedThruDataType(int port) const
{
    // The port keeps the alias itself; it is resolved on each call, so getCompInputPortDataType
    // still reports the type as it was set.
    return aliasedThru(getGrDataTypeTable(), getCompInputPortDataType(port));
}

int VNCompBlock::getCompOutputPortAliasedThruDataType(int port) const
{
    return aliasedThru(getGrDataTypeTable(), getCompOutputPortDataType(port));
}

bool VNCompBlock::getCompAllElsFcnCalls(int port) const
{
    return getCompOutputPortRecord(port).testFlag(VNCompPortRecord::ALL_ELS_FCN_CALLS);
}

void VNCompBlock::setCompAllElsFcnCalls(int port, bool on)
{
    getCompOutputPortRecord(port).setFlag(VNCompPortRecord::ALL_ELS_FCN_CALLS, on);
}

void VNCompBlock::setCompNumDWork(int n)
{
    // Resizing keeps the entries below n with their contents, and new ones start with defaults.
    // Zero or a negative n removes them all.
    mDWorks.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
}

VNCompBlock::DWork& VNCompBlock::getCompDWork(int i)
{
    // A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it as
    // it does for an index past the end.
    return mDWorks.at(static_cast<std::size_t>(i));
}

const VNCompBlock::DWork& VNCompBlock::getCompDWork(int i) const
{
    return mDWorks.at(static_cast<std::size_t>(i));
}

// Unlike getCompDWork, a bad index yields an empty name instead of an exception. That name is
// static so the returned reference stays valid.
const std::string& VNCompBlock::getCompDWorkName(int i) const
{
    static const std::string none;
    return i >= 0 && i < getCompNumDWork() ? mDWorks[static_cast<std::size_t>(i)].name : none;
}

namespace {
// Countdown to a deliberate allocation failure in setCompDWorkName; -1 means that none is planned.
// It is shared by all blocks.
int gDWorkNamingsBeforeFailure = -1;
}

// Asks for a failure after the given number of successful namings: with 2, two calls succeed, the
// third throws, and the fourth works again.
void VNCompBlock::failDWorkNaming(int succeedingFirst) noexcept
{
    gDWorkNamingsBeforeFailure = succeedingFirst;
}

void VNCompBlock::setCompDWorkName(int i, const std::string& name)
{
    // Looked up first, so a bad index throws without using up a step of the countdown.
    DWork& w = getCompDWork(i);
    if (gDWorkNamingsBeforeFailure == 0) {
        // Switched off before the throw, so the failure happens once and a retry succeeds.
        gDWorkNamingsBeforeFailure = -1;
        throw fl::except::bad_alloc();
    }
    if (gDWorkNamingsBeforeFailure > 0) {
        --gDWorkNamingsBeforeFailure;
    }
    w.name = name;
}

// Sets the shape and type of an existing entry; its name and usage flag keep their values.
void VNCompBlock::setCompDWorkInfo(int i, int width, int dataType, int complexity)
{
    DWork& w = getCompDWork(i);
    w.dims = VnDims(width);
    w.dataType = dataType;
    w.complexity = complexity;
}

// Appends an entry and returns its index. Keep that index and not a reference from getCompDWork,
// because growing the vector may move the entries.
int VNCompBlock::addCompDWork(const std::string& name, int width, int dataType, int complexity, int usage)
{
    DWork w;
    w.name = name;
    w.dims = VnDims(width);
    w.dataType = dataType;
    w.complexity = complexity;
    w.usageFlag = usage;
    mDWorks.push_back(std::move(w));
    return static_cast<int>(mDWorks.size()) - 1;
}

void VNCompBlock::DefaultBlockJacobianConfig() noexcept
{
    mJacobianConfig = VN_JACOBIAN_CONFIG_DEFAULT;
}

void VNCompBlock::setCompDWorkWidth(int i, int width)
{
    getCompDWork(i).dims = VnDims(width);
}

void VNCompBlock::setCompDWorkXCGProperties(int i, const std::string& identifier, bool resolveIdentifier,
                                            int storageClass, const std::string& typeQualifier)
{
    DWork& w = getCompDWork(i);
    w.cgIdentifier = identifier;
    w.resolveIdentifier = resolveIdentifier;
    w.storageClass = storageClass;
    w.typeQualifier = typeQualifier;
}

bool VNCompBlock::QuerySimStatusSetting(int setting, bool flag) const
{
    // The downcast relies on the object being a complete VNBlock, so this must not be called while
    // the base is still under construction.
    const VNBlock* self = static_cast<const VNBlock*>(this);
    VnBlockContext* context = self->getBlockContext();
    // Without a block context there is no engine to ask, and the answer is false.
    return context != nullptr && context->querySimStatusSetting(self, setting, flag);
}

double VNCompBlock::getCompFixedStepSize() const noexcept
{
    const vnGraph* graph = static_cast<const VNBlock*>(this)->getGraph();
    const VNRootBD* bd = graph == nullptr ? nullptr : graph->getBlockDiagram();
    // Zero stands for "no diagram to ask", as when the block is not in a graph.
    return bd == nullptr ? 0.0 : bd->getFixedStepSize();
}

void VNCompBlock::setCompNumRTPs(int n)
{
    // Clearing first makes each slot start empty, even when the count is unchanged; a bare resize
    // would keep old registrations.
    mRTPs.clear();
    mRTPs.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
}

VNCompBlock::RunTimePrm& VNCompBlock::getCompRTP(int slot)
{
    return mRTPs.at(static_cast<std::size_t>(slot));
}

const VNCompBlock::RunTimePrm& VNCompBlock::getCompRTP(int slot) const
{
    return mRTPs.at(static_cast<std::size_t>(slot));
}

void VNCompBlock::RegRTP(int slot, int prmIndex, int dataType, int width)
{
    // Throws std::out_of_range unless setCompNumRTPs has made room for the slot.
    RunTimePrm& prm = getCompRTP(slot);
    // Starts from an empty record so that nothing remains of an earlier registration, such as its
    // name or value.
    prm = RunTimePrm{};
    prm.present = true;
    prm.prmIndex = prmIndex;
    prm.dataType = dataType;
    prm.width = width;
}

void VNCompBlock::RegRTPValue(int slot, const std::string& name, int dataType, int width, void* value)
{
    // Ownership is taken before the slot is looked up: if the slot is out of range and getCompRTP
    // throws, the value is still freed. It must come from the allocator that utFree belongs to.
    std::shared_ptr<void> owned(value, [](void* p) { utFree(p); });
    RunTimePrm& prm = getCompRTP(slot);
    prm = RunTimePrm{};
    prm.present = true;
    prm.name = name;
    prm.dataType = dataType;
    prm.width = width;
    prm.value = std::move(owned);
}

void VNCompBlock::setCompOutputPortDefinedDimsDependRules(int port, std::shared_ptr<const VnDimsRules> rules)
{
    (void)getCompOutputPortRecord(port); // an unknown port throws
    // The vector grows when a port first needs rules. Setting port 2 on an empty vector makes
    // three entries, with ports 0 and 1 left null.
    if (static_cast<std::size_t>(port) >= mDefinedDimsRules.size()) {
        mDefinedDimsRules.resize(static_cast<std::size_t>(port) + 1);
    }
    mDefinedDimsRules[static_cast<std::size_t>(port)] = std::move(rules);
}

// Null means no rules, whether the port was never given one or does not exist; the setter throws
// for an unknown port, this does not. The pointer stays valid as long as the rules are owned by
// the block or another holder.
const VnDimsRules* VNCompBlock::getCompOutputPortDefinedDimsDependRules(int port) const noexcept
{
    return port < 0 || static_cast<std::size_t>(port) >= mDefinedDimsRules.size()
               ? nullptr
               : mDefinedDimsRules[static_cast<std::size_t>(port)].get();
}

std::size_t VNCompBlock::getCompOutputPortElementSize(int port) const
{
    return vnuDataTypeElementSize(getCompOutputPortDataType(port));
}

std::size_t VNCompBlock::getCompInputPortElementSize(int port) const
{
    return vnuDataTypeElementSize(getCompInputPortDataType(port));
}

void VNCompBlock::setCompDWorkDesignMinMaxFromSignalObject(int i, const dxArray_tag* signalObject)
{
    DWork& w = getCompDWork(i);
    // An object that is not a struct carries no limits to read, and the entry keeps those it has.
    if (signalObject == nullptr || !dxIsStruct(signalObject)) {
        return;
    }
    const dxArray* lo = dxGetField(signalObject, 0, "Min");
    const dxArray* hi = dxGetField(signalObject, 0, "Max");
    // Each limit is accepted on its own, and only as a double with one element. A missing, empty
    // or vector Min leaves designMin as it was while Max may still be taken.
    if (lo != nullptr && dxIsDouble(lo) && dxGetNumberOfElements(lo) == 1) {
        w.designMin = dxGetScalar(lo);
    }
    if (hi != nullptr && dxIsDouble(hi) && dxGetNumberOfElements(hi) == 1) {
        w.designMax = dxGetScalar(hi);
    }
}

// Counts elements, not entries: two matching entries of widths 3 and 2 give 5.
int VNCompBlock::getCompNumDoubleRealDStates() const
{
    int n = 0;
    for (const DWork& w : mDWorks) {
        // A complexity of 0 or below passes as real, so an entry whose complexity is still -1 is
        // counted too.
        if (w.usageFlag == 1 && w.dataType == 0 && w.complexity <= 0) {
            n += w.dims.getWidth();
        }
    }
    return n;
}

namespace {

// Stores a per-port value in a vector that grows on demand. Writing port 2 of an empty vector
// gives three entries, the first two T{}; a negative port is ignored.
template <class T>
void setAt(std::vector<T>& v, int port, T value)
{
    if (port < 0) {
        return;
    }
    if (static_cast<std::size_t>(port) >= v.size()) {
        v.resize(static_cast<std::size_t>(port) + 1, T{});
    }
    v[static_cast<std::size_t>(port)] = value;
}

// Counterpart of setAt: a port beyond the end reads as T{}, so ports that were not set look like
// false or 0. Returning by value lets it serve vector<bool>, which has no real bool elements to
// refer to.
template <class T>
T getAt(const std::vector<T>& v, int port)
{
    return port < 0 || static_cast<std::size_t>(port) >= v.size() ? T{} : static_cast<T>(v[static_cast<std::size_t>(port)]);
}

} // namespace

void VNCompBlock::setCompIsInputPortExternInCGIR(int port, int on)
{
    setAt(mExternInCGIR, port, on);
}

bool VNCompBlock::getCompIsInputPortExternInCGIR(int port) const
{
    // The setter keeps an int, and any non-zero value counts as true.
    return getAt(mExternInCGIR, port) != 0;
}

void VNCompBlock::setCompInputPortOptimizeInIR(int port, bool on)
{
    setAt(mInputOptimizeInIR, port, on);
}

bool VNCompBlock::getCompInputPortOptimizeInIR(int port) const
{
    return getAt(mInputOptimizeInIR, port);
}

void VNCompBlock::setCompOutputPortOptimizeInIR(int port, bool on)
{
    setAt(mOutputOptimizeInIR, port, on);
}

bool VNCompBlock::getCompOutputPortOptimizeInIR(int port) const
{
    return getAt(mOutputOptimizeInIR, port);
}

bool VNCompBlock::RunTimePrm::isRTPrmPotentiallyTunable(const VNBlock* block) const
{
    // Tunability is asked for by dialog parameter index, so an empty slot, or one with no such
    // index, cannot be tunable.
    if (!present || prmIndex < 0 || block == nullptr) {
        return false;
    }
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isParameterTunable(block, prmIndex);
}

namespace {

// Hands the attributes to the engine; its diagnostic is thrown.
void registerWithEngine(VNCompBlock* self, VnRTPrmAttribs* attribs)
{
    VNBlock* block = static_cast<VNBlock*>(self);
    VnBlockContext* context = block->getBlockContext();
    if (context == nullptr) {
        // This function takes over attribs, so with no engine to pass them to they are deleted
        // here. Callers must not touch them after the call.
        delete attribs;
        return;
    }
    if (vnsvDiagnosticImpl* diagnostic = context->registerRunTimeParam(block, attribs)) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

} // namespace

void VNCompBlock::RegRTP(int slot, VnRTPrmAttribs* attribs, const VNPrmDescList*, bool, bool, void*)
{
    RunTimePrm& prm = getCompRTP(slot);
    // Emptied before the null test, so passing null attributes is the way to clear a slot.
    prm = RunTimePrm{};
    if (attribs == nullptr) {
        return;
    }
    prm.present = true;
    prm.name = attribs->getName();
    prm.dataType = attribs->getDataType();
    // The width is the product of the dimensions: 2 and 3 give 6, and an empty list gives 1, a
    // scalar.
    int width = 1;
    for (int d : attribs->getDims()) {
        width *= d;
    }
    prm.width = width;
    // Attributes of this derived kind carry a computed value. It is moved into the slot, which
    // frees it with utFree once the last holder lets go.
    if (auto* computed = dynamic_cast<VnRTPrmAttribsWithoutEDPrmAttribs*>(attribs)) {
        prm.complex = computed->getComplexity() == 1;
        prm.value = std::shared_ptr<void>(computed->takeValue(), [](void* p) { utFree(p); });
    }
    // Comes last because attribs may be gone when it returns. If the engine's diagnostic is
    // thrown, the slot stays filled in.
    registerWithEngine(this, attribs);
}

void VNCompBlock::RegRTPUntyped(int slot, const VNPrmDescList* list, int prmIndex)
{
    RunTimePrm& prm = getCompRTP(slot);
    prm = RunTimePrm{};
    // A missing list or descriptor is tolerated: the slot is registered with an empty name but
    // keeps its parameter index.
    const VNPrmDesc* desc = list == nullptr ? nullptr : list->getPrmDesc(prmIndex);
    prm.present = true;
    prm.untyped = true;
    prm.prmIndex = prmIndex;
    prm.name = desc == nullptr ? std::string() : desc->getName();
    // Gives the engine just the name, with no dimensions and a data type of -1, since neither is
    // known yet. registerWithEngine takes over the new object.
    registerWithEngine(this, new VnRTPrmAttribs(prm.name, {}, -1));
}

int VNCompBlock::setCompCreateAndAddZcSignalInfo(const std::string& name, int width, std::uint8_t eventByte,
                                                 double tolerance, int signalType, bool flag)
{
    VnZcSignalInfo info;
    info.name = name;
    info.width = width;
    info.eventByte = eventByte;
    info.tolerance = tolerance;
    info.signalType = signalType;
    info.flag = flag;
    info.flagByte = flag ? 0x01 : 0x00;
    // One mark per element, initially false. A negative width gives an empty mask, though
    // info.width keeps the number as passed.
    info.mask.assign(width < 0 ? 0 : static_cast<std::size_t>(width), false);
    mZcSignals.push_back(std::move(info));
    // The index of the new signal, to be used with getCompZcSignalInfo. Pointers obtained earlier
    // may be invalid after this call because the vector can move.
    return static_cast<int>(mZcSignals.size()) - 1;
}

VnZcSignalInfo* VNCompBlock::getCompZcSignalInfo(int index) noexcept
{
    return index < 0 || index >= getCompNumZcSignalInfos() ? nullptr : &mZcSignals[static_cast<std::size_t>(index)];
}

const VnZcSignalInfo* VNCompBlock::getCompZcSignalInfo(int index) const noexcept
{
    return index < 0 || index >= getCompNumZcSignalInfos() ? nullptr : &mZcSignals[static_cast<std::size_t>(index)];
}

bool VNCompBlock::getCompInputPortElementHasContinuousSampleTime(int port, int element) const noexcept
{
    // A negative port is sorted out before the lookup, so an unknown port gives false here and no
    // exception.
    const vnPort* p = port < 0 ? nullptr : getGrInputPort(port);
    if (p == nullptr || element < 0) {
        return false;
    }
    const std::vector<std::uint8_t>& marks = p->comp().continuousElements;
    // The marks may be shorter than the port is wide; elements without a mark count as not
    // continuous.
    return static_cast<std::size_t>(element) < marks.size() && marks[static_cast<std::size_t>(element)] != 0;
}

VNExecBlock* VNCompBlock::getSimBlockForBlock() const
{
    // Each step may be missing, for instance before compilation, so a null is passed down the
    // chain and becomes the result.
    const auto* self = static_cast<const VNBlock*>(this);
    const vnGraph* graph = self->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const VNExecBD* exec = compiled == nullptr ? nullptr : compiled->getExecBD();
    const vnSimBlock_tag* record = exec == nullptr ? nullptr : exec->vnuGetSimBlockForBlock(self);
    return record == nullptr ? nullptr : record->execBlock;
}

namespace {

// The compiled diagram the block belongs to, or null when it has no graph, root diagram or
// compiled diagram. The queries below turn that null into false.
const VNCompBD* compiledDiagramOf(const VNCompBlock* block)
{
    const auto* self = static_cast<const VNBlock*>(block);
    const vnGraph* graph = self->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

constexpr int kAcceleratorMode = 2;

} // namespace

bool VNCompBlock::getCompIsSimAccelerated() const
{
    const VNCompBD* compiled = compiledDiagramOf(this);
    return compiled != nullptr && compiled->getSimulationMode() == kAcceleratorMode;
}

bool VNCompBlock::getCompInSimulation() const
{
    const VNCompBD* compiled = compiledDiagramOf(this);
    // Tests bit 0 of the build mode and ignores the rest: mode 2 counts as simulation, mode 3 does
    // not.
    return compiled != nullptr && (compiled->getBuildMode() & 0x1) == 0;
}

bool VNCompBlock::getCompIsSimConfiguredForXCG() const
{
    // Gives the same answer as the accelerator test, so a change there changes this one as well.
    return getCompIsSimAccelerated();
}
