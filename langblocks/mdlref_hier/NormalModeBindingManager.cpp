/*
 * Decides which model block runs each referenced model in normal mode when several blocks refer to
 * the same model. Paths come first from the top diagram's visibility setting, where invalid or
 * inactive ones are dropped and gathered under one summary warning; models not covered there get a
 * path through their active variant blocks. The chosen paths are then applied by exchanging
 * normal-mode model names between blocks and keeping the name-to-block map in step. The summary
 * and its pending flag are shared state: the flag is set exactly while an unreported summary is
 * held.
 */
#include "langblocks/mdlref_hier/NormalModeBindingManager.hpp"

#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>

namespace mdlref {
namespace {

using OwnedArray = std::unique_ptr<dxArray, TDxArrayDeleter>;

[[noreturn]] void throwOutOfMemory()
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
}

// A method of the block-path class on the object; a method the class cannot find raises the
// out-of-memory diagnostic, as the class system answers a failed lookup.
OwnedArray callBlockPathMethod(const char* method, const dxArray* object, const dxArray* argument = nullptr)
{
    // The argument slot may be null; the count passed below is then 1, so the method sees only the
    // object.
    const dxArray* in[2] = {object, argument};
    dxArray* out = nullptr;
    try {
        omCallMethod(dxo::blockpath::CLASS_NAME, method, 1, &out, argument != nullptr ? 2 : 1, in);
    } catch (const std::invalid_argument&) {
        throwOutOfMemory();
    }
    if (out == nullptr) {
        throwOutOfMemory();
    }
    return OwnedArray(out);
}

VNRootBD* diagramOf(const VNBlock* block)
{
    const vnGraph* graph = block != nullptr ? block->getGraph() : nullptr;
    return graph != nullptr ? graph->getBlockDiagram() : nullptr;
}

// Walks up from the block through the owners of the graphs: whether some owner is a variant
// subsystem, and whether every such owner has the block below it as its active choice.
struct VariantWalk {
    bool inVariant = false;
    bool allActive = true;
};

// Each variant owner is compared with the block directly below it on the way up, not with the
// block the walk began at. A block nested in two variant subsystems is therefore fully active only
// if both levels chose the branch it lies in. A block outside any variant ends with inVariant
// false and allActive true. The walk stops where a graph has no owner, so it does not cross into a
// referencing model.
VariantWalk walkVariantOwners(VNBlock* block)
{
    VariantWalk walk;
    VNBlock* below = block;
    while (below != nullptr) {
        const vnGraph* graph = below->getGraph();
        VNBlock* owner = graph != nullptr ? graph->GraphGetOwner() : nullptr;
        if (owner == nullptr) {
            break;
        }
        auto* subsystem = dynamic_cast<SubsystemBlock*>(owner);
        if (subsystem != nullptr && subsystem->IsVariantSubsystem()) {
            walk.inVariant = true;
            if (subsystem->GetVSSActiveVariantBlock(false, false, false) != below) {
                walk.allActive = false;
            }
        }
        below = owner;
    }
    return walk;
}

bool isInactive(VNBlock* block)
{
    // A path that names no block cannot be made visible: it is dropped like an inactive one.
    if (block == nullptr || VnGrClasses::GetVNContext().isBlockInactive(block)) {
        return true;
    }
    return !walkVariantOwners(block).allActive;
}

// The block listed first under the name of the diagram that holds the block (null: none). A diagram
// met twice on one walk up means the references form a cycle.
VNBlock* referencingBlock(const VNBlock* block, const NormalModeModelBlockMap& blocks,
                          std::set<const VNRootBD*>& visited)
{
    const VNRootBD* diagram = diagramOf(block);
    // The insert both tests and marks the diagram, so a second visit in one walk throws instead of
    // looping for ever. Each walk needs its own empty set, or a diagram shared by two walks would
    // be taken for a cycle.
    if (diagram == nullptr || !visited.insert(diagram).second) {
        if (diagram != nullptr) {
            throw boost::not_a_dag();
        }
        return nullptr;
    }
    auto found = blocks.find(diagram->getName());
    return found != blocks.end() ? found->second : nullptr;
}

} // namespace

// A summary is still pending here only when an exception cut the work short before it was
// reported.
NormalModeBindingManager::~NormalModeBindingManager()
{
    if (mPending) {
        vnsvDiscardDiagnostic(mSummary);
        mPending = false;
    }
}

// Blocks are quoted and separated by commas, as in {'top/A', 'mid/B'}. A null block appears as ''
// and an empty binding as {}.
std::u16string NormalModeBindingManager::getStringForBinding(const NormalModeBinding& binding)
{
    std::u16string text = u"{";
    bool first = true;
    for (const VNBlock* block : binding) {
        text += first ? u"'" : u", '";
        if (block != nullptr) {
            text += block->getFullPath(false);
        }
        text += u"'";
        first = false;
    }
    return text + u"}";
}

// Returns a copy of the first binding that holds the block, or an empty one if none does; the
// caller has to test for that.
NormalModeBinding NormalModeBindingManager::findBindingForBlock(const VNBlock* block,
                                                                const std::vector<NormalModeBinding>& bindings)
{
    for (const NormalModeBinding& binding : bindings) {
        if (std::find(binding.begin(), binding.end(), block) != binding.end()) {
            return binding;
        }
    }
    return {};
}

VNBlock* NormalModeBindingManager::getModelBlockForPath(const std::u16string& path)
{
    // The model name is the part before the first slash: "top/Sub/Ref" gives "top". A path without
    // a slash is taken whole as the name.
    const std::u16string model = path.substr(0, path.find(u'/'));
    VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(model);
    return VnGrClasses::GetVNContext().getBlockByPathInDiagram(path, diagram);
}

NormalModeBinding NormalModeBindingManager::convertDXOObjectToBlockList(const dxArray* blockPath)
{
    const OwnedArray length = callBlockPathMethod("getLength", blockPath);
    const int count = static_cast<int>(dxGetScalar(length.get()));
    NormalModeBinding blocks;
    blocks.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // The path object numbers its blocks from 1. A block that cannot be found stays in the list as
    // null, so the list keeps the length of the path and the inactive test later drops it.
    for (int i = 1; i <= count; ++i) {
        const OwnedArray index(dxCreateDoubleScalar(static_cast<double>(i)));
        const OwnedArray path = callBlockPathMethod("getBlock", blockPath, index.get());
        blocks.push_back(getModelBlockForPath(dxArrayToUString(path.get())));
    }
    return blocks;
}

void NormalModeBindingManager::recordInvalidBinding(vnsvDiagnosticImpl*& diagnostic, const std::u16string& topName)
{
    // The summary is created with the first rejected path and reused afterwards, so three rejected
    // paths give one warning with three causes.
    if (!mPending) {
        mSummary = vnsvCreateDiagnosticFromMessageID(
            Vantric::modelReference::IgnoringModelBlockNormalModeVisibilitySummary(topName));
        mPending = true;
    }
    vnsvAddCauseToDiagnosticItem(mSummary, 0, diagnostic);
}

bool NormalModeBindingManager::isValidBinding(const dxArray* blockPath, const std::u16string& topName)
{
    const OwnedArray command(dxCreateString("validateBlockPathForModelBlockNormalModeVisibility"));
    const OwnedArray name(dxCreateString_UTF16(topName));
    const dxArray* in[3] = {command.get(), blockPath, name.get()};
    try {
        // The validator returns no value: coming back normally means the path is valid, and a
        // foundation exception means it is not.
        vnsvFEVAL(0, nullptr, 3, in, "vnprivate");
        return true;
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(e, true);
        std::u16string text;
        try {
            text = dxArrayToUString(callBlockPathMethod("getAsString", blockPath).get());
        } catch (...) {
            // The cause is a plain pointer, so it has to be released by hand if reading the path
            // text throws.
            vnsvDiscardDiagnostic(cause);
            throw;
        }
        vnsvDiagnosticImpl* entry =
            vnsvCreateDiagnosticFromMessageID(Vantric::modelReference::IgnoringOneModelBlockNormalModeVisibility(text));
        vnsvAddCauseToDiagnosticItem(entry, 0, cause);
        // The nesting is summary, then the entry for this path, then the reason the validator
        // gave.
        recordInvalidBinding(entry, topName);
        return false;
    }
}

void NormalModeBindingManager::LoadSpecifiedSubModelVisibilities(VNRootBD* top, const dxArray* setting,
                                                                 std::vector<ValidNormalModeBinding>& valid)
{
    const std::u16string topName = top->getName();
    const std::size_t n = dxGetNumberOfElements(setting);
    for (std::size_t j = 0; j < n; ++j) {
        dxArray* element = dxo::blockpath::element(setting, j);
        if (element == nullptr) {
            throwOutOfMemory();
        }
        // The element is made persistent because its lifetime is governed from here on by the
        // shared pointer, whose deleter destroys it.
        dxSetArrayScope(element, DX_SCOPE_PERSISTENT);
        std::shared_ptr<const dxArray> object(element, [](const dxArray* a) { dxDestroyArray(const_cast<dxArray*>(a)); });
        if (!isValidBinding(object.get(), topName)) {
            continue;
        }
        NormalModeBinding blocks = convertDXOObjectToBlockList(object.get());
        // One inactive or unresolved block rejects the whole path. This also keeps null blocks out
        // of the accepted bindings, whose blocks are used later without a null test.
        if (std::any_of(blocks.begin(), blocks.end(), isInactive)) {
            vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromMessageID(
                Vantric::modelReference::IgnoringVisibilityInactiveVariant(getStringForBinding(blocks)));
            recordInvalidBinding(d, topName);
            continue;
        }
        // The path object is kept beside its blocks because the setting may have to be rebuilt
        // from the accepted objects.
        valid.emplace_back(std::move(blocks), std::move(object));
    }
}

void NormalModeBindingManager::updateAndWarnAboutInvalidBindings(VNRootBD* top,
                                                                 const std::vector<ValidNormalModeBinding>& valid)
{
    // When nothing was rejected, the diagram's setting is left untouched.
    if (!mPending) {
        return;
    }
    std::vector<const dxArray*> objects;
    objects.reserve(valid.size());
    for (const ValidNormalModeBinding& v : valid) {
        objects.push_back(v.second.get());
    }
    // The setting is rebuilt from the accepted paths alone, so the dropped ones are not met again
    // when it is next read. The array of pointers only borrows the objects, which the list of
    // valid bindings keeps alive.
    const OwnedArray setting(dxo::blockpath::matrix(objects));
    vnBlockDiagramModelRef::get(top).setNormalModeVisibility(setting.get(), top);
    vnsvReportAsWarning(mSummary);
    // The flag is cleared once the summary is reported, so that the destructor does not discard it
    // as well.
    mPending = false;
}

std::vector<NormalModeBinding> NormalModeBindingManager::getAllValidBindings(VNRootBD* top, bool skipSetting,
                                                                             NormalModeModelBlockMap& blocks)
{
    std::vector<ValidNormalModeBinding> valid;
    if (!skipSetting) {
        const dxArray* setting = vnBlockDiagramModelRef::get(top).getNormalModeVisibility(top);
        if (setting != nullptr && dxGetNumberOfElements(setting) != 0) {
            LoadSpecifiedSubModelVisibilities(top, setting, valid);
            updateAndWarnAboutInvalidBindings(top, valid);
        }
    }
    std::vector<NormalModeBinding> result;
    std::set<const VNBlock*> seen;
    for (ValidNormalModeBinding& v : valid) {
        // Every block on an accepted path counts as settled, not only the last one, so the models
        // along the way are not chosen again below.
        seen.insert(v.first.begin(), v.first.end());
        result.push_back(std::move(v.first));
    }

    // Groups the blocks by the model they refer to, since several blocks with different
    // normal-mode names can share one model.
    std::map<std::u16string, std::vector<VNBlock*>> byModel;
    for (const auto& [name, block] : blocks) {
        byModel[GetModelRefName(block)].push_back(block);
    }

    for (const auto& [model, modelBlocks] : byModel) {
        // If one block of the model is already on a path, that choice stands and the variant
        // search is skipped.
        if (std::any_of(modelBlocks.begin(), modelBlocks.end(), [&](const VNBlock* b) { return seen.count(b) != 0; })) {
            continue;
        }
        VNBlock* winner = nullptr;
        int best = 0;
        for (VNBlock* candidate : modelBlocks) {
            const VariantWalk walk = walkVariantOwners(candidate);
            // Only blocks inside variants that are active at every level compete here; a model
            // without such a block gets no binding from this step.
            if (!walk.inVariant || !walk.allActive) {
                continue;
            }
            int depth = 1;
            std::set<const VNRootBD*> visited;
            const VNBlock* level = candidate;
            // Counts the levels up to the top diagram or to a block that is already settled. A
            // candidate directly in the top diagram has depth 1; one in a model whose referencing
            // block sits in the top diagram has depth 2. If no referencing block is found, the
            // depth reached so far is used.
            while (diagramOf(level) != top && seen.count(level) == 0) {
                level = referencingBlock(level, blocks, visited);
                if (level == nullptr) {
                    break;
                }
                ++depth;
            }
            // The strict comparison keeps the earlier candidate when depths are equal.
            if (winner == nullptr || depth < best) {
                winner = candidate;
                best = depth;
            }
        }
        if (winner == nullptr) {
            continue;
        }
        NormalModeBinding path{winner};
        seen.insert(winner);
        std::set<const VNRootBD*> visited;
        // This walk does not stop at settled blocks, unlike the depth count, because the binding
        // should hold the full path. It ends early only where no referencing block is known.
        while (diagramOf(path.back()) != top) {
            VNBlock* next = referencingBlock(path.back(), blocks, visited);
            if (next == nullptr) {
                break;
            }
            path.push_back(next);
            seen.insert(next);
        }
        // The path was gathered from the winner upwards; reversing it puts the top-level block
        // first and the winner last.
        std::reverse(path.begin(), path.end());
        result.push_back(std::move(path));
    }
    return result;
}

void NormalModeBindingManager::applyNormalModeBindings(VNRootBD* top, bool skipSetting, NormalModeModelBlockMap& blocks)
{
    const std::vector<NormalModeBinding> bindings = getAllValidBindings(top, skipSetting, blocks);
    // Maps each referenced model to the block bound to it, which is how a second, different block
    // for the same model is noticed.
    std::map<std::u16string, VNBlock*> bound;
    for (const NormalModeBinding& binding : bindings) {
        for (VNBlock* b : binding) {
            const std::u16string name = GetModelRefName(b);
            auto it = bound.find(name);
            if (it == bound.end()) {
                const std::u16string nm = GetModelRefNormalModeModelName(b);
                // Exchanges names when the bound block runs under another one. Say A holds "M" and
                // B holds "M1", both referring to M, and the binding names B: B takes "M", A takes
                // "M1", and the map ends with M pointing to B and M1 to A. If no block held "M",
                // the "M1" entry just disappears.
                if (VNFEAT_ReuseCompileForMultiInstanceModelRef->value() == 0 && nm != name) {
                    auto holder = blocks.find(name);
                    VNBlock* other = holder != blocks.end() ? holder->second : nullptr;
                    SetModelRefNormalModeModelName(b, name);
                    if (other != nullptr) {
                        SetModelRefNormalModeModelName(other, nm);
                        // The old entries are erased before the new ones go in, because emplace
                        // does not replace an existing key.
                        blocks.erase(holder);
                    }
                    blocks.emplace(name, b);
                    auto old = blocks.find(nm);
                    if (old != blocks.end()) {
                        blocks.erase(old);
                    }
                    if (other != nullptr) {
                        blocks.emplace(nm, other);
                    }
                }
                bound.emplace(name, b);
                continue;
            }
            // The same block may lie on several paths, for instance as a shared upper level; that
            // is no conflict.
            if (it->second == b) {
                continue;
            }
            const NormalModeBinding otherBinding = findBindingForBlock(it->second, bindings);
            const std::u16string s1 = getStringForBinding(binding);
            const std::u16string s2 = getStringForBinding(otherBinding);
            // The diagnostic points at the last block of each conflicting path. The block recorded
            // first serves as a fallback if its binding cannot be found.
            const double handles[2] = {binding.back()->getHandle(),
                                       otherBinding.empty() ? it->second->getHandle() : otherBinding.back()->getHandle()};
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                handles, 2,
                Vantric::modelReference::DuplicateModelBlockNormalModeVisibility(name, s1, s2, top->getName(), name,
                                                                                 top->getName()),
                "5"));
        }
    }
}

} // namespace mdlref
