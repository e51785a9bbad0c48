/*
 * Finds the reference clock in effect for a block, a graph or a compiled diagram along one path:
 * from the block to its graph, from the graph to its manager of the reference-clock kind, from
 * there to the clock block and its master time. The helpers in the unnamed namespace each take one
 * step and turn a missing link into null, so the public queries can chain them without tests of
 * their own. The edit-time hooks are empty, so this kind puts no restriction on what a graph may
 * hold.
 */
#include "langblocks/config/ReferenceClockBlockMgr.hpp"

#include "langblocks/config/ReferenceClockBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

namespace {

constexpr std::uint32_t kRootAbsoluteTimeBit = 0x40000000;

const vnGraph* graphOf(const VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    // When the block has a context, the context decides which graph holds it; the block's own
    // record counts only without one.
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

ConfiguratorBlockMgr* clockMgrOf(const vnGraph* graph)
{
    // A scratch graph is treated like a missing one, so neither a badge nor a time can come from
    // it.
    return graph == nullptr || graph->isScratch() ? nullptr
                                                  : graph->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK);
}

VNDateTime::DateTime* masterTimeOf(const vnGraph* graph)
{
    const ConfiguratorBlockMgr* mgr = clockMgrOf(graph);
    // A manager whose block is null or of another class fails the cast, which ends in no time.
    auto* clock = mgr == nullptr ? nullptr : dynamic_cast<ReferenceClockBlock*>(mgr->mConfiguratorBlock);
    return clock == nullptr ? nullptr : clock->getMasterTime();
}

} // namespace

ReferenceClockBlockMgr::~ReferenceClockBlockMgr() = default;

void ReferenceClockBlockMgr::GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const {}

void ReferenceClockBlockMgr::GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) {}

void ReferenceClockBlockMgr::GrCheckBlockCanUncommentInGraph(const VNBlock*) {}

ConfiguratorBlockIndex ReferenceClockBlockMgr::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_REFERENCE_CLOCK;
}

bool ReferenceClockBlockMgr::configuratorBlockTypeMatchesMgr(const VNBlock* block) const
{
    return IsReferenceClockBlock(block);
}

bool ReferenceClockBlockMgr::IsReferenceClockBlock(const VNBlock* block)
{
    static const vnsvString name(u"IdealClock");
    return block != nullptr && block->getBlockTypeName() == name;
}

bool ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(const VNBlock* subsystem) noexcept
{
    // A graph without a manager holds no clock, also when the manager handed to the subsystem never
    // reached it (a graph made after its subsystem entered its parent): else a subsystem would be an
    // atomic unit when added under a clock and none when moved there.
    const ConfiguratorBlockMgr* own = getContentGraphMgr(subsystem, CONFIGURATOR_REFERENCE_CLOCK);
    return own != nullptr && own != getSubsystemCacheEntry(subsystem, CONFIGURATOR_REFERENCE_CLOCK);
}

VNDateTime::DateTime* ReferenceClockBlockMgr::BlockGetComponentAbsoluteTime(const VNBlock* block)
{
    return masterTimeOf(graphOf(block));
}

VNDateTime::DateTime* ReferenceClockBlockMgr::GetRootAbsoluteTime(const VNRootBD* bd)
{
    // A null diagram and a clear flag both end here, before the compiled data is asked for.
    if (bd == nullptr || (bd->getStatusWord() & kRootAbsoluteTimeBit) == 0) {
        return nullptr;
    }
    const VNCompBD* compiled = bd->getCompBD();
    const bdCompInfo* root = compiled == nullptr ? nullptr : compiled->getCompRoot(0);
    return root == nullptr ? nullptr : masterTimeOf(root->getGraph());
}

bool ReferenceClockBlockMgr::ShowGraphBadge(const vnGraph* graph)
{
    return clockMgrOf(graph) != nullptr;
}

bool ReferenceClockBlockMgr::ShowBlockBadge(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    // A null block fails the cast, so the dereference in the second half of the condition is not
    // reached for it.
    if (subsystem == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    // Example: a clock lies in the content graph of subsystem A, which also holds subsystem B. A
    // gets the badge if its own surroundings have no clock; B gets none, because the graph around
    // it already has one.
    return clockMgrOf(graphOf(block)) == nullptr && clockMgrOf(subsystem->get_subsystem_graph()) != nullptr;
}

void ReferenceClockBlockMgr::CompCheckComponentTimeCompliance(const vnGraph* graph)
{
    compCheckComponentTimeCompliance(graph);
}

void ReferenceClockBlockMgr::compCheckComponentTimeCompliance(const vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    // Goes depth first; a subsystem without a content graph ends its branch at the null test
    // above.
    for (const VNBlock* block : graph->getBlocks()) {
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block)) {
                compCheckComponentTimeCompliance(subsystem->get_subsystem_graph());
            }
        }
    }
}

VN_FILE_STATICS();
