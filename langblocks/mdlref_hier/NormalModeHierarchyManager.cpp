#include "langblocks/mdlref_hier/NormalModeHierarchyManager.hpp"

#include "langblocks/mdlref_hier/NormalModeCallbackManager.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>

#include <stdexcept>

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

} // namespace

void NormalModeHierarchyManager::recordModelBlock(VNBlock* block, const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        throw std::invalid_argument("recordModelBlock: no referenced diagram");
    }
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
        onWalk.erase(holder);
    }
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

void NormalModeHierarchyManager::applyNormalModeCallbackToHierarchy()
{
    NormalModeCallbackManager::applyCallbackToHierarchy(mTop, mBlocks);
}

} // namespace mdlref
