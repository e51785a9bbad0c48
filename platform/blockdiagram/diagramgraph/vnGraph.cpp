/*
 * Owns a graph's blocks and segments and keeps several lookups in step with the block list:
 * subsystem blocks, a name index, port places, control slots and the I/O set. addBlock and
 * removeBlock run the template registered for the block's type around the internal steps that do
 * the filing. Blocks point back to their graph and a graph to its owner block, so parent, root and
 * path are found by climbing. A change of a block's name, type or port number has to be reported
 * through blockRenamed, blockTypeChanged or refileBlock, or the lookups go stale.
 */
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

// The port-block records of an Inport and an Outport (VNBlock::getPortBlockInfo).
constexpr std::int32_t PORT_BLOCK_INFO_INPORT = -2;
constexpr std::int32_t PORT_BLOCK_INFO_OUTPORT = 9;
// Port numbers run from 1 to 65535.
constexpr int MAX_FILED_PORT_NUMBER = 65535;

} // namespace

// A scratch graph may still be given a diagram, but its component then names no model diagram.
vnGraph::vnGraph(VNRootBD* diagram, int ownerKind)
    : mDiagram(diagram),
      mOwnerKind(ownerKind),
      mGraphSetBlocks(utCreateSet()),
      mGotoTagVisibilityBlocks(utCreateSet())
{
    mComponent.mGraph = this;
    mComponent.mScratch = ownerKind == OWNER_SCRATCH;
    mComponent.mModelDiagram = mComponent.mScratch ? nullptr : diagram;
}

vnGraph::~vnGraph()
{
    // Segments go first because they refer to ports of the blocks deleted below. Marking the name
    // index as not built turns the unindexing of blocks that leave during the loop into a no-op.
    mSegments.clear();
    mSubsystemBlocks.clear();
    mNameIndex.clear();
    mNameIndexBuilt = false;
    // One block at a time, the first added first (the list reversed, taken from its end): a block
    // may delete another of this graph as it goes (an Inport its hidden selector), which then leaves
    // the list itself and is not met again.
    std::reverse(mBlocks.begin(), mBlocks.end());
    while (!mBlocks.empty()) {
        VNBlock* b = mBlocks.back();
        mBlocks.pop_back();
        // Cleared before the delete, so that containsBlock already answers false for this block
        // while it is being destroyed.
        b->mGraph = nullptr;
        delete b;
    }
    // Takes the back pointer out of the owner block, which may outlive this graph.
    setOwner(nullptr);
    utDestroySet(mGraphSetBlocks);
    utDestroySet(mGotoTagVisibilityBlocks);
}

void vnGraph::setOwner(VNBlock* owner) noexcept
{
    // The old owner may have been given another graph meanwhile; its pointer is cleared only while
    // it still names this one.
    if (mOwner != nullptr && mOwner->mOwnedGraph == this) {
        mOwner->mOwnedGraph = nullptr;
    }
    mOwner = owner;
    if (owner != nullptr) {
        owner->mOwnedGraph = this;
        // Getting an owner turns a root graph into a block's graph. Clearing the owner later does
        // not turn the kind back.
        if (mOwnerKind == OWNER_ROOT) {
            mOwnerKind = OWNER_BLOCK;
        }
    }
}

// Gives -1 for a scratch graph, whether owned or not, 1 for a graph owned by a block and 0 for one
// without an owner.
int vnGraph::GraphGetType() const noexcept
{
    if (isScratch()) {
        return -1;
    }
    return mOwner != nullptr ? 1 : 0;
}

vnGraph* vnGraph::getParentGraph() const noexcept
{
    return mOwner == nullptr ? nullptr : mOwner->getGraph();
}

// Climbs from owner block to the graph holding it, and stops at a graph without an owner or whose
// owner is in no graph.
vnGraph* vnGraph::getRootGraph() noexcept
{
    vnGraph* g = this;
    while (vnGraph* parent = g->getParentGraph()) {
        g = parent;
    }
    return g;
}

const vnGraph* vnGraph::getRootGraph() const noexcept
{
    const vnGraph* g = this;
    while (const vnGraph* parent = g->getParentGraph()) {
        g = parent;
    }
    return g;
}

std::u16string vnGraph::getFullPath(bool) const
{
    if (mOwner != nullptr) {
        return mOwner->getFullPath(false);
    }
    return mDiagram == nullptr ? std::u16string() : mDiagram->getName();
}

vnGraph* vnGraph::getGraphFromHandle(double handle, bool) noexcept
{
    // The cast gives null when the handle names an object that is not a graph.
    return dynamic_cast<vnGraph*>(Handle2Object(handle));
}

// Reads the block's back pointer instead of searching the list, so it costs the same for a graph
// of any size.
bool vnGraph::containsBlock(const VNBlock* block) const noexcept
{
    return block != nullptr && block->getGraph() == this;
}

// Moves a block into this graph, out of the one it was in, and then runs the add template of its
// type if there is one. A block that is already here is left alone, and the template does not run
// again.
void vnGraph::addBlock(VNBlock* block, int flag)
{
    if (block == nullptr) {
        throw std::invalid_argument("a null block cannot be added to a graph");
    }
    if (block->getGraph() == this) {
        return;
    }
    // Asked before the block leaves its previous graph: if this throws, nothing has moved.
    block->checkCanAddToGraph(mOwnerKind == OWNER_ROOT, this);
    if (vnGraph* previous = block->getGraph()) {
        previous->removeBlock(block);
    }
    addBlock_internal(block);
    const vnGraphTemplateRegistry::AddFactory* found =
        vnGraphTemplateRegistry::instance().findAddFactory(block->getBlockType());
    if (found == nullptr) {
        return;
    }
    // A copy: the template may change the registrations while it runs.
    const vnGraphTemplateRegistry::AddFactory factory = *found;
    try {
        // The template runs after the filing, so it finds the block already in the graph. A
        // factory may return nothing, and then there are no further steps.
        if (const auto ops = factory(mDiagram, this, block, flag != 0, false)) {
            ops->doSetupAccessToBlock();
            ops->doUpdateGraphicalInterface();
            ops->doCopyDataFromScratch();
        }
    } catch (...) {
        // Undoes the filing in this graph without running the remove template, then passes the
        // exception on.
        removeBlock_internal(block);
        throw;
    }
}

// Files the block in the list and the lookups without checks or templates. The caller makes sure
// that the block is not in the list yet, since a second call would list it twice.
void vnGraph::addBlock_internal(VNBlock* block)
{
    if (block->getBlockType() == SUBSYSTEM_BLOCK && mSubsystemBlocks.size() == mSubsystemBlocks.capacity()) {
        // Made room for first: a block in the block list and not in this one would be lost to it.
        mSubsystemBlocks.reserve(std::max<std::size_t>(4, 2 * mSubsystemBlocks.size()));
    }
    mBlocks.push_back(block);
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        mSubsystemBlocks.push_back(block);
    }
    indexBlock(block);
    block->mGraph = this;
    const VNPortBlockInfo info = block->getPortBlockInfo();
    // Port numbers count from 1 and places from 0: number 1 goes to place 0 and 65535 to place
    // 65534. Number 0 gives -1 and is not filed, nor is a block with a non-zero sub-index.
    const int index = static_cast<int>(info.number) - 1;
    if (info.subIndex != 0 || index < 0 || index >= MAX_FILED_PORT_NUMBER) {
        return;
    }
    // The place goes to the block when it is free or its holder no longer has that number (a
    // renumbering files the moved blocks one after the other).
    const auto takes = [&](const VNBlock* holder) {
        if (holder == nullptr || holder == block) {
            return true;
        }
        const VNPortBlockInfo held = holder->getPortBlockInfo();
        return held.kind != info.kind || held.number != info.number;
    };
    if (info.kind == PORT_BLOCK_INFO_INPORT && takes(mPortMap.inport(index))) {
        mPortMap.setInport(index, block);
    } else if (info.kind == PORT_BLOCK_INFO_OUTPORT && takes(mPortMap.outport(index))) {
        mPortMap.setOutport(index, block);
    }
}

// Moves a block to the place its current port number asks for. To be called after the number has
// changed, since the new place is worked out from the block's own record and the old one is
// searched for.
void vnGraph::refileBlock(VNBlock* block) noexcept
{
    if (block == nullptr || block->mGraph != this) {
        return;
    }
    const VNPortBlockInfo info = block->getPortBlockInfo();
    const int index = static_cast<int>(info.number) - 1;
    const bool filed = info.subIndex == 0 && index >= 0 && index < MAX_FILED_PORT_NUMBER &&
                       (info.kind == PORT_BLOCK_INFO_INPORT || info.kind == PORT_BLOCK_INFO_OUTPORT);
    std::vector<VNBlock*>& list = info.kind == PORT_BLOCK_INFO_OUTPORT ? mPortMap.outportList() : mPortMap.inportList();
    // Reads a place without growing the list: outside it, the answer is a reference to a null that
    // is reset on each call. The loop below writes through the reference only when the entry is
    // the block, so that null is never overwritten.
    const auto at = [&list](int i) -> VNBlock*& {
        static VNBlock* none = nullptr;
        none = nullptr;
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : none;
    };
    if (filed && at(index) == block) {
        return; // already at its place
    }
    // Out of its old entries: next to the new place first (a shift by one), else anywhere.
    bool found = false;
    if (filed) {
        // When a block goes from number 3 to 4, its new place is 3 and its old entry is found at
        // 2, which saves the search through the whole map.
        for (const int near : {index - 1, index + 1}) {
            if (VNBlock*& entry = at(near); entry == block) {
                entry = nullptr;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        mPortMap.removeBlock(block);
    }
    // A block that no longer has a fileable number ends here, with its old entries gone.
    if (!filed) {
        return;
    }
    const VNBlock* holder = at(index);
    bool takes = holder == nullptr;
    if (!takes) {
        const VNPortBlockInfo held = holder->getPortBlockInfo();
        // A holder that still has this number keeps the place, so of two blocks with one number
        // the one filed earlier wins. If blocks 1 and 2 become 2 and 3, the first finds the second
        // at place 1, sees that it now says 3, and takes over.
        takes = held.kind != info.kind || held.number != info.number;
    }
    if (takes) {
        if (info.kind == PORT_BLOCK_INFO_INPORT) {
            mPortMap.setInport(index, block);
        } else {
            mPortMap.setOutport(index, block);
        }
    }
}

// The way out for a block that is being destroyed: segments and lookups are cleared, but no remove
// template is run, unlike in removeBlock.
void vnGraph::removeDestroyedBlock(VNBlock* block) noexcept
{
    if (containsBlock(block)) {
        detachSegmentsOf(block);
    }
    removeBlock_internal(block);
}

int vnGraph::getNumInportBlocks() const noexcept
{
    return static_cast<int>(std::count_if(mBlocks.begin(), mBlocks.end(),
                                          [](const VNBlock* b) { return b->getBlockType() == INPORT_BLOCK; }));
}

int vnGraph::getNumOutportBlocks() const noexcept
{
    return static_cast<int>(std::count_if(mBlocks.begin(), mBlocks.end(),
                                          [](const VNBlock* b) { return b->getBlockType() == OUTPORT_BLOCK; }));
}

// Takes the block out and hands it back undeleted, in no graph; null means it was not in this one.
VNBlock* vnGraph::removeBlock(VNBlock* block)
{
    if (!containsBlock(block)) {
        return nullptr;
    }
    if (const auto* found = vnGraphTemplateRegistry::instance().findRemoveFactory(block->getBlockType())) {
        // Copied for the same reason as in addBlock: the registration may change while the
        // template runs.
        const vnGraphTemplateRegistry::RemoveFactory factory = *found;
        if (const auto ops = factory(this, block, false)) {
            // The template works while the block is still filed and its segments are still
            // connected.
            ops->doCleanupAccessToBlock();
            ops->doUpdateGraphicalInterface();
        }
    }
    detachSegmentsOf(block);
    mPortMap.removeBlock(block);
    for (VNBlock*& slot : mControlPorts) {
        if (slot == block) {
            slot = nullptr;
        }
    }
    removeBlock_internal(block);
    return block;
}

// Undoes the filing in the block list and in each lookup, and clears the back pointer. A block
// that is not in the list is ignored. Segments are not touched: callers that need them gone call
// detachSegmentsOf first.
void vnGraph::removeBlock_internal(VNBlock* block) noexcept
{
    const auto it = std::find(mBlocks.begin(), mBlocks.end(), block);
    if (it == mBlocks.end()) {
        return;
    }
    mPortMap.removeBlock(block);
    for (VNBlock*& slot : mControlPorts) {
        if (slot == block) {
            slot = nullptr;
        }
    }
    utRemoveElementFromSet(mGraphSetBlocks, block);
    utRemoveElementFromSet(mGotoTagVisibilityBlocks, block);
    std::erase(mConnectionPorts, block);
    std::erase(mIOSet, block);
    if (mEventCalendarBlock == block) {
        mEventCalendarBlock = nullptr;
    }
    mBlocks.erase(it);
    std::erase(mSubsystemBlocks, block);
    // Looks under the block's present name, so a rename must have reached the index through
    // blockRenamed before this.
    unindexBlock(block, block->getName());
    block->mGraph = nullptr;
}

const std::vector<VNBlock*>& vnGraph::getSubsystemBlocks() const noexcept
{
    return mSubsystemBlocks;
}

void vnGraph::blockTypeChanged()
{
    // Rebuilt here, where the type changed, so that readers never write: two of them may ask at once.
    std::vector<VNBlock*> subsystems;
    for (VNBlock* b : mBlocks) {
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            subsystems.push_back(b);
        }
    }
    // The new list is complete before the swap, so running out of memory above leaves the old one
    // in use. Its order is that of the block list.
    mSubsystemBlocks.swap(subsystems);
}

void vnGraph::addToIOSet(VNBlock* block)
{
    if (block != nullptr && !isInIOSet(block)) {
        mIOSet.push_back(block);
    }
}

void vnGraph::removeFromIOSet(const VNBlock* block) noexcept
{
    std::erase(mIOSet, block);
}

bool vnGraph::isInIOSet(const VNBlock* block) const noexcept
{
    return block != nullptr && std::find(mIOSet.begin(), mIOSet.end(), block) != mIOSet.end();
}

// True for a block on the graph's list or one with a non-zero I/O type of its own; it does not ask
// whether the block is in that graph.
bool vnuBlockBelongsInIOSet(const VNBlock* block, const vnGraph* graph) noexcept
{
    return graph != nullptr && block != nullptr && (graph->isInIOSet(block) || block->getGrIOType() != 0);
}

// Finds a block by exact name. The first call builds an index over the blocks; later ones use it,
// and adding, removing and renaming keep it up to date.
VNBlock* vnGraph::findBlock(const std::u16string& name) const noexcept
{
    const auto scan = [this, &name]() -> VNBlock* {
        for (VNBlock* b : mBlocks) {
            if (b->getName() == name) {
                return b;
            }
        }
        return nullptr;
    };
    if (!mNameIndexBuilt) {
        try {
            mNameIndex.reserve(mBlocks.size());
            for (VNBlock* b : mBlocks) {
                mNameIndex.emplace(b->getName(), b);
            }
            mNameIndexBuilt = true;
        } catch (...) {
            mNameIndex.clear(); // out of memory: the scan answers the same, only slower
            return scan();
        }
    }
    const auto [first, last] = mNameIndex.equal_range(name);
    if (first == last) {
        return nullptr;
    }
    // Of several blocks of one name the first in the block list is meant, which the index cannot say.
    return std::next(first) == last ? first->second : scan();
}

void vnGraph::indexBlock(VNBlock* block) noexcept
{
    // Nothing to do before the index exists: building it goes through the whole block list, this
    // block included.
    if (!mNameIndexBuilt) {
        return;
    }
    try {
        mNameIndex.emplace(block->getName(), block);
    } catch (...) {
        mNameIndex.clear(); // made again on the next question
        mNameIndexBuilt = false;
    }
}

void vnGraph::unindexBlock(const VNRootBlock* block, const std::u16string& name) noexcept
{
    if (!mNameIndexBuilt) {
        return;
    }
    const auto [first, last] = mNameIndex.equal_range(name);
    for (auto it = first; it != last; ++it) {
        // Several blocks may share the name, so the entry is picked by block and the others stay.
        if (static_cast<const VNRootBlock*>(it->second) == block) {
            mNameIndex.erase(it);
            return;
        }
    }
}

void vnGraph::blockRenamed(const VNRootBlock* block, const std::u16string& from, const std::u16string& to) noexcept
{
    if (!mNameIndexBuilt) {
        return;
    }
    const auto [first, last] = mNameIndex.equal_range(from);
    for (auto it = first; it != last; ++it) {
        if (static_cast<const VNRootBlock*>(it->second) == block) {
            // Saved before the erase, which makes the iterator unusable.
            VNBlock* const held = it->second;
            mNameIndex.erase(it);
            try {
                mNameIndex.emplace(to, held);
            } catch (...) {
                // An index lacking this block would give wrong answers, so the whole index is
                // dropped and the next findBlock builds it again.
                mNameIndex.clear();
                mNameIndexBuilt = false;
            }
            return;
        }
    }
}

vnSegment* vnGraph::addSegment()
{
    // The graph owns the segment. Each is allocated on its own, so the returned pointer stays good
    // while the list grows, until the segment is deleted.
    mSegments.push_back(std::make_unique<vnSegment>());
    return mSegments.back().get();
}

void vnGraph::deleteSegment(vnSegment* segment) noexcept
{
    const auto it = std::find_if(mSegments.begin(), mSegments.end(), [segment](const auto& s) { return s.get() == segment; });
    if (it != mSegments.end()) {
        mSegments.erase(it);
    }
}

void vnGraph::deleteSegmentsAt(const vnPort* port) noexcept
{
    // Ends are compared by pointer, so a null port would match segments that have an unconnected
    // end.
    auto touches = [port](const std::unique_ptr<vnSegment>& s) {
        return s->getSourcePort() == port || s->getDestPort() == port;
    };
    mSegments.erase(std::remove_if(mSegments.begin(), mSegments.end(), touches), mSegments.end());
}

bdCompInfo* vnGraph::getCompInfo() const noexcept
{
    const VNCompBD* compiled = mDiagram == nullptr ? nullptr : mDiagram->getCompBD();
    return compiled == nullptr ? nullptr : compiled->getCompInfoOfGraph(this);
}

// Deletes the segments with either end at a port of the block. Unconnected ends are null and are
// passed over.
void vnGraph::detachSegmentsOf(const VNBlock* block) noexcept
{
    auto touches = [block](const std::unique_ptr<vnSegment>& s) {
        const vnPort* src = s->getSourcePort();
        const vnPort* dst = s->getDestPort();
        return (src != nullptr && src->getOwner() == block) || (dst != nullptr && dst->getOwner() == block);
    };
    mSegments.erase(std::remove_if(mSegments.begin(), mSegments.end(), touches), mSegments.end());
}

VNBlock* vnGraph::getControlPortBlock(int slot) const noexcept
{
    return slot >= 0 && slot < GRAPH_NUM_CONTROL_SLOTS ? mControlPorts[static_cast<std::size_t>(slot)] : nullptr;
}

// A null block empties the slot. A bad slot throws here, whereas getControlPortBlock answers null
// for one.
void vnGraph::setControlPortBlock(int slot, VNBlock* block)
{
    if (slot < 0 || slot >= GRAPH_NUM_CONTROL_SLOTS) {
        throw std::out_of_range("no such control-port slot");
    }
    mControlPorts[static_cast<std::size_t>(slot)] = block;
}

int vnGraph::getNumControlPortBlocks() const noexcept
{
    int n = 0;
    // Counts the filled slots from enable to reset, both included; slots outside that range do not
    // count.
    for (int slot = GRAPH_SLOT_ENABLE; slot <= GRAPH_SLOT_RESET; ++slot) {
        n += mControlPorts[static_cast<std::size_t>(slot)] != nullptr ? 1 : 0;
    }
    return n;
}

// ---- per-graph state ---------------------------------------------------------------------------

bool vnGraph::isChildOfObserverSubsystem() const noexcept
{
    for (const vnGraph* g = this; g != nullptr; g = g->getParentGraph()) {
        if ((g->mFlagByte & GRAPH_FLAG_OBSERVER) != 0) {
            return true;
        }
    }
    return false;
}

// Marks the graph's component as scratch and links it to the enclosing component if that is
// scratch as well. Enclosing graphs must therefore be converted first: a child converted before
// its parent gets no scratch parent.
void vnGraph::copyComponentToScratch(vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    const vnGraph* parent = graph->getParentGraph();
    const vnGraphComponent* enclosing = parent == nullptr ? nullptr : parent->getComponentState();
    graph->mComponent.mScratch = true;
    graph->mComponent.mModelDiagram = nullptr;
    graph->mComponent.mScratchParent = enclosing != nullptr && enclosing->isScratch() ? enclosing : nullptr;
}

void vnGraph::copyComponentToModel(vnGraph* graph, const VNRootBD* diagram)
{
    if (graph == nullptr) {
        return;
    }
    graph->mComponent.mScratch = false;
    graph->mComponent.mModelDiagram = diagram;
    graph->mComponent.mScratchParent = nullptr;
}

void vnGraph::GraphInvalidate(vnGraph* graph) noexcept
{
    if (graph != nullptr) {
        ++graph->mInvalidations;
    }
}

vnGraphPluginData::~vnGraphPluginData() = default;

ConfiguratorBlockMgr* vnGraph::getConfiguratorBlockMgr(int index) const noexcept
{
    return index >= 0 && static_cast<std::size_t>(index) < mConfigMgrs.size()
               ? mConfigMgrs[static_cast<std::size_t>(index)]
               : nullptr;
}

// The list grows to reach the index and fills the gap with nulls: index 3 on an empty list makes
// four entries, the first three null. A null manager empties its entry, and the list does not
// shrink.
void vnGraph::setConfiguratorBlockMgr(int index, ConfiguratorBlockMgr* manager)
{
    if (index < 0) {
        throw std::out_of_range("negative configurator index");
    }
    if (static_cast<std::size_t>(index) >= mConfigMgrs.size()) {
        mConfigMgrs.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    mConfigMgrs[static_cast<std::size_t>(index)] = manager;
}

vnGraphPluginData* vnGraph::getPluginData(const std::string& key) const noexcept
{
    const auto it = mPluginData.find(key);
    return it == mPluginData.end() ? nullptr : it->second.get();
}

// Takes the data over and destroys what the key held before. Null removes the key, so this method
// stores no null entries, and ClonePluginData can call clone without a check.
void vnGraph::setPluginData(const std::string& key, std::unique_ptr<vnGraphPluginData> data)
{
    if (data == nullptr) {
        mPluginData.erase(key);
    } else {
        mPluginData[key] = std::move(data);
    }
}

// Replaces all plug-in data with clones of the other graph's; keys found only here are lost, not
// merged.
void vnGraph::ClonePluginData(const vnGraph& from)
{
    if (&from == this) {
        return;
    }
    std::map<std::string, std::unique_ptr<vnGraphPluginData>> copies;
    for (const auto& [key, data] : from.mPluginData) {
        copies.emplace(key, data->clone());
    }
    // Swapped in when all clones are made: if one throws, this graph keeps its data. The old data
    // is destroyed with the local map.
    mPluginData.swap(copies);
}

// The diagram does the destroying; a graph without one is left untouched.
void vnGraph::destroy(vnGraph* graph)
{
    if (graph != nullptr && graph->mDiagram != nullptr) {
        graph->mDiagram->destroySubsystemGraph(graph);
    }
}

// Made on the first request and owned by the graph, so the reference must not be used after the
// graph is gone.
vn::fcncall::GraphFunctionCatalog& vnGraph::getFunctionCatalog()
{
    if (mFunctionCatalog == nullptr) {
        mFunctionCatalog = std::make_unique<vn::fcncall::GraphFunctionCatalog>();
    }
    return *mFunctionCatalog;
}

// Notes the color as used by this graph, once however often it is asked for, and returns the same
// pointer. Colors are told apart by address, not by value.
const Color_tag* vnGraph::getColorFromGraph(const Color_tag* color)
{
    if (color != nullptr && std::find(mGraphColors.begin(), mGraphColors.end(), color) == mGraphColors.end()) {
        mGraphColors.push_back(color);
    }
    return color;
}

vnsvDiagnosticImpl* vnGraph::setBDDirtyUpdatingBlockMTimes(vnGraph* graph, VNBlock*, VNBlock*)
{
    VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (diagram != nullptr) {
        diagram->setDirty(true);
    }
    return nullptr;
}

int vnGraph::open(vnGraph* graph, const GraphOpenRec_tag*, int)
{
    if (graph == nullptr) {
        return -1;
    }
    // Counts attempts: it goes up even when the result is -1, except for a null graph.
    ++graph->mOpenCount;
    return graph->mOpenFails ? -1 : 0;
}

void vnGraph::informActiveListenersAboutBlockUpdate(VNBlock* first, VNBlock* second)
{
    mBlockUpdateNotices.emplace_back(first, second);
}

vnsvDiagnosticImpl* vnGraph::addBlockToIOSet_internal(VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    // addBlock_internal does not check for a block that is already listed, so the block leaves
    // first. It comes back at the end of the block list, with any control slot it had emptied.
    removeBlock_internal(block);
    if (mIOSetFails) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("addBlockToIOSet_internal"), "");
    }
    addBlock_internal(block);
    addToIOSet(block);
    return nullptr;
}
