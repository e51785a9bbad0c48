/*
 * Keeps the record of normal-mode blocks and turns it into a list of referenced models, children
 * first. The pass checks the references for cycles, lets the bindings exchange instance names in
 * the shared block map, gives the instance diagrams their paths, and then sorts the models again
 * from the changed map. Sorting works on a graph of numbered names; the resulting positions link
 * each entry to its parent, and the zero-crossing flags are then passed down from parents to
 * children. Paths and callback read the same map, so blocks must be recorded before the pass.
 */
#include "langblocks/mdlref_hier/NormalModeHierarchyManager.hpp"

#include "langblocks/mdlref_hier/NormalModeBindingManager.hpp"
#include "langblocks/mdlref_hier/NormalModeCallbackManager.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <boost/config.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/exception.hpp>
#include <boost/graph/topological_sort.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

VN_DEFINE_FEATURE(ReuseCompileForMultiInstanceModelRef,
                  "Enables the reuse of VNCompBD for multi instance model reference ",
                  "mdlref_hier/NormalModeHierarchyManager", "Vantric Engine [ModelRef]", 0, 0, nullptr);

namespace mdlref {
namespace {

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block != nullptr ? block->getGraph() : nullptr;
    return graph != nullptr ? graph->getBlockDiagram() : nullptr;
}

[[noreturn]] void internalError(const char* text)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(text)));
}

// The models of a run numbered (0: the top model) and the references between them: an edge from
// the model that holds a block to the model the block's instance uses, and one from a copy to the
// model it copies.
struct ModelGraph {
    // names and numbers hold one pairing in both directions, and edges refer to it by number, so a
    // name must be entered through number().
    std::vector<std::u16string> names;
    std::map<std::u16string, std::size_t> numbers;
    std::vector<std::pair<std::size_t, std::size_t>> edges;

    void number(const std::u16string& name)
    {
        // A name met again keeps its first number. The size is read before the push, so numbers
        // run from 0 without gaps and serve as vertex indexes.
        if (numbers.emplace(name, names.size()).second) {
            names.push_back(name);
        }
    }
    std::size_t holderNumber(const VNBlock* block) const
    {
        const VNRootBD* holder = diagramOf(block);
        if (holder == nullptr) {
            internalError("applyVisibilitySettingAndCreateSortedNormalModeVector: a recorded model block is in no diagram");
        }
        auto found = numbers.find(holder->getName());
        if (found == numbers.end()) {
            internalError("applyVisibilitySettingAndCreateSortedNormalModeVector: a recorded model block lies in a "
                          "model outside the normal-mode hierarchy");
        }
        return found->second;
    }
};

ModelGraph buildModelGraph(const VNRootBD* top, const NormalModeModelBlockMap& blocks)
{
    const bool shared = VNFEAT_ReuseCompileForMultiInstanceModelRef->value() != 0;
    ModelGraph graph;
    graph.number(top->getName());
    // All names are numbered before any edge is made, because holderNumber refuses an unknown
    // holder. A block of model A may lie in model B, which the map lists later.
    for (const auto& entry : blocks) {
        graph.number(entry.first);
    }
    for (const auto& [name, block] : blocks) {
        const std::size_t child = graph.numbers.at(name);
        const std::pair<std::size_t, std::size_t> edge(graph.holderNumber(block), child);
        // Two blocks in the top model that share instance A would both give the edge (0, A's
        // number); one is enough for the order.
        if (shared && std::find(graph.edges.begin(), graph.edges.end(), edge) != graph.edges.end()) {
            continue;
        }
        graph.edges.push_back(edge);
        if (shared) {
            continue;
        }
        const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
        if (diagram == nullptr) {
            continue; // the instance paths refuse a diagram that is not open
        }
        // Example: when diagram C copies S and both are in the graph, the edge from C to S puts S
        // ahead of C in the sorted list.
        const std::u16string& source = vnBlockDiagramModelRef::get(diagram).getSourceModelName();
        auto copied = graph.numbers.find(source);
        // A copy's source that no block of the run uses has no entry to come after.
        if (!source.empty() && source != diagram->getName() && copied != graph.numbers.end()) {
            graph.edges.emplace_back(child, copied->second);
        }
    }
    return graph;
}

// The models in the order a depth-first search from the top model finishes them: every model
// before the models that reference it. A cycle raises boost::not_a_dag; the search keeps its own
// stack, so deep hierarchies do not recurse.
std::vector<std::size_t> sortModels(const ModelGraph& graph)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
    Graph g(graph.names.size());
    for (const auto& [from, to] : graph.edges) {
        boost::add_edge(from, to, g);
    }
    std::vector<std::size_t> order;
    order.reserve(graph.names.size());
    // Boost writes the reverse topological order, so no reversal is needed: the edges 0 to 1 and 1
    // to 2 give 2, 1, 0.
    boost::topological_sort(g, std::back_inserter(order));
    return order;
}

bool zeroCrossControlIs2(const VNRootBD* diagram)
{
    return get_configset_solver_ZeroCrossControl(diagram) == 2;
}

} // namespace

void NormalModeHierarchyManager::recordModelBlock(VNBlock* block, const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        throw std::invalid_argument("recordModelBlock: no referenced diagram");
    }
    // A multimap keeps this entry even when the name is already present and places it after its
    // equals, so the recording order decides which block is listed first.
    mBlocks.emplace(diagram->getName(), block);
    if (VNFEAT_ReuseCompileForMultiInstanceModelRef->value() == 0) {
        const std::u16string& source = vnBlockDiagramModelRef::get(diagram).getSourceModelName();
        if (!source.empty() && source != diagram->getName()) {
            mSourceModels.insert(source);
        }
    }
}

bool NormalModeHierarchyManager::isInNormalModeList(const VNRootBD* diagram) const
{
    return diagram != nullptr && mBlocks.count(diagram->getName()) != 0;
}

VNBlock* NormalModeHierarchyManager::getBlockReferencingModel(const std::u16string& name) const
{
    auto found = mBlocks.find(name);
    return found != mBlocks.end() ? found->second : nullptr;
}

void NormalModeHierarchyManager::appendPath(const VNBlock* block, std::vector<std::u16string>& path,
                                            std::set<const VNRootBD*>& onWalk) const
{
    const VNRootBD* holder = diagramOf(block);
    if (holder != nullptr && holder != mTop) {
        // A diagram met again on the way up: the references form a cycle.
        if (!onWalk.insert(holder).second) {
            throw boost::not_a_dag();
        }
        auto [first, last] = mBlocks.equal_range(holder->getName());
        for (auto it = first; it != last; ++it) {
            appendPath(it->second, path, onWalk);
        }
        // Only diagrams on the current way up count as a cycle, so the holder is taken out again
        // once its branch is done.
        onWalk.erase(holder);
    }
    // Added after the recursion, which makes the path read from the top down: for a block in model
    // A, A's own block in the top model comes first.
    path.push_back(block->getFullPath(false));
}

void NormalModeHierarchyManager::getPathFromTopModelToBlock(const VNBlock* block, std::vector<std::u16string>& path) const
{
    std::set<const VNRootBD*> onWalk;
    appendPath(block, path, onWalk);
}

void NormalModeHierarchyManager::recordPathsToTopModel()
{
    for (const auto& [name, block] : mBlocks) {
        std::vector<std::u16string> path;
        getPathFromTopModelToBlock(block, path);
        // The object is persistent and held by a plain pointer, so the exit taken before it is
        // handed to the diagram's record has to destroy it.
        dxArray* object = NormalModeCallbackManager::createBlockPath(path);
        VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
        if (diagram == nullptr) {
            // The engine records only instances whose diagrams are open.
            dxDestroyArray(object);
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
                Vantric::General::InternalError("recordPathsToTopModel: the diagram of a recorded instance is not open")));
        }
        vnsvDiagnosticImpl* failure = vnBlockDiagramModelRef::get(diagram).setInstanceBlockPath(object);
        if (failure != nullptr) {
            vnsvThrowIExceptionFromDiagnostic(failure);
        }
    }
}

void NormalModeHierarchyManager::applyVisibilitySettingAndCreateSortedNormalModeVector(ReferencedNormalModeModelList& list)
{
    // The bindings and the instance paths walk the references up and down: a cycle is refused
    // before either starts.
    if (!mBlocks.empty()) {
        // The order is dropped; the call is made for the exception that a cycle raises.
        sortModels(buildModelGraph(mTop, mBlocks));
    }
    {
        NormalModeBindingManager bindings;
        bindings.applyNormalModeBindings(mTop, mSkipSetting, mBlocks);
    }
    // Has to follow the bindings: the paths are found through the map's names, which the bindings
    // may have exchanged.
    recordPathsToTopModel();
    if (mBlocks.empty()) {
        return;
    }

    // The bindings may have moved blocks between names: the order is taken from the map as it is now.
    const ModelGraph graph = buildModelGraph(mTop, mBlocks);
    const std::vector<std::size_t> order = sortModels(graph);
    std::vector<std::size_t> position(order.size());
    // Inverts the order, from model number to place. With order {2, 3, 1, 0}, model 1 gets place 2
    // and the top model place 3.
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[order[i]] = i;
    }
    const std::size_t topPosition = position[0];
    const bool topIs2 = zeroCrossControlIs2(mTop);

    ReferencedNormalModeModelList made;
    made.reserve(order.size() - 1);
    std::vector<ReferencedNormalModeModel*> atPosition(order.size(), nullptr);
    std::vector<std::size_t> parentPosition;
    parentPosition.reserve(order.size() - 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Number 0 is the top model, which takes a place in the order but gets no entry.
        if (order[i] == 0) {
            continue;
        }
        const std::u16string& name = graph.names[order[i]];
        VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
        if (diagram == nullptr) {
            internalError("applyVisibilitySettingAndCreateSortedNormalModeVector: the diagram of a recorded instance is not open");
        }
        auto entry = std::make_shared<ReferencedNormalModeModel>(diagram, mSourceModels.count(name) != 0);
        entry->setZeroCrossingFlag(topIs2);
        VNBlock* block = getBlockReferencingModel(name);
        entry->setBlock(block);
        // The parent sorts later and has no entry yet, so its place is noted now and turned into a
        // pointer once all entries exist.
        parentPosition.push_back(position[graph.holderNumber(block)]);
        atPosition[i] = entry.get();
        made.push_back(std::move(entry));
    }
    for (std::size_t k = 0; k < made.size(); ++k) {
        // A null parent marks a model whose block lies directly in the top model.
        made[k]->setParent(parentPosition[k] == topPosition ? nullptr : atPosition[parentPosition[k]]);
    }
    // With topIs2 true, the value set at creation is already final for every entry.
    if (!topIs2) {
        // Parents come after their children: walking backwards, a parent's flag is final first.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            ReferencedNormalModeModel& entry = **it;
            const ReferencedNormalModeModel* parent = entry.getParent();
            if (parent == nullptr) {
                continue;
            }
            // Example: the top model's setting is not 2, A in it has 2, and B in A and C in B do
            // not. A stays false, B becomes true through A's setting, and C becomes true through
            // B's flag.
            entry.setZeroCrossingFlag(!zeroCrossControlIs2(entry.getRefBd()) &&
                                      (parent->getZeroCrossingFlag() || zeroCrossControlIs2(parent->getRefBd())));
        }
    }
    // The caller's list is touched only here, so an error thrown earlier adds no entries, though
    // bindings and paths already made remain.
    list.insert(list.end(), made.begin(), made.end());
}

void NormalModeHierarchyManager::applyNormalModeCallbackToHierarchy()
{
    // Works on the map as it stands at the call, so the exchanged instances are seen only after
    // the visibility pass has run.
    NormalModeCallbackManager::applyCallbackToHierarchy(mTop, mBlocks);
}

} // namespace mdlref
