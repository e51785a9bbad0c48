/*
 * Keeps the block table of one propagation run and the port graph laid over it. Each entered block
 * gets a BlockEntry and a contiguous stretch of port slots, and its index is written back into the
 * block itself. The slot numbering is shared by the port states, port pointers, link starts and
 * marks, so these arrays must stay in step. The graph is built after the last block is entered,
 * because entering another block empties the link starts. Along the way each block's EngInterface
 * is looked up through a cache keyed by dynamic type.
 */
#include "propagation/PropMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/IsVirtualBlock.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/TypesProp.hpp"

#include <algorithm>

namespace vn_propagation {

namespace {

// Whether a mode's start gives the block's ports their starting values in its second phase: a root
// Inport or Outport, no subsystem, any other block unless its type says to leave it out.
bool initializedInSecondPhase(const VNBlock* block)
{
    switch (block->getBlockType()) {
    case INPORT_BLOCK:
        return IS_ROOT_INPORT_BLOCK(block, 0);
    case OUTPORT_BLOCK:
        return IS_ROOT_OUTPORT_BLOCK(block, 0);
    case SUBSYSTEM_BLOCK:
        return false;
    default:
        // A block without a type record counts as initialized, since there is no flag to leave it
        // out.
        return block->getTypeRecord() == nullptr || !block->getTypeRecord()->testFlagByte(VNBlockTypeRecord::SKIP_INIT);
    }
}

} // namespace

// Condenses the block's properties into one byte of independent bits, taken once at entry; a
// property that changes later is not seen in the stored entry.
std::uint8_t PropMgr::factsOf(const VNBlock* block)
{
    std::uint8_t facts = 0;
    if (initializedInSecondPhase(block)) {
        facts |= PropMgr::FACT_SECOND_PHASE;
    }
    if (block->getTypeRecord() != nullptr && block->getTypeRecord()->testFlagByte(VNBlockTypeRecord::HAS_PARAM_PORTS)) {
        facts |= PropMgr::FACT_PARAMETER_PORTS;
    }
    if (isVirtualBlock(block)) {
        facts |= PropMgr::FACT_VIRTUAL;
    }
    if (block->isLoggingBlock() || block->isInstrumentationBlock()) {
        facts |= PropMgr::FACT_LOGGING;
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        facts |= PropMgr::FACT_SUBSYSTEM;
    }
    return facts;
}

void PropMgr::Arrays::clear() noexcept
{
    blocks.clear();
    portStates.clear();
    ports.clear();
    linkBegin.clear();
    links.clear();
    engInterfaces.clear();
    marks.clear();
    noted = nullptr;
    notedIndex = -1;
    repeated = false;
}

PropMgr::PropMgr(VNRootBD& root) : mRoot(&root), mDataTypes(&root.getDataTypeTable()) {}

// The TypesProp goes before the queue, whatever order the members are declared in.
PropMgr::~PropMgr()
{
    mTypesProp.reset();
    mQueue.reset();
}

void PropMgr::reserveBlocks(std::size_t n)
{
    mArrays.blocks.reserve(n);
}

void PropMgr::addBlock(const VNBlock* block, int numInputs, int numOutputs)
{
    // Dropped before the lookup, since this entry can give a known block a new index.
    mArrays.noted = nullptr;
    if (indexOf(block) >= 0) {
        mArrays.repeated = true;
    }
    // The new block's index and first slot are the array sizes before anything is appended. With 5
    // slots in use, a block with 1 output and 2 inputs gets first slot 5: its output is slot 5,
    // its inputs are 6 and 7, and the next block starts at 8.
    const int index = static_cast<int>(mArrays.blocks.size());
    const std::size_t first = mArrays.portStates.size();
    const int numIn = std::max(numInputs, 0);
    const int numOut = std::max(numOutputs, 0);
    const std::uint8_t facts = factsOf(block);
    mArrays.blocks.push_back(BlockEntry{block, castToEngInterface(const_cast<VNBlock*>(block)),
                                        static_cast<std::int32_t>(first), numOut, numIn, block->getBlockType(), 0, 0,
                                        facts});
    // The union over the entered blocks: a clear bit means that none of them has that fact.
    mAllFacts = static_cast<std::uint8_t>(mAllFacts | facts);
    // A block has few ports: appending them one by one costs less than a resize.
    for (int k = 0; k < numIn + numOut; ++k) {
        mArrays.portStates.push_back(0);
    }
    // The ports as the block has them now (counts that differ from the block's own are not kept).
    if (index == 0) {
        // Taken at the first block, so a port layout change while later blocks are entered shows
        // as a difference. It must precede the mismatch case below, which has to win even for
        // block 0.
        mPortGeneration = VNRootBlock::getGrPortLayoutGeneration();
    }
    const bool asCounted = numOut == block->getGrNumOutputPorts() && numIn == block->getGrNumInputPorts();
    if (!asCounted) {
        mPortGeneration = ~VNRootBlock::getGrPortLayoutGeneration(); // never the generation again
    }
    for (int o = 0; o < numOut; ++o) {
        // Null still fills the slot, keeping this array aligned with the port states.
        mArrays.ports.push_back(asCounted ? block->getGrOutputPortUnchecked(o) : nullptr);
    }
    for (int i = 0; i < numIn; ++i) {
        mArrays.ports.push_back(asCounted ? block->getGrInputPortUnchecked(i) : nullptr);
    }
    // The run's blocks are the engine's; entering one only marks its place in the run.
    const_cast<VNBlock*>(block)->setCompPropRunIndex(index);
    // A block already entered is found at its new place from now on.
    mArrays.linkBegin.clear();
}

// Stores the links of all ports in one array, with the start of each port's range in linkBegin.
// For a first block whose one output has 2 destinations and whose one input follows, the starts
// are 0 and 2 and the end is 3: the output owns links 0 and 1, the input link 2.
void PropMgr::buildPortGraph()
{
    Arrays& a = mArrays;
    a.links.clear();
    // One link per input and at least one per output's destination: room for the usual count at once.
    a.links.reserve(a.portStates.size());
    a.linkBegin.resize(a.portStates.size() + 1);
    std::int32_t* begin = a.linkBegin.data();
    const bool fetch = fetchesAhead(numBlocks());
    const std::size_t numBlocks = a.blocks.size();
    for (std::size_t b = 0; b < numBlocks; ++b) {
        // The block twice as far ahead, then the compiler data of the one that far ahead.
        if (fetch && b + 2 * SWEEP_FETCH_AHEAD < numBlocks) {
            prefetchBlock(a.blocks[b + 2 * SWEEP_FETCH_AHEAD].block);
        }
        if (fetch && b + SWEEP_FETCH_AHEAD < numBlocks) {
            __builtin_prefetch(a.blocks[b + SWEEP_FETCH_AHEAD].block->getCompilerData());
        }
        BlockEntry& e = a.blocks[b];
        const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(e.block);
        e.level = data != nullptr ? data->getLevel() : 0;
        std::int32_t* portBegin = begin + e.firstPort;
        for (int o = 0; o < e.numOutputs; ++o) {
            // Recorded before the check for compiler data, so that an output without any gets an
            // empty range rather than a stale start.
            portBegin[o] = static_cast<std::int32_t>(a.links.size());
            if (data == nullptr) {
                continue;
            }
            for (const VneBlockPort& to : data->getDsts(o)) {
                a.links.push_back(PortLink{to.block, to.port, indexOf(to.block)});
            }
        }
        for (int i = 0; i < e.numInputs; ++i) {
            portBegin[e.numOutputs + i] = static_cast<std::int32_t>(a.links.size());
            // An input gets exactly one link even without compiler data, when a default
            // VneBlockPort stands in for the source.
            const VneBlockPort from = data != nullptr ? data->getSrc(i) : VneBlockPort{};
            a.links.push_back(PortLink{from.block, from.port, indexOf(from.block)});
        }
    }
    // The extra element closes the last port's range, so a port's end can be read from the next
    // start without a special case.
    begin[a.portStates.size()] = static_cast<std::int32_t>(a.links.size());
    a.marks.resize(a.portStates.size());
}

// With a port graph, a run block answers with the level copied when the graph was built; otherwise
// the compiler data is read directly. Both ways give 0 for a block without compiler data.
int PropMgr::levelOf(const VNBlock* block) const noexcept
{
    const int i = hasPortGraph() ? indexOf(block) : -1;
    if (i >= 0) {
        return mArrays.blocks[static_cast<std::size_t>(i)].level;
    }
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(block);
    return data == nullptr ? 0 : data->getLevel();
}

void PropMgr::clearPropStates() noexcept
{
    for (BlockEntry& e : mArrays.blocks) {
        e.state = 0;
    }
}

// Replaces repeated dynamic_casts: within objects of one dynamic type the interface lies at a
// fixed distance from the VNBlock part, so one cast per type is enough. If it was found 48 bytes
// in, later blocks of that type just add 48. Null must be turned away first, since typeid on a
// dereferenced null pointer throws.
PropMgr::EngInterface* PropMgr::castToEngInterface(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*block);
    auto cast = [block](const EngInterfaceOffset& known) {
        return known.implements ? reinterpret_cast<EngInterface*>(reinterpret_cast<char*>(block) + known.offset)
                                : nullptr;
    };
    if (mLastEngInterface.type == type) {
        return cast(mLastEngInterface);
    }
    for (const EngInterfaceOffset& known : mArrays.engInterfaces) {
        // The pointer comparison is the cheap case; comparing by value also catches a type that
        // has several type_info objects across shared libraries.
        if (known.type == type || *known.type == *type) {
            mLastEngInterface = known;
            return cast(known);
        }
    }
    auto* own = dynamic_cast<EngInterface*>(block);
    // A failed cast is remembered too. The separate flag is needed because 0 is also a valid
    // offset.
    mArrays.engInterfaces.push_back(EngInterfaceOffset{
        type, own != nullptr, own == nullptr ? 0 : reinterpret_cast<char*>(own) - reinterpret_cast<char*>(block)});
    mLastEngInterface = mArrays.engInterfaces.back();
    return own;
}

void PropMgr::setBlocksQ(BlocksQ* queue)
{
    // Takes ownership of the queue and destroys the one held before, so pointers to the old queue
    // must not be used afterwards.
    mQueue.reset(queue);
}

void PropMgr::setTypesProp(TypesProp* typesProp)
{
    mTypesProp.reset(typesProp);
}

} // namespace vn_propagation

VN_FILE_STATICS();
// Above 0, a run writes its trace to standard output.
VN_DEFINE_TESTING_HOOK(TypesPropPrintDebugInfo, "PropMgr::TypesProp", "PropMgr", "Vantric Engine [Propagation]", 0,
                       nullptr);
