/*
 * Implements the construction, copying and destruction of an input port block and its shadows, its
 * port counting for the enclosing subsystem, and the lookup that traces a bus element to its
 * source. The factories build on the constructors, while Clone starts from the copy constructor
 * and then adds what that leaves out. A master holds a set of its shadows and a shadow points back
 * to its master; addShadowInport sets both sides, whereas removeShadowInport and setMasterInport
 * change one side each. Latching and the execution-context bar share the byte mFlags, so its
 * setters must leave each other's bits alone.
 */
#include "langblocks/subsys/InportBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "propagation/vnTypeInfo.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

#include <exception>
#include <memory>
#include <utility>

// ---- highlight -----------------------------------------------------------------------------------

void VnInportBlockHighlight::findSrcBusCreatorBlkAndPort(int, VNBlock** block, int* port, bool) const
{
    // These defaults are what the caller receives when the bus or the element is missing, so a
    // non-null output argument is written on every normal return.
    VNBlock* foundBlock = nullptr;
    int foundPort = 0;
    VnBlockContext* context = mInport.getBlockContext();
    // A non-null bus implies a non-null context, because loadVNbusAtInput answers null without
    // one; that is why context is used below without a check.
    if (VNbus_tag* bus = loadVNbusAtInput(); bus != nullptr) {
        if (const VNbus_tag* node = context->findBusElement(bus, mInport.getElement())) {
            foundBlock = node->block;
            foundPort = node->port;
        }
        // Block and port have been copied out of the node by now, so nothing here reads the bus
        // after its release.
        freeVNbusAtInput(bus);
    }
    if (block != nullptr) {
        *block = foundBlock;
    }
    if (port != nullptr) {
        *port = foundPort;
    }
}

bool VnInportBlockHighlight::getBusTokenInfo(int) const
{
    // The port argument is ignored: there is one mark per block. It is mutable, so setBusTokenMark
    // can change it through a const block.
    return mBusToken;
}

std::u16string VnInportBlockHighlight::getSelectionAtPort(int) const
{
    return mInport.getElement();
}

VNbus_tag* VnInportBlockHighlight::loadVNbusAtInput() const
{
    VnBlockContext* context = mInport.getBlockContext();
    const VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(&mInport);
    // Without a parent there is no subsystem input to read from, so the answer is null rather than
    // an error.
    if (context == nullptr || parent == nullptr) {
        return nullptr;
    }
    VNbus_tag* bus = nullptr;
    // Port numbers count from 1 and the port index from 0: Inport number 3 reads the parent's
    // input at index 2.
    if (vnsvDiagnosticImpl* diagnostic = context->loadBusAtPort(parent, mInport.getPortNumber() - 1, &bus)) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    return bus;
}

void VnInportBlockHighlight::freeVNbusAtInput(VNbus_tag* bus) const
{
    if (bus != nullptr && mInport.getBlockContext() != nullptr) {
        mInport.getBlockContext()->freeBus(bus);
    }
}

// ---- the block -------------------------------------------------------------------------------------

namespace {

// The capability set and capabilities of an Inport.
constexpr int CAPABILITY_SET = 9;
// The port-block record kind of an Inport.
constexpr std::int32_t INPORT_RECORD_KIND = -2;
constexpr int CAPABILITY_ALWAYS = 11;
constexpr int CAPABILITY_NOT_COMPOSITE_A = 12;
constexpr int CAPABILITY_NOT_COMPOSITE_B = 13;
// The engine's flag bits the factory sets on a new block and on its type's flag word.
constexpr std::uint64_t FACTORY_BLOCK_FLAGS = 0x1100190002ULL;
constexpr std::uint32_t FACTORY_TYPE_FLAGS = 0x2 | 0x4000;

} // namespace

// The highlight base only stores the reference to this block, so binding it before the block is
// fully constructed is harmless as long as that constructor reads nothing through it. The rate
// type is computed from -1.0 and 0.0, the same period and offset that PreCompRate starts with, so
// the three fields agree.
InportBlock::InportBlock(bool shadow, VnBlockContext* context)
    : NumberedPortBlock(shadow ? INPORTSHADOW_BLOCK : INPORT_BLOCK, context),
      VnInportBlockHighlight(static_cast<const InportBlock&>(*this))
{
    mPreCompRate.rateType = vnexec::execspec::rate::getRateType(-1.0, 0.0);
}

// Only INPORTSHADOW_BLOCK yields a shadow; any other type value produces a plain INPORT_BLOCK.
InportBlock::InportBlock(VnBlockContext* context, InternalBlockTypeEnum type)
    : InportBlock(type == INPORTSHADOW_BLOCK, context)
{}

// The highlight is bound to the new block, not to other, so it never refers to the source. Members
// not named here take their declared defaults: null master, shadow set and selectors, and a zero
// flag byte. The cached ids become 0 here, unlike the -1 that a newly built block has.
InportBlock::InportBlock(const InportBlock* other)
    : NumberedPortBlock(other), VnInportBlockHighlight(static_cast<const InportBlock&>(*this))
{
    mPreCompRate.rateType = vnexec::execspec::rate::getRateType(-1.0, 0.0);
    mDialogAttribs = false;
    mDataType = mSymbolicDims = mUnit = mComplexity = mFrameData = 0;
    mDimsMode.mode = 0;
}

InportBlock::~InportBlock()
{
    try {
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
        // The selectors are the Inport's: detached and destroyed through the engine, or, with no
        // engine to hand them to, deleted here (a block leaves its graph as it goes).
        for (VNBlock** selector : {&mSelectors.first, &mSelectors.second}) {
            // The member is cleared before the selector is destroyed, so code that reaches back
            // into this block during the detach finds null instead of a dying selector.
            VNBlock* block = std::exchange(*selector, nullptr);
            if (block == nullptr) {
                continue;
            }
            if (VnGrClasses::hasVNContext()) {
                VnGrClasses::GetVNContext().detachAndDestroySelectorBlock(this, block);
            } else {
                delete block;
            }
        }
        // Only the set goes; the shadows in it are not owned and are not deleted.
        utDestroySet(mShadows);
        mShadows = nullptr;
    } catch (...) {
        // Destructors are noexcept by default, so an escaping exception would end the program
        // anyway; the handler makes that explicit.
        std::terminate();
    }
}

VNBlock* InportBlock::CreateDefaultInportOrInportShadowBlock(bool shadow, VnBlockContext* context)
{
    auto* block = new InportBlock(shadow, context);
    block->setGrName(u"Inport");
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(1);
    block->setGrOutputPortMessageMode(0, 0);
    // The dialog is registered before the loop below addresses its parameters by position.
    InportBlockPrmDescs::getInstance()->regBlockDialog(block);
    // The flags are OR-ed in so that bits already set by the constructors survive.
    block->setAttribWord(block->getAttribWord() | FACTORY_BLOCK_FLAGS);
    block->setBlockTypeFlag(FACTORY_TYPE_FLAGS, true);
    for (int position : {InportBlockPrmDescs::PORT_NAME, InportBlockPrmDescs::ELEMENT,
                         InportBlockPrmDescs::IS_BUS_ELEMENT_PORT}) {
        block->setGrParamEnabled(position, false);
        block->setGrParamVisible(position, false);
    }
    return block;
}

VNBlock* InportBlock::CreateDefaultInportBlock(VnBlockContext* context)
{
    return CreateDefaultInportOrInportShadowBlock(false, context);
}

VNBlock* InportBlock::CreateDefaultInportShadowBlock(VnBlockContext* context)
{
    return CreateDefaultInportOrInportShadowBlock(true, context);
}

// The copy constructor leaves the selectors null and the rate at its default, so both are carried
// over here. Selectors must be copied, not shared: each block's destructor destroys its own, and a
// shared one would be destroyed twice.
VNBlock* InportBlock::Clone() const
{
    auto* clone = new InportBlock(this);
    VNBlock* const mine[] = {mSelectors.first, mSelectors.second};
    VNBlock** theirs[] = {&clone->mSelectors.first, &clone->mSelectors.second};
    for (int i = 0; i < 2; ++i) {
        if (mine[i] != nullptr) {
            VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
            VNBlock* copy = engine.copySelectorBlock(mine[i], true);
            engine.attachSelectorBlock(clone, copy);
            *theirs[i] = copy;
        }
    }
    // Sets the lowest bit as the clone mark and keeps the other bits of the byte.
    clone->setCloneByte(static_cast<std::uint8_t>(clone->getCloneByte() | 0x1));
    clone->mPreCompRate = mPreCompRate;
    return clone;
}

VNPortBlockInfo InportBlock::getPortBlockInfo() const
{
    if (getBlockType() == INPORTSHADOW_BLOCK) {
        return VNPortBlockInfo{4, 0, 0};
    }
    return VNPortBlockInfo{INPORT_RECORD_KIND, getPortNumber(), getPortSubIndex()};
}

int InportBlock::getBlockInterfaceElementType() const
{
    // The conditional binds looser than &&, so 3 needs both the feature and a composite block;
    // either one missing gives 1.
    return vn::sysarch::compositePortsFeatIsOn() && getIsComposite() ? 3 : 1;
}

std::u16string InportBlock::GetBaseName() const
{
    static const std::u16string base = u"In";
    return base;
}

bool InportBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

const VnBlockCapabilities* InportBlock::getCapabilities() const
{
    // AllocCapabilities needs a non-const block, hence the cast in this const query. If it answers
    // null, that null is passed on to the caller.
    auto* self = const_cast<InportBlock*>(this);
    VnBlockCapabilities* capabilities = self->AllocCapabilities(CAPABILITY_SET);
    if (capabilities != nullptr) {
        capabilities->add(CAPABILITY_ALWAYS, 1, nullptr);
        if (!getIsComposite()) {
            capabilities->add(CAPABILITY_NOT_COMPOSITE_A, 1, nullptr);
            capabilities->add(CAPABILITY_NOT_COMPOSITE_B, 1, nullptr);
        }
    }
    return capabilities;
}

const NumberedPortBlockPrmDescs* InportBlock::getPrmDescs() const
{
    return InportBlockPrmDescs::getInstance();
}

bool InportBlock::isOnGraphPortMap() const
{
    // A shadow repeats its master's port, so it takes no slot of its own in the graph's port map.
    return getBlockType() == INPORT_BLOCK;
}

NumberedPortBlock* InportBlock::getInportShadowMaster() const
{
    // Null has two meanings here: the block is not a shadow, or it is a shadow not yet linked to a
    // master.
    return getBlockType() == INPORTSHADOW_BLOCK ? mMaster : nullptr;
}

int InportBlock::getNumSubsystemPortsFromGraph(const vnGraph* graph) const
{
    if (graph == nullptr) {
        return 0;
    }
    // The port slots up to the last one in use, not the Inport blocks: a block moved past the last
    // number leaves a hole behind, and the subsystem needs an input for every slot up to its number.
    const GraphPortMap& ports = graph->getPortMap();
    // Only trailing empty slots are dropped. With 6 slots of which 1 and 4 are in use, the loop
    // stops at 4 and the hole at 2 and 3 still counts; one control port block then makes the
    // result 5.
    int slots = ports.nInports();
    while (slots > 0 && ports.inport(slots - 1) == nullptr) {
        --slots;
    }
    return slots + graph->getNumControlPortBlocks();
}

int InportBlock::getNumSubsystemPortsFromBlock(VNBlock* subsystem) const
{
    return subsystem == nullptr ? 0 : subsystem->getGrNumInputPorts();
}

void InportBlock::setNumSubsystemPorts(VNBlock* subsystem, const vnGraph* graph, int count) const
{
    if (subsystem != nullptr) {
        // The total comes from the caller, but the breakdown by port kind is taken from the graph,
        // so the graph should already reflect the change when this is called.
        const InputPortCounts counts = vnGetInputPortCountsUsingGraph(graph);
        subsystem->setGrNumInputPorts(count, &counts, 1);
    }
}

void InportBlock::deleteSubsystemPorts(VNBlock* subsystem, int first, int count) const
{
    if (subsystem != nullptr) {
        subsystem->removeGrInputPorts(first, count);
    }
}

// The new number is not used from the argument. Shadows show their master's port, so each one has
// its parameter caches updated first and is then refreshed, which needs the engine.
void InportBlock::postSetPortNumber(int)
{
    if (VNFEAT_EnableNumberedPortBlockParamUndo->value() == 1 && VnGrClasses::hasVNContext()) {
        VnGrClasses::GetVNContext().paramUndoHook(this, std::string());
    }
    for (void* e = utGetNextSetElement(mShadows, nullptr); e != nullptr; e = utGetNextSetElement(mShadows, e)) {
        auto* shadow = static_cast<InportBlock*>(e);
        shadow->updateParamCaches();
        if (VnGrClasses::hasVNContext()) {
            VnGrClasses::GetVNContext().refreshBlock(shadow);
        }
    }
}

// The int members return to -1, their declared start value, so values of an earlier evaluation
// cannot linger. mDialogAttribs becomes true, whereas a new block starts with false.
void InportBlock::resetDialogCache()
{
    mDlgDims = VnDims();
    mSymbolicDims = -1;
    mDimsMode.mode = -1;
    mDataType = -1;
    mUnit = -1;
    mComplexity = -1;
    mFrameData = -1;
    mDialogAttribs = true;
}

void InportBlock::setLatchInput(vnInportLatchType type) noexcept
{
    if (type == VN_INPORT_LATCH_OUTSIDE_DELAY || type == VN_INPORT_LATCH_INSIDE_COPY) {
        // The old field is cleared before the new type is OR-ed in. With flags 0x9, type 2 gives
        // 0x9 | 0x4 = 0xD, leaving bits 0x1 and 0x8 intact. Without the clearing, storing 2 over 1
        // would leave 3, which getLatchInput reads as no latch.
        mFlags = static_cast<std::uint8_t>((mFlags & ~FLAG_LATCH_MASK) | (static_cast<int>(type) << FLAG_LATCH_SHIFT));
    } else if (type == VN_INPORT_NO_LATCH) {
        mFlags = static_cast<std::uint8_t>(mFlags & ~FLAG_LATCH_MASK);
    }
}

vnInportLatchType InportBlock::getLatchInput() const noexcept
{
    const int field = (mFlags & FLAG_LATCH_MASK) >> FLAG_LATCH_SHIFT;
    // The two-bit field can also hold 3, which is no latch type and is answered as
    // VN_INPORT_NO_LATCH, like 0.
    return field == 1 || field == 2 ? static_cast<vnInportLatchType>(field) : VN_INPORT_NO_LATCH;
}

void InportBlock::setExecContextBar(bool on) noexcept
{
    mFlags = static_cast<std::uint8_t>(on ? (mFlags | FLAG_EXEC_CONTEXT_BAR) : (mFlags & ~FLAG_EXEC_CONTEXT_BAR));
}

void InportBlock::callEvalPrmsIfNotBeingEvaled()
{
    const vnGraph* graph = getGraph();
    // The first test keeps an evaluation from starting itself again; the null test on graph must
    // come before its diagram is asked for.
    if (getBeingEvaluated() || graph == nullptr || graph->getBlockDiagram() == nullptr) {
        return;
    }
    if (vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().evalBlockParams(this, true)) {
        ThrowException(diagnostic);
    }
}

// These setters write the dialog parameter at its position in InportBlockPrmDescs; they do not
// assign the cached fields such as mDataType themselves.
void InportBlock::setMinParam(const std::u16string& value) { setGrParamValue(InportBlockPrmDescs::OUT_MIN, value); }
void InportBlock::setMaxParam(const std::u16string& value) { setGrParamValue(InportBlockPrmDescs::OUT_MAX, value); }
void InportBlock::setDataTypeParam(const std::u16string& value)
{
    setGrParamValue(InportBlockPrmDescs::OUT_DATA_TYPE_STR, value);
}
void InportBlock::setDimensionsParam(const std::u16string& value)
{
    setGrParamValue(InportBlockPrmDescs::PORT_DIMENSIONS, value);
}
void InportBlock::setDimensionsModeParam(const std::u16string& value)
{
    setGrParamValue(InportBlockPrmDescs::VAR_SIZE_SIG, value);
}
void InportBlock::setSamplingModeParam(const std::u16string& value)
{
    setGrParamValue(InportBlockPrmDescs::SAMPLING_MODE, value);
}
void InportBlock::setUnitsParam(const std::u16string& value) { setGrParamValue(InportBlockPrmDescs::UNIT, value); }
void InportBlock::setSampleTimeParam(const std::u16string& value)
{
    setGrParamValue(InportBlockPrmDescs::SAMPLE_TIME, value);
}
void InportBlock::setSignalTypeParam(int complexity)
{
    // Signal type is an enumeration parameter, so it is set by its integer value and not by text
    // like the others.
    setGrEnumParamValue(InportBlockPrmDescs::SIGNAL_TYPE, complexity);
}

void InportBlock::addShadowInport(VNBlock* shadow)
{
    if (shadow == nullptr) {
        return;
    }
    // The set entry comes first: if memory runs out, the exception leaves before the shadow's
    // master is changed, so no shadow points to a master that does not list it.
    if (!ensureShadowSet() || !utAddElementToSet(mShadows, shadow)) {
        ThrowMemoryAllocationError();
    }
    // A block of another class stays in the set without a back link, and a block is never made its
    // own master.
    if (auto* block = dynamic_cast<InportBlock*>(shadow); block != nullptr && block != this) {
        block->mMaster = this;
    }
}

void InportBlock::removeShadowInport(const VNBlock* shadow) noexcept
{
    // The shadow's own mMaster is unchanged, and a set that becomes empty is kept until
    // destroyShadowSet or the destructor.
    utRemoveElementFromSet(mShadows, shadow);
}

bool InportBlock::ensureShadowSet()
{
    if (mShadows == nullptr) {
        mShadows = utCreateSet();
    }
    return mShadows != nullptr;
}

void InportBlock::destroyShadowSet() noexcept
{
    utDestroySet(mShadows);
    // Resetting the pointer lets ensureShadowSet build a new set later and keeps the destructor
    // from destroying the old one again.
    mShadows = nullptr;
}

void InportBlock::setMasterInport(VNBlock* master)
{
    if (master != nullptr && vn::sysarch::dataModelFeatIsOn() && hasValidModeledBlock()) {
        setModeledBlock(vn::mdfcore::interfaceModel::PortBlock());
    }
    // A null argument or a block that is no InportBlock clears the master. This block is not
    // entered in the master's shadow set; addShadowInport does that.
    mMaster = dynamic_cast<InportBlock*>(master);
}

const utSet* GetShadowedInports(const VNBlock* inport)
{
    // dynamic_cast of null gives null, so a null block and a block of another class both get a
    // null answer.
    const auto* block = dynamic_cast<const InportBlock*>(inport);
    return block == nullptr ? nullptr : block->getShadowInports();
}

utSet* GetShadowedInports(VNBlock* inport)
{
    auto* block = dynamic_cast<InportBlock*>(inport);
    return block == nullptr ? nullptr : block->getShadowSet();
}

VN_FILE_STATICS();
