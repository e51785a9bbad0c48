#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgrFactory.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/StateConfigurator.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

namespace {

constexpr int NUM_CONFIGURATOR_KINDS = 4;

// Clears every store at or below the graph that still points at a manager about to be destroyed.
// Propagation skips commented subsystems, so their caches and the graphs below them may still hold
// it; they are handed the current managers again when they are uncommented.
void forgetManagerBelow(vnGraph* graph, const ConfiguratorBlockMgr* gone, ConfiguratorBlockIndex kind)
{
    if (graph == nullptr || gone == nullptr) {
        return;
    }
    if (graph->getConfiguratorBlockMgr(kind) == gone) {
        graph->setConfiguratorBlockMgr(kind, nullptr);
    }
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        if (b->getBlockType() != SUBSYSTEM_BLOCK) {
            continue;
        }
        SubsystemInfoRecord* record = b->getSubsystemInfoRecord();
        if (record != nullptr && static_cast<std::size_t>(kind) < record->configuratorBlockMgrCache.size() &&
            record->configuratorBlockMgrCache[static_cast<std::size_t>(kind)] == gone) {
            record->configuratorBlockMgrCache[static_cast<std::size_t>(kind)] = nullptr;
        }
        forgetManagerBelow(b->getOwnedGraph(), gone, kind);
    }
}

// Destroys the block's manager after no store points at it any more.
void releaseManager(vnGraph* graph, ConfiguratorBlock* block, std::unique_ptr<ConfiguratorBlockMgr> replacement)
{
    const ConfiguratorBlockMgr* old = block->getConfiguratorBlockMgr();
    if (old != nullptr && old != replacement.get()) {
        forgetManagerBelow(graph, old, old->getConfiguratorBlockIndex());
    }
    block->setConfiguratorBlockMgr(std::move(replacement));
}

} // namespace

ConfiguratorBlockMgr::~ConfiguratorBlockMgr() = default;

ConfiguratorBlockMgr* ConfiguratorBlockMgr::getSubsystemCacheEntry(const VNBlock* subsystem, int index) noexcept
{
    const SubsystemInfoRecord* record = subsystem == nullptr ? nullptr : subsystem->getSubsystemInfoRecord();
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->configuratorBlockMgrCache.size()) {
        return nullptr;
    }
    return record->configuratorBlockMgrCache[static_cast<std::size_t>(index)];
}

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
        cache.resize(static_cast<std::size_t>(index) + 1, nullptr);
    }
    const ConfiguratorBlockMgr* previous = cache[static_cast<std::size_t>(index)];
    cache[static_cast<std::size_t>(index)] = const_cast<ConfiguratorBlockMgr*>(mgr);
    vnGraph* graph = subsystem->get_subsystem_graph();
    if (graph != nullptr && graph->getConfiguratorBlockMgr(index) == previous) {
        GrPropagateConfigCache(graph, mgr, previous);
    }
}

void ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block, bool force)
{
    if (graph == nullptr || block == nullptr || graph->isScratch() || (!force && block->getCommentedStatus() != 0)) {
        return;
    }
    const ConfiguratorBlockIndex kind = block->getConfiguratorBlockIndex();
    ConfiguratorBlockMgr* old = graph->getConfiguratorBlockMgr(kind);
    std::unique_ptr<ConfiguratorBlockMgr> manager = ConfiguratorBlockMgrFactory::create(kind);
    if (manager == nullptr) {
        return;
    }
    manager->GrCheckIncompatibleBlocks(graph, block);
    try {
        GrPropagateConfigCache(graph, manager.get(), old);
    } catch (...) {
        // Handing the manager down goes on past a subsystem that objects.
    }
    manager->mConfiguratorBlock = block;
    releaseManager(graph, block, std::move(manager));
    if (graph->GraphGetType() == 1) {
        blk_Invalidate(graph->GraphGetOwner());
    }
    vnGraph::GraphInvalidate(graph);
}

void ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block)
{
    if (graph == nullptr || block == nullptr || graph->isScratch()) {
        return;
    }
    const ConfiguratorBlockIndex kind = block->getConfiguratorBlockIndex();
    ConfiguratorBlockMgr* current = graph->getConfiguratorBlockMgr(kind);
    // Only the manager that serves this block is withdrawn: an inherited one, or that of an
    // uncommented twin of the kind, stays.
    if (current == nullptr || current->mConfiguratorBlock != block) {
        return;
    }
    VNBlock* owner = graph->GraphGetType() == 1 ? graph->GraphGetOwner() : nullptr;
    const vnGraph* above = owner == nullptr ? nullptr : owner->getGraph();
    GrPropagateConfigCache(graph, above == nullptr ? nullptr : above->getConfiguratorBlockMgr(kind), current);
    releaseManager(graph, block, nullptr);
    if (owner != nullptr) {
        blk_Invalidate(owner);
    }
    vnGraph::GraphInvalidate(graph);
}

void ConfiguratorBlockMgr::GrCheckDuplicateConfiguratorBlocks(const vnGraph* graph, const ConfiguratorBlock* block)
{
    if (graph == nullptr || block == nullptr || graph->isScratch()) {
        return;
    }
    const ConfiguratorBlockIndex kind = block->getConfiguratorBlockIndex();
    const VNBlock* other = nullptr;
    if (const ConfiguratorBlockMgr* manager = graph->getConfiguratorBlockMgr(kind)) {
        const ConfiguratorBlock* served = manager->mConfiguratorBlock;
        if (served == nullptr || served == block || served->getGraph() != graph) {
            return; // inherited from an enclosing graph
        }
        other = served;
    } else {
        for (const VNBlock* b : vngg::blocksOf(graph, 1)) {
            const auto* configurator = dynamic_cast<const ConfiguratorBlock*>(b);
            if (configurator != nullptr && configurator != block && configurator->getConfiguratorBlockIndex() == kind) {
                other = configurator;
                break;
            }
        }
        if (other == nullptr) {
            return;
        }
    }
    const std::u16string typeName = block->getBlockTypeName().ustring();
    block->CreateDiagnosticAndThrow(Vantric::StateConfigurator::DuplicateConfiguratorBlocks(
                                        typeName, graph->getFullPath(false), typeName, other->getFullPath(false)),
                                    "");
}

void ConfiguratorBlockMgr::GrUpdateCommentedBlockInConfiguratorEnvironment(const VNBlock* block, int status)
{
    if (block == nullptr) {
        return;
    }
    VnBlockContext* context = block->getBlockContext();
    vnGraph* graph = context != nullptr ? context->getGraph(block) : block->getGraph();
    if (graph == nullptr || graph->isScratch()) {
        return;
    }
    if (status == 0) {
        // A copy: a check may not change the store, but the walk must not depend on it.
        const std::vector<ConfiguratorBlockMgr*> managers = graph->getAllConfiguratorBlockMgrs();
        for (ConfiguratorBlockMgr* manager : managers) {
            if (manager != nullptr) {
                manager->GrCheckBlockCanUncommentInGraph(block);
            }
        }
        // A commented subsystem was skipped while managers came and went above it: hand it those
        // in effect now.
        if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
            subsystem != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK) {
            for (int k = 0; k < NUM_CONFIGURATOR_KINDS; ++k) {
                ConfiguratorBlockMgr* current = graph->getConfiguratorBlockMgr(k);
                if (getSubsystemCacheEntry(block, k) != current) {
                    GrPropagateConfigCache(subsystem, static_cast<ConfiguratorBlockIndex>(k), current);
                    blk_Invalidate(const_cast<VNBlock*>(block));
                }
            }
        }
    }
    auto* configurator = const_cast<ConfiguratorBlock*>(dynamic_cast<const ConfiguratorBlock*>(block));
    if (configurator == nullptr || !configurator->getIsInConfiguratorEnvironment()) {
        return;
    }
    if (status != 0) {
        GrRemoveConfiguratorAndPropagateCache(graph, configurator);
        return;
    }
    // An uncommented twin of the kind may already configure the graph.
    GrCheckDuplicateConfiguratorBlocks(graph, configurator);
    GrCreateConfiguratorAndPropagateCache(graph, configurator, true);
}

bool ConfiguratorBlockMgr::IsConfiguratorBlock(const VNBlock* block) noexcept
{
    return dynamic_cast<const ConfiguratorBlock*>(block) != nullptr;
}

VN_FILE_STATICS();
