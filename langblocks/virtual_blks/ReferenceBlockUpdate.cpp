// The update of one library link: whether a linked block still matches its library block, and if
// not its instantiation, reinstantiation or return to a Reference block. The caller's block variable
// follows the block that stands in the diagram.

#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"
#include "platform/blockdiagram/diagramgraph/ConditionalHierarchyTransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/UpdateReferenceNotifyWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

using vn::interfaceModel::utils::ScopedCounter;

bool isSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

// A Reference block, or a block waiting to be resolved.
bool isUnresolvedLink(const VNBlock* block)
{
    if (block->getBlockType() == REFERENCE_BLOCK) {
        return true;
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    return info != nullptr && !info->referenceText.empty();
}

bool carriesLibraryInfoMark(const VNRootBD* diagram)
{
    return diagram != nullptr && vnBlockDiagramEditParams::get(diagram)->libraryInfoMark;
}

// The block's full path with every "/" inside a name doubled, as reference strings spell it.
std::u16string escapedFullPath(const VNBlock* block)
{
    std::vector<const VNBlock*> chain;
    for (const VNBlock* b = block; b != nullptr; b = b->getGraph() == nullptr ? nullptr : b->getGraph()->GraphGetOwner()) {
        chain.push_back(b);
    }
    const vnGraph* top = chain.back()->getGraph();
    const VNRootBD* diagram = top == nullptr ? nullptr : top->getBlockDiagram();
    std::u16string path = diagram == nullptr ? std::u16string() : diagram->getName();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin() || diagram != nullptr) {
            path += u'/';
        }
        for (char16_t c : (*it)->getName()) {
            path += c;
            if (c == u'/') {
                path += u'/';
            }
        }
    }
    return path;
}

// Whether the update of the block is to be left out altogether (the tests of the link update in
// their order).
bool leftAlone(const VNBlock* block, bool unresolved, bool configurable)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled != nullptr && compiled->getExecBD() != nullptr && getGrCompiledSkipMark(block)) {
        return true;
    }
    if (block->getGrInCallback() || block->getGraph() == nullptr || block->getGrUpdateInProgress()) {
        return true;
    }
    if (!unresolved && !getGrIsBlockLinked(block) && !configurable) {
        return true;
    }
    if (block == get_current_loading_block()) {
        return true;
    }
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
    return loadSave != nullptr && loadSave->skipLinkUpdate;
}

// Ends the update of a block that an unexpected exception leaves (one that is no user failure):
// without this the block would keep its update-in-progress mark and never be updated again.
void abandonUpdate(VNBlock* block) noexcept
{
    if (block != nullptr) {
        block->setGrUpdateInProgress(false);
    }
}

// Joins a diagnostic that has items onto the kept ones; an empty one is released.
void keep(vnsvDiagnosticImpl*& kept, vnsvDiagnosticImpl* d)
{
    if (vnsvGetNumItemsInDiagnostic(d) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(kept, d, false);
    } else {
        vnsvDiscardDiagnostic(d);
    }
}

void refreshGraphically(VNBlock* block)
{
    if (const auto& methods = block->getDAMethods()) {
        methods->invalidate();
    }
}

// An unresolved link: instantiate it. block names the block in the diagram afterwards.
void updateUnresolved(VNBlock*& block, BlockMTimeType t0, bool strict)
{
    block->setGrUpdateInProgress(true);
    const TransactionWrapper transaction(block->getGraph());
    const bool report = !getGrFailedToResolveLink(block);
    BlockMTimeType time = t0;
    VNBlock* newBlock = block;
    bool replaced = false;
    try {
        ReferenceBlockInternal::InstantiateReferenceBlock(block, &newBlock, replaced, time, strict);
    } catch (const fl::except::IUserException& failure) {
        getBlockLinkInfo(newBlock, true)->failedToResolve = true;
        if (auto* ref = dynamic_cast<ReferenceBlock*>(newBlock)) {
            ref->assignErrorMessages(failure, report);
        }
        ReferenceBlockInternal::SetupBlockMTime(newBlock, time);
        block = newBlock;
        throw;
    } catch (...) {
        abandonUpdate(newBlock);
        block = newBlock;
        throw;
    }
    ReferenceBlockInternal::SetupBlockMTime(newBlock, time);
    block = newBlock;
}

// An instantiated link whose chase found a library block to refresh it from: reinstantiate, then
// open again the windows and select again the blocks that the replacement closed and deselected.
void reinstantiate(VNBlock*& block, VNBlock* libBlock, BlockMTimeType time)
{
    const UpdateReferenceNotifyWrapper notify(block->getHandle());
    std::set<std::u16string> open0;
    std::set<std::u16string> selected0;
    ReferenceBlockInternal::cacheWindowState(open0, selected0, block);
    VNBlock* newBlock = block;
    bool replaced = false;
    vnsvDiagnosticImpl* kept = nullptr;
    try {
        keep(kept, ReferenceBlockInternal::ReinstantiateLinkedBlock(block, libBlock, &newBlock, &replaced));
    } catch (...) {
        abandonUpdate(newBlock);
        block = newBlock;
        throw;
    }
    std::set<std::u16string> open1;
    std::set<std::u16string> selected1;
    ReferenceBlockInternal::cacheWindowState(open1, selected1, newBlock);

    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (const std::u16string& path : open0) {
        if (open1.count(path) != 0) {
            continue;
        }
        vnGraph* graph = full_path_name_to_graph(vnsvString(path));
        if (graph == nullptr) {
            continue;
        }
        vnsvDiagnosticImpl* d = engine.openGraphWindow(graph);
        if (vnsvGetNumItemsInDiagnostic(d) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(kept, d, false);
            ReferenceBlockInternal::SetupBlockMTime(newBlock, time);
            block = newBlock;
            vnsvThrowIExceptionFromDiagnostic(kept);
        }
        vnsvDiscardDiagnostic(d);
    }
    for (const std::u16string& path : selected0) {
        if (selected1.count(path) != 0) {
            continue;
        }
        if (VNBlock* selected = fullpath_to_block(path, 0)) {
            selected->setGrSelected(true);
        }
    }
    ReferenceBlockInternal::SetupBlockMTime(newBlock, time);
    block = newBlock;
    if (kept != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(kept);
    }
}

// An instantiated link: keep it when it is current, else chase its reference and refresh it.
void updateInstantiated(VNBlock*& block, BlockMTimeType t0, bool force, bool strict, bool onlyUnresolved,
                        bool configurable)
{
    if (GetStaleStateOfBlock(block)) {
        SetStaleStateOfBlock(block, false);
        VNGraphicalClasses::getGraphicalClassesContext().refreshLinkDisplay(block);
    }
    if (ReferenceBlockInternal::CheckIfAnyChildrenInCallback(block)) {
        if (!strict) {
            throw vnlinks::BlockInCallbackException(block->getFullPath());
        }
        const double handle = block->getHandle();
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(&handle, 1, Vantric::Libraries::BlockInCallback(block->getFullPath()), ""));
    }
    const VNRootBD* own = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const bool compare =
        t0 != BlockMTimeType::TimestampForceUpdate() && (!configurable || carriesLibraryInfoMark(own));
    if (compare) {
        VNRootBD* libDiagram = nullptr;
        VNBlock* libBlock = nullptr;
        const BlockMTimeType tl = ReferenceBlockInternal::GetLibraryBlockMTime(block, &libDiagram, &libBlock);
        if (tl == t0 && tl != BlockMTimeType::TimestampForceUpdate() && !force) {
            if (libDiagram != nullptr && getGrIsLockedLink(block) != libDiagram->getLockLinks()) {
                setGrIsLockedLink(block, libDiagram->getLockLinks());
                refreshGraphically(block);
                VNGraphicalClasses::getGraphicalClassesContext().refreshLinkDisplay(block);
            }
            if (libDiagram != nullptr && !carriesLibraryInfoMark(own)) {
                ReferenceBlock::setSourceLibraryInfo(block, VNRootBDAPI::getLibraryInfo(libDiagram, -1), -1);
            }
            ReferenceBlockInternal::SetupBlockMTime(block, tl);
            return;
        }
    }

    block->setGrUpdateInProgress(true);
    BlockMTimeType time = force ? BlockMTimeType::TimestampForceUpdate() : t0;
    VNBlock* libBlock = nullptr;
    try {
        libBlock = ReferenceBlock::ChaseReferenceToBlock(block, &time, strict, onlyUnresolved);
    } catch (const fl::except::IUserException& failure) {
        vnsvDiagnosticImpl* d = ReferenceBlockInternal::HandleUnresolvedLink(block, block, time, failure);
        if (!strict) {
            vnsvDiscardDiagnostic(d);
            throw;
        }
        vnsvDiagnosticImpl* all = vnsvCreateDiagnosticFromIException(failure, true);
        keep(all, d);
        vnsvThrowIExceptionFromDiagnostic(all);
    } catch (...) {
        abandonUpdate(block);
        throw;
    }
    if (libBlock == nullptr) {
        ReferenceBlockInternal::SetupBlockMTime(block, time);
        return;
    }
    reinstantiate(block, libBlock, time);
}

} // namespace

// ---- the update ---------------------------------------------------------------------------------

void ReferenceBlockInternal::doUpdateReference(VNBlock*& block, bool force, bool strict, bool onlyUnresolved)
{
    if (block == nullptr) {
        return;
    }
    const ScopedCounter::Token updating = ScopedCounter::activateUpdateReference();

    bool configurable = false;
    if (isSubsystem(block) && SubsystemBlock::IsConfigurableSubsystemInstance(block)) {
        configurable = true;
        if (!VnGrClasses::GetVNContext().stopsLinkUpdateOfInstance(block)) {
            onlyUnresolved = false;
        }
    }
    const bool unresolved = isUnresolvedLink(block);
    if (!unresolved && onlyUnresolved) {
        return;
    }
    const ConditionalHierarchyTransactionWrapper hierarchy(true);
    if (isSubsystem(block) && VnGrClasses::GetVNContext().stopsLinkUpdateOfGraph(block->getOwnedGraph())) {
        return;
    }
    if (leftAlone(block, unresolved, configurable)) {
        return;
    }
    if (LinkedToAncestor(block)) {
        getBlockLinkInfo(block, true)->failedToResolve = true;
        throw vnlinks::LinkedToAncestorException(block->getFullPath(), ReferenceBlock::getReferenceString(block));
    }

    const AcquireGraph holdGraph(block->getGraph());
    const GcbRestorer restoreCurrentBlock;
    const BlockMTimeType t0 = getGrLinkedBlockMTime(block);
    if (unresolved) {
        updateUnresolved(block, t0, strict);
    } else {
        updateInstantiated(block, t0, force, strict, onlyUnresolved, configurable);
    }
}

void ReferenceBlockInternal::SetupBlockMTime(VNBlock* block, BlockMTimeType time)
{
    if (block == nullptr) {
        return;
    }
    if (time == BlockMTimeType::TimestampZero()) {
        time = BlockMTimeType::TimestampForceUpdate();
    }
    getBlockLinkInfo(block, true)->setGrLinkedBlockMTime(time);
    if (block->getGrUpdateInProgress() && VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block)) {
        setGrLibraryBlockMTime(block, BlockMTimeType::TimestampZero());
    }
    block->setGrUpdateInProgress(false);
}

bool ReferenceBlockInternal::LinkedToAncestor(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    const std::u16string ref = ReferenceBlock::getReferenceString(block);
    if (ref.empty()) {
        return false;
    }
    const std::u16string path = escapedFullPath(block);
    const std::size_t n = ref.size();
    if (path.size() >= n && path.compare(0, n, ref) == 0) {
        // Inside: the path ends there, or goes on below with a single "/" (a doubled one belongs to
        // the name of a block beside it).
        if (path.size() == n || (path[n] == u'/' && (path.size() == n + 1 || path[n + 1] != u'/'))) {
            return true;
        }
    }
    for (const VNBlock* owner = block->getGraph() == nullptr ? nullptr : block->getGraph()->GraphGetOwner();
         owner != nullptr; owner = owner->getGraph() == nullptr ? nullptr : owner->getGraph()->GraphGetOwner()) {
        if (ReferenceBlock::getReferenceString(owner) == ref) {
            return true;
        }
    }
    return false;
}

bool ReferenceBlockInternal::CheckIfAnyChildrenInCallback(VNBlock* block)
{
    if (!isSubsystem(block) || block->getOwnedGraph() == nullptr) {
        return false;
    }
    for (VNBlock* child : vngg::getGraphicalBlockIterator(block->getOwnedGraph(), 1)) {
        if (child->getGrInCallback() || CheckIfAnyChildrenInCallback(child)) {
            return true;
        }
    }
    return false;
}

vnsvDiagnosticImpl* ReferenceBlockInternal::HandleUnresolvedLink(VNBlock*& block, VNBlock* current, BlockMTimeType time,
                                                                 const fl::except::IUserException& exception)
{
    vnsvDiagnosticImpl* all = nullptr;
    if (block->getGrIsInPlaceLink()) {
        // The reverse of instantiating an in-place link: the reference goes back into the
        // library-block text of the record, and the mask values become instance data again.
        std::u16string library = block->getGrReferenceBlock();
        if (library.empty()) {
            library = getGrLibraryBlockText(block);
        }
        block->setGrReferenceBlock(std::u16string());
        keep(all, setGrLibraryBlock(block, library));
        ReferenceBlock::rePopulateInstanceData(block);
        block = current;
    } else if (getGrIsBlockLinked(block)) {
        const TransactionWrapper transaction(block->getGraph());
        VNBlock* newBlock = block;
        keep(all, UninstantiateReferenceBlock(block, &newBlock, nullptr));
        newBlock->setGrUpdateInProgress(true);
        if (auto* ref = dynamic_cast<ReferenceBlock*>(newBlock)) {
            ref->assignErrorMessages(exception, false);
        }
        block = newBlock;
    } else {
        block = current;
    }
    SetupBlockMTime(block, time);
    return all;
}

void ReferenceBlockInternal::cacheWindowState(std::set<std::u16string>& openWindows,
                                              std::set<std::u16string>& selectedBlocks, VNBlock* block)
{
    std::set<vnGraph*> graphs;
    vnlinks::fireCollectOpenGraphs(VNRootBlockPlatformInfo::getGrBlockDiagram(block), graphs);
    openWindows.clear();
    for (vnGraph* graph : graphs) {
        if (graph == nullptr) {
            continue;
        }
        openWindows.insert(graph->getFullPath(false));
        AddSelectedBlockPathsToSet(graph, selectedBlocks);
    }
}

void ReferenceBlockInternal::AddSelectedBlockPathsToSet(vnGraph* graph, std::set<std::u16string>& selectedBlocks)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* block : vngg::getGraphicalBlockIterator(graph, 1)) {
        if (block->getGrSelected()) {
            selectedBlocks.insert(block->getFullPath());
        }
    }
}

// ---- the exported entries -----------------------------------------------------------------------

bool ReferenceBlock::UpdateReference(VNBlock*& block, bool force, bool onlyUnresolved)
{
    try {
        ReferenceBlockInternal::doUpdateReference(block, force, false, onlyUnresolved);
        return true;
    } catch (...) {
        // Every failure is dropped here: the callers go on with whatever block stands in the diagram.
        return false;
    }
}

vnsvDiagnosticImpl* ReferenceBlock::UpdateReferenceStrict(VNBlock*& block, bool force, bool onlyUnresolved)
{
    try {
        ReferenceBlockInternal::doUpdateReference(block, force, true, onlyUnresolved);
        return nullptr;
    } catch (const fl::except::IException& failure) {
        return vnsvCreateDiagnosticFromIException(failure, true);
    }
}

VN_FILE_STATICS();
