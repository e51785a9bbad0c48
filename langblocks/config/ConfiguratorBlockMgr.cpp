/*
 * Keeps the managers in force consistent down the subsystem hierarchy. Each graph stores one
 * manager per kind, and each subsystem block caches the one handed to it from above; the two
 * GrPropagateConfigCache overloads call each other to walk from graph to subsystem to content
 * graph. Creating or removing a configurator starts that walk. Stores and caches hold plain
 * pointers while the block owns the manager, so the order of propagation and destruction matters.
 */
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgrFactory.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

ConfiguratorBlockMgr::~ConfiguratorBlockMgr() = default;

ConfiguratorBlockMgr* ConfiguratorBlockMgr::getSubsystemCacheEntry(const VNBlock* subsystem, int index) noexcept
{
    const SubsystemInfoRecord* record = subsystem == nullptr ? nullptr : subsystem->getSubsystemInfoRecord();
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->configuratorBlockMgrCache.size()) {
        return nullptr;
    }
    return record->configuratorBlockMgrCache[static_cast<std::size_t>(index)];
}

// Unlike the cache entry, this may be a manager the content graph holds through a configurator
// block of its own.
ConfiguratorBlockMgr* ConfiguratorBlockMgr::getContentGraphMgr(const VNBlock* subsystem, int index) noexcept
{
    const vnGraph* graph = get_subsystem_graph_graphical_time(subsystem);
    return graph == nullptr ? nullptr : graph->getConfiguratorBlockMgr(index);
}

void ConfiguratorBlockMgr::GrPropagateConfigCache(vnGraph* graph, const ConfiguratorBlockMgr* newMgr,
                                                  const ConfiguratorBlockMgr* oldMgr)
{
    if (graph == nullptr || graph->isScratch() || (newMgr == nullptr && oldMgr == nullptr)) {
        return;
    }
    const ConfiguratorBlockIndex kind = (newMgr != nullptr ? newMgr : oldMgr)->getConfiguratorBlockIndex();
    graph->setConfiguratorBlockMgr(kind, const_cast<ConfiguratorBlockMgr*>(newMgr));
    // The type test also leaves out blocks of classes derived from SubsystemBlock that report
    // another block type.
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(b);
        if (subsystem == nullptr || b->getCommentedStatus() != 0 || b->getBlockType() != SUBSYSTEM_BLOCK) {
            continue;
        }
        if (getSubsystemCacheEntry(b, kind) == oldMgr) {
            GrPropagateConfigCache(subsystem, kind, newMgr);
            blk_Invalidate(b);
        }
    }
    // Both null was ruled out above, so this holds when exactly one is null; replacing one manager
    // by another does not redraw the graph here.
    if (newMgr == nullptr || oldMgr == nullptr) {
        vnGraph::GraphInvalidate(graph);
    }
}

void ConfiguratorBlockMgr::GrPropagateConfigCache(const SubsystemBlock* subsystem, ConfiguratorBlockIndex index,
                                                  const ConfiguratorBlockMgr* mgr)
{
    SubsystemInfoRecord* record = subsystem == nullptr ? nullptr : subsystem->getSubsystemInfoRecord();
    if (record == nullptr || index < 0) {
        return;
    }
    std::vector<ConfiguratorBlockMgr*>& cache = record->configuratorBlockMgrCache;
    if (static_cast<std::size_t>(index) >= cache.size()) {
        // Index 2 on an empty cache makes three entries, with 0 and 1 null. A null entry means
        // nothing was handed down.
        cache.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    // The old entry must be read before it is overwritten, since it tells whether the content
    // graph was inheriting. Say M1 gives way to M2 above: a content graph holding M1 gets M2 and
    // the walk goes on, but one holding its own M3 keeps it, and just the cache changes.
    const ConfiguratorBlockMgr* previous = cache[static_cast<std::size_t>(index)];
    cache[static_cast<std::size_t>(index)] = const_cast<ConfiguratorBlockMgr*>(mgr);
    vnGraph* graph = subsystem->get_subsystem_graph();
    if (graph != nullptr && graph->getConfiguratorBlockMgr(index) == previous) {
        GrPropagateConfigCache(graph, mgr, previous);
    }
}

void ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block, bool force)
{
    if (graph == nullptr || block == nullptr || (!force && block->getCommentedStatus() != 0)) {
        return;
    }
    const ConfiguratorBlockIndex kind = block->getConfiguratorBlockIndex();
    ConfiguratorBlockMgr* old = graph->getConfiguratorBlockMgr(kind);
    std::unique_ptr<ConfiguratorBlockMgr> manager = ConfiguratorBlockMgrFactory::create(kind);
    if (manager == nullptr) {
        return;
    }
    // Runs outside the try block and before any store is touched, so a refusal reaches the caller
    // with the hierarchy unchanged.
    manager->GrCheckIncompatibleBlocks(graph, block);
    try {
        GrPropagateConfigCache(graph, manager.get(), old);
    } catch (...) {
        // Handing the manager down goes on past a subsystem that objects.
    }
    // Set after the walk, so code reached during propagation still sees a null block. Moving the
    // unique_ptr keeps the manager's address, so the pointers already stored stay valid. The move
    // also destroys any manager the block had before, which is why the new one is installed first.
    manager->mConfiguratorBlock = block;
    block->setConfiguratorBlockMgr(std::move(manager));
    if (VNBlock* owner = graph->GraphGetOwner()) {
        blk_Invalidate(owner);
    }
    vnGraph::GraphInvalidate(graph);
}

void ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block)
{
    if (graph == nullptr || block == nullptr) {
        return;
    }
    const ConfiguratorBlockIndex kind = block->getConfiguratorBlockIndex();
    ConfiguratorBlockMgr* current = graph->getConfiguratorBlockMgr(kind);
    if (current == nullptr) {
        return;
    }
    VNBlock* owner = graph->GraphGetOwner();
    const vnGraph* above = owner == nullptr ? nullptr : owner->getGraph();
    // In a subsystem under a graph holding M1, the content graph goes back to M1; at the top it
    // gets null. This must come before the block's manager is destroyed, because the comparisons
    // and stores still use its pointer.
    GrPropagateConfigCache(graph, above == nullptr ? nullptr : above->getConfiguratorBlockMgr(kind), current);
    block->setConfiguratorBlockMgr(nullptr);
    if (owner != nullptr) {
        blk_Invalidate(owner);
    }
    vnGraph::GraphInvalidate(graph);
}

VN_FILE_STATICS();
