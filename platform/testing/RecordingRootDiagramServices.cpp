/*
 * Answers the services a root diagram asks for, recording each request on the way. Three
 * operations have working defaults, written as static functions so that a script can call them for
 * the blocks it does not treat specially. All three rest on the same idea of a component,
 * isComponentByDefault, which keeps parents, children and eligibility in agreement. The remaining
 * operations log their arguments and do no work.
 */
#include "platform/testing/RecordingRootDiagramServices.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/mdf/Model.hpp"

namespace vntest {

namespace {

// Collects the nearest components at or below a graph, depth first in block order. Example: a
// graph holds component A and a plain block N, whose own graph holds component B. The result is A,
// B; components inside A are not listed, since the walk does not enter a component.
void addComponentsInside(const vnGraph* graph, std::vector<const VNBlock*>& children)
{
    // Blocks that own no graph arrive here as null, which ends the recursion.
    if (graph == nullptr) {
        return;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        if (RecordingRootDiagramServices::isComponentByDefault(block)) {
            // Comparing with the current graph keeps a block that reports its surrounding graph as
            // its own from causing endless recursion.
            children.push_back(block);
        } else if (block->getOwnedGraph() != graph) {
            addComponentsInside(block->getOwnedGraph(), children);
        }
    }
}

} // namespace

bool RecordingRootDiagramServices::isComponentByDefault(const VNBlock* block)
{
    // The null test comes first because the other two dereference the block; callers pass graph
    // owners that may be null.
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK && block->getGraph() != nullptr;
}

void RecordingRootDiagramServices::defaultChecksums(const VNBlock* block, ut_md5ChecksumRec* content,
                                                    ut_md5ChecksumRec* interface, ut_md5ChecksumRec* parameter)
{
    // The text depends on the path alone, so editing a block's contents leaves these records
    // unchanged, while moving or renaming it alters them. A null block contributes an empty path.
    const std::u16string path = block == nullptr ? std::u16string() : block->getFullPath(false);
    // For path "m/A" the content record receives "C" and then "m/A". The tag keeps the three
    // records of one block distinct, and a null record is skipped.
    for (const auto& [record, tag] : {std::pair{content, u"C"}, std::pair{interface, u"I"}, std::pair{parameter, u"P"}}) {
        if (record != nullptr) {
            record->addText(tag);
            record->addText(path);
        }
    }
}

void RecordingRootDiagramServices::defaultHierarchy(const ComponentCollectSet& collect, ComponentRelationMap& relations)
{
    for (const VNBlock* block : collect) {
        // Indexing creates an entry even for a block with no parent and no children. An entry
        // already present keeps its parent and has children appended, so start with an empty map
        // to avoid repeats.
        ComponentRelation& relation = relations[block];
        // The climb starts at the graph that holds the block, so a block is not its own parent,
        // and stops at the first component owner. If C sits in plain block N inside component A, N
        // is passed over and A becomes the parent.
        for (const vnGraph* g = block->getGraph(); g != nullptr && relation.parent == nullptr; g = g->getParentGraph()) {
            if (isComponentByDefault(g->GraphGetOwner())) {
                relation.parent = g->GraphGetOwner();
            }
        }
        addComponentsInside(block->getOwnedGraph(), relation.children);
    }
}

bool RecordingRootDiagramServices::isComponentEligibleForInterface(const VNBlock* block)
{
    return rec.call<bool>("isComponentEligibleForInterface", [&] { return isComponentByDefault(block); }, block);
}

void RecordingRootDiagramServices::computeComponentChecksums(const VNRootBD* root, const VNBlock* block,
                                                             ut_md5ChecksumRec* content, ut_md5ChecksumRec* interface,
                                                             ut_md5ChecksumRec* parameter)
{
    // The default writes into the caller's records. A script that answers instead must fill them
    // itself, or call defaultChecksums.
    rec.call<void>("computeComponentChecksums", [&] { defaultChecksums(block, content, interface, parameter); }, root,
                   block, content, interface, parameter);
}

void RecordingRootDiagramServices::getComponentHierarchy(const VNRootBD* root, const ComponentCollectSet& collect,
                                                         const PendingChecksumMap& pending,
                                                         ComponentRelationMap& relations)
{
    // The pending map is logged for scripts but plays no part in the default. The maps go in by
    // address, so a script can fill the caller's relations directly.
    rec.call<void>("getComponentHierarchy", [&] { defaultHierarchy(collect, relations); }, root, &collect, &pending,
                   &relations);
}

void RecordingRootDiagramServices::collectFunctions(const VNRootBD* root, const mdf::core::Model& model)
{
    rec.call<void>("collectFunctions", none, root, model);
}

void RecordingRootDiagramServices::interfacesChanged(const VNRootBD* root)
{
    rec.call<void>("interfacesChanged", none, root);
}

bool RecordingRootDiagramServices::isCallableFunctionComponent(const VNBlock* block)
{
    return rec.call<bool>("isCallableFunctionComponent", false, block);
}

void RecordingRootDiagramServices::completeTriggerPort(const VNRootBD* root, const mdf::core::Model& model,
                                                       const vn::sysarchModel::design::ControlPort& controlPort,
                                                       const VNBlock* block, const vnPort* port)
{
    rec.call<void>("completeTriggerPort", none, root, model, controlPort, block, port);
}

void RecordingRootDiagramServices::completeFunctionInterface(
    const VNRootBD* root, const mdf::core::Model& model,
    const vn::sysarchModel::design::ComponentInterface& componentInterface, const VNBlock* block)
{
    rec.call<void>("completeFunctionInterface", none, root, model, componentInterface, block);
}

void RecordingRootDiagramServices::completeInterface(const VNRootBD* root, const mdf::core::Model& model,
                                                     const vn::sysarchModel::design::ComponentInterface& componentInterface,
                                                     const VNBlock* block)
{
    rec.call<void>("completeInterface", none, root, model, componentInterface, block);
}

void RecordingRootDiagramServices::installApplicationManager(VNRootBD* root, const mdf::core::Model& model)
{
    rec.call<void>("installApplicationManager", none, root, model);
}

} // namespace vntest
