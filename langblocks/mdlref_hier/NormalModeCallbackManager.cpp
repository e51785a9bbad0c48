/*
 * Runs the top model's callback over the tree of normal-mode instances and builds the block-path
 * objects handed to it. applyCallbackToHierarchy groups the recorded blocks by the diagram that
 * holds them, and a depth-first walk from the top model's group follows a block's instance name to
 * the group below it. One path vector and one name vector grow and shrink with the walk, so a
 * callback gets the chain of blocks from the top model to its instance.
 */
#include "langblocks/mdlref_hier/NormalModeCallbackManager.hpp"

#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>

#include <algorithm>

namespace mdlref {
namespace {

using OwnedArray = std::unique_ptr<dxArray, TDxArrayDeleter>;

const VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block != nullptr ? block->getGraph() : nullptr;
    return graph != nullptr ? graph->getBlockDiagram() : nullptr;
}

// The names of the instances on the current walk down: an instance met again below itself means
// the references form a cycle, which would recurse without end.
void walk(const std::vector<VNBlock*>& blocks, const NormalModeCallbackManager::ChildrenMap& children,
          std::vector<std::u16string>& path, std::vector<std::u16string>& names,
          const std::shared_ptr<const dxArray>& callback)
{
    // Example: top model T holds block T/a with instance A, and A holds A/b with instance B. The
    // path is {T/a, A/b} for B's callback and back to {T/a} for A's.
    for (VNBlock* block : blocks) {
        const std::u16string nm = GetModelRefNormalModeModelName(block);
        // Names of the current branch alone are compared, so an instance reached by two separate
        // branches passes. The top model's name is not entered at the start; a cycle through it
        // shows one round later, as A, T, A.
        if (std::find(names.begin(), names.end(), nm) != names.end()) {
            throw boost::not_a_dag();
        }
        path.push_back(block->getFullPath(false));
        names.push_back(nm);
        auto below = children.find(nm);
        if (below != children.end()) {
            walk(*below->second, children, path, names, callback);
        }
        // The path still ends with this block here, so the call has to come before the pops.
        NormalModeCallbackManager::applyCallbackToOneModel(path, nm, callback);
        names.pop_back();
        path.pop_back();
    }
}

} // namespace

dxArray* NormalModeCallbackManager::createBlockPath(const std::vector<std::u16string>& fullPaths)
{
    OwnedArray cell(dxSafeCreateCellMatrix(1, fullPaths.size()));
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        dxSetCell(cell.get(), i, dxCreateString_UTF16(fullPaths[i]));
    }
    const dxArray* in[1] = {cell.get()};
    dxArray* object = nullptr;
    omCallMethod(dxo::blockpath::CLASS_NAME, "BlockPath", 1, &object, 1, in);
    dxSetArrayScope(object, DX_SCOPE_PERSISTENT);
    return object;
}

void NormalModeCallbackManager::applyCallbackToOneModel(const std::vector<std::u16string>& path,
                                                        const std::u16string& name,
                                                        const std::shared_ptr<const dxArray>& callback)
{
    const OwnedArray object(createBlockPath(path));
    const OwnedArray text(dxCreateString_UTF16(name));
    if (text == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    const dxArray* in[3] = {callback.get(), object.get(), text.get()};
    // The error comes back as a diagnostic and is thrown below, which ends the walk: later
    // siblings and the instances above get no callback.
    vnsvDiagnosticImpl* failure = vnsvFEVAL_NoThrow(0, nullptr, 3, in, "runCallback");
    if (failure != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
}

void NormalModeCallbackManager::applyCallbackRecursively(const std::vector<VNBlock*>& blocks,
                                                         const ChildrenMap& children, std::vector<std::u16string>& path,
                                                         const std::shared_ptr<const dxArray>& callback)
{
    // Blocks already in the caller's path become a prefix of every block path but take no part in
    // the cycle check.
    std::vector<std::u16string> names;
    walk(blocks, children, path, names, callback);
}

void NormalModeCallbackManager::applyCallbackToHierarchy(VNRootBD* top, const NormalModeModelBlockMap& blocks)
{
    std::shared_ptr<const dxArray> callback = vnBlockDiagramModelRef::get(top).getNormalModeCallback();
    if (callback == nullptr || blocks.empty()) {
        return;
    }
    ChildrenMap children;
    for (const auto& [name, block] : blocks) {
        const VNRootBD* holder = diagramOf(block);
        if (holder == nullptr) {
            continue;
        }
        // The key is the holder's name, not the map's own key, because the walk looks up what lies
        // inside an instance. A new key starts with a null pointer, filled below.
        std::shared_ptr<std::vector<VNBlock*>>& list = children[holder->getName()];
        if (list == nullptr) {
            list = std::make_shared<std::vector<VNBlock*>>();
        }
        list->push_back(block);
    }
    auto fromTop = children.find(top->getName());
    if (fromTop == children.end()) {
        return;
    }
    std::vector<std::u16string> path;
    applyCallbackRecursively(*fromTop->second, children, path, callback);
}

} // namespace mdlref
