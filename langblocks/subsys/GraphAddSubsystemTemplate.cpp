/*
 * Prepares a subsystem and the graphs nested in it for their new place in a hierarchy. The setup
 * step first drops cached For Each results, then deals with the interface data of graphs that go
 * into or come out of scratch, and last, for a target that is not scratch, hands down
 * configurators and registers state blocks. A separate later step moves scratch components into
 * the diagram's model, working from the innermost graphs outwards. Which steps run depends on
 * where the subsystem's component lies now and on the target graph.
 */
#include "langblocks/subsys/GraphAddSubsystemTemplate.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/interface/CopyHandler.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "langblocks/interface/NotifyCopy.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace {

// The graph of a subsystem block, or null (a block owning no graph of its own).
vnGraph* innerGraph(const VNBlock* block, const vnGraph* holder)
{
    if (block->getBlockType() != SUBSYSTEM_BLOCK) {
        return nullptr;
    }
    vnGraph* inner = block->getOwnedGraph();
    // A block that reports the holding graph as its own counts as owning none; otherwise the
    // recursions over nested graphs would enter the same graph again without end.
    return inner == holder ? nullptr : inner;
}

// The graph and those of the subsystems nested in it, parent before children, depth first.
void collectGraphs(vnGraph* graph, std::vector<vnGraph*>& out)
{
    out.push_back(graph);
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        if (vnGraph* inner = innerGraph(b, graph)) {
            collectGraphs(inner, out);
        }
    }
}

// A composite port block placed in a composite interface port keeps its own copy information; one
// leaving a scratch graph loses its place in the scratch interface.
void keepCompositePortPlaces(vnGraph* graph, bool fromScratch)
{
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        auto* port = dynamic_cast<NumberedPortBlock*>(b);
        // Copy information that is already there is kept, so it is not overwritten by a later
        // pass.
        if (port == nullptr || !port->getIsComposite() || port->getCopyInfo() != nullptr) {
            continue;
        }
        vn::mdfcore::interfaceModel::PortBlock modeled = port->getModeledBlock();
        if (!modeled.isValid() || !modeled->getIsComposite()) {
            continue;
        }
        // Made while the modeled port block is still in place, since the next step may destroy it.
        port->setCopyInfo(port->createCopyInfo());
        if (fromScratch) {
            modeled->destroyRecursively(true);
        }
    }
}

bool isLoading(const VNRootBD* diagram)
{
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    // A diagram without a load-save object counts as not loading.
    return loadSave != nullptr && loadSave->isLoading();
}

} // namespace

GraphAddSubsystemTemplate::~GraphAddSubsystemTemplate() = default;

SubsystemBlock* GraphAddSubsystemTemplate::getSubsystemBlock() const
{
    return dynamic_cast<SubsystemBlock*>(getBlock());
}

void GraphAddSubsystemTemplate::doSetupAccessToBlock()
{
    SubsystemBlock* subsystem = getSubsystemBlock();
    vnGraph* target = getGraph();
    if (subsystem == nullptr) {
        return;
    }
    // May be null; each step below that needs the graph tests it.
    vnGraph* graph = subsystem->get_subsystem_graph();
    // A new place in the hierarchy: the closest For Each subsystem of it and everything inside it
    // is found again.
    VNImplicitIterSSUtil::ClearClosestForEachSSCache(subsystem);

    if (vn::sysarch::dataModelFeatIsOn() && graph != nullptr) {
        const bool fromScratch = graph->getComponent()->isScratch();
        // Model to scratch gives toScratch true. Scratch to model gives only fromScratch true.
        // Scratch to scratch also gives toScratch false, so the component is not copied a second
        // time. Model to model gives both false, and the whole step is skipped.
        const bool toScratch = target->isScratch() && !fromScratch;
        const bool fixComposite = vn::sysarch::compositePortsFeatIsOn() && (toScratch || fromScratch);
        if (fixComposite || toScratch) {
            // Declared outside the inner test so that the notifier, when there is one, lives until
            // all the graphs have been handled.
            std::optional<PortInterface::NotifyCopy> notify;
            if (fixComposite) {
                notify.emplace(graph, PortInterface::UniquificationOption::KeepNames);
            }
            std::vector<vnGraph*> graphs;
            // The list is complete before the first graph is changed, and it holds each parent
            // ahead of its children.
            collectGraphs(graph, graphs);
            for (vnGraph* g : graphs) {
                if (fixComposite) {
                    // Comes before the copy to scratch, so the places are recorded from the
                    // component the graph still has.
                    keepCompositePortPlaces(g, fromScratch);
                }
                if (toScratch) {
                    vnGraph::copyComponentToScratch(g);
                }
            }
        }
    }

    if (target->isScratch()) {
        return;
    }
    for (ConfiguratorBlockMgr* manager : target->getAllConfiguratorBlockMgrs()) {
        if (manager == nullptr) {
            continue;
        }
        const ConfiguratorBlockIndex index = manager->getConfiguratorBlockIndex();
        // The subsystem already has this manager, so neither the check nor the propagation is
        // repeated.
        if (ConfiguratorBlockMgr::getSubsystemCacheEntry(subsystem, index) == manager) {
            continue;
        }
        VnBlockContext* context = subsystem->getBlockContext();
        // An exemption skips the compatibility check alone; the manager is still propagated below.
        const bool exempt = context != nullptr && context->isExemptFromConfiguratorCheck(subsystem);
        if (!exempt && graph != nullptr) {
            manager->GrCheckIncompatibleBlocks(graph, nullptr);
        }
        ConfiguratorBlockMgr::GrPropagateConfigCache(subsystem, index, manager);
    }
    VNRootBD* diagram = target->getBlockDiagram();
    // Flag two is false for templates from createGenericTemplate, so there the load state and the
    // presence of a diagram and a graph decide alone.
    if (diagram != nullptr && !isLoading(diagram) && !getFlagTwo() && graph != nullptr) {
        diagram->getStateAccessorMgr().constructStateOwnerAndAccessorInfo(graph);
    }
}

void GraphAddSubsystemTemplate::doCopyDataFromScratch()
{
    const SubsystemBlock* subsystem = getSubsystemBlock();
    VNRootBD* diagram = getGraph()->getBlockDiagram();
    if (subsystem != nullptr && diagram != nullptr && subsystem->get_subsystem_graph() != nullptr) {
        copyDataFromScratch(subsystem->get_subsystem_graph(), diagram);
    }
}

void GraphAddSubsystemTemplate::copyDataFromScratch(vnGraph* graph, VNRootBD* rootBD)
{
    if (!vn::sysarch::dataModelFeatIsOn() || graph == nullptr) {
        return;
    }
    // The recursion comes before the scratch test on this graph, so a nested graph with a scratch
    // component is still moved when this graph's own component is not scratch.
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        if (vnGraph* inner = innerGraph(b, graph)) {
            copyDataFromScratch(inner, rootBD);
        }
    }
    if (!graph->getComponent()->isScratch()) {
        return;
    }
    // Held to the end of the function, so it covers both the move and the re-adding of the blocks.
    // The nested calls above have returned by now and have given up their own tokens.
    const vn::interfaceModel::utils::ScopedCounter::Token copying =
        vn::interfaceModel::utils::ScopedCounter::activateCopyFromScratch();
    vnGraph::copyComponentToModel(graph, rootBD);
    // The blocks are added after the component has moved, so that they enter the interface in the
    // model and not the scratch one.
    for (VNBlock* b : vngg::blocksOf(graph, 1)) {
        if (!vn::interfaceModel::PortInterfaceModifier::isInterfaceBlock(b)) {
            continue;
        }
        if (PortInterface::CopyHandler::willUseCopyInfoForAdd(graph, b)) {
            PortInterface::CopyHandler::addBlockToGraphUsingCopyInfo(graph, b);
        } else {
            // Flag one is fixed to true here: the function is static and has no template to read
            // it from.
            vn::interfaceModel::PortInterfaceModifier::addPart(graph, b, true);
        }
    }
}

VN_FILE_STATICS();
