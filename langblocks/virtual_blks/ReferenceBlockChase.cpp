// Reference chasing and link staleness: which library block a link leads to, whether the linked
// block still matches it.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BdCaseFeature.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

namespace {

// A Reference block, or a block waiting to be resolved: an unresolved link.
bool isUnresolvedLink(const VNBlock* block)
{
    if (block->getBlockType() == REFERENCE_BLOCK) {
        return true;
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    // A block without a link record, or with an empty pending reference in it, counts as resolved.
    return info != nullptr && !info->referenceText.empty();
}

// Tells whether the times of single blocks can be used for this library. When it is false, also
// for null or a diagram that is not a library, callers fall back on the time of the whole file.
bool carriesBlockTimes(const VNRootBD* library)
{
    return library != nullptr && library->isLibrary() && vnBlockDiagramEditParams::get(library)->blockTimeMark;
}

// Selects which time of a library block counts. When true, the block's own library time is used;
// when false, the block is itself a link and the time recorded for its link is used instead.
bool notLinkedOrMaskOnLink(const VNBlock* block)
{
    return !getGrIsBlockLinked(block) || VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(block);
}

// Compares the first n characters of a and b; the second form ignores letter case (ASCII).
bool sameLeading(const std::u16string& a, const std::u16string& b, std::size_t n, bool ignoreCase)
{
    // A string shorter than n cannot match, and this test also keeps the indexing below in range.
    // With n equal to 0 the result is true.
    if (a.size() < n || b.size() < n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (ignoreCase) {
            // Folds A to Z only, so other letters must be identical even in the form that ignores
            // case.
            x = x >= u'A' && x <= u'Z' ? static_cast<char16_t>(x - u'A' + u'a') : x;
            y = y >= u'A' && y <= u'Z' ? static_cast<char16_t>(y - u'A' + u'a') : y;
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Puts the current graph back on every way out.
class CurrentGraphRestorer {
public:
    CurrentGraphRestorer() noexcept : mSaved(vnCurrentGraph::getCurrentGraph()) {}
    ~CurrentGraphRestorer() { vnCurrentGraph::setCurrentGraph(mSaved); }
    CurrentGraphRestorer(const CurrentGraphRestorer&) = delete;
    CurrentGraphRestorer& operator=(const CurrentGraphRestorer&) = delete;

private:
    vnGraph* mSaved;
};

// Clears a link's chase-in-progress flag on the way out of a nested chase.
class ChaseGuard {
public:
    // The record must not be null and must outlive the guard, which writes to it again when
    // destroyed. Clearing the flag there also covers a nested chase that throws; a flag left set
    // would make the next chase of this link look circular.
    explicit ChaseGuard(LinkInfo* info) noexcept : mInfo(info) { mInfo->chaseInProgress = true; }
    ~ChaseGuard() { mInfo->chaseInProgress = false; }
    ChaseGuard(const ChaseGuard&) = delete;
    ChaseGuard& operator=(const ChaseGuard&) = delete;

private:
    LinkInfo* mInfo;
};

bool staleAgainst(const VNBlock* block, VNRootBD** library, VNBlock** libraryBlock)
{
    const BlockMTimeType linked = getGrLinkedBlockMTime(block);
    const BlockMTimeType current = ReferenceBlockInternal::GetLibraryBlockMTime(block, library, libraryBlock);
    // The second test is not redundant. A link whose last update failed has the force value
    // recorded, and if the library time is the force value too, the two are equal although the
    // link still has to be updated.
    return linked != current || current == BlockMTimeType::TimestampForceUpdate();
}

} // namespace

// ---- internals --------------------------------------------------------------------------------

VNBlock* ReferenceBlockInternal::LoadBlockLibrary(const std::u16string& reference, VNBlock* block, VNRootBD** library, bool)
{
    // Declared before the resolution, so the current graph is put back even when resolveBlock
    // throws.
    const CurrentGraphRestorer restoreCurrentGraph;
    VNBlock* lib = LibraryBlockResolver::resolveBlock(vnsvString(reference), block);
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(lib);
    if (library != nullptr) {
        *library = diagram;
    }
    if (diagram != nullptr && vnu::feature::bdcase::featureFlag() == 1) {
        const std::u16string& name = diagram->getName();
        const std::size_t n = name.size();
        // Warns when the reference differs from the library's name by letter case alone. For a
        // library named MyLib and the reference mylib/Gain, n is 5: the exact comparison fails,
        // the folded one succeeds, and the warning quotes mylib and MyLib.
        if (!sameLeading(reference, name, n, false) && sameLeading(reference, name, n, true)) {
            vnsvReportAsWarning(vnsvCreateDiagnostic(
                Vantric::Libraries::CaseMismatch(block == nullptr ? std::u16string() : block->getFullPath(),
                                                 reference.substr(0, n), name),
                ""));
        }
    }
    return lib;
}

// Returns true when the link is current and nothing needs to be done. Otherwise it returns false
// and leaves in time the value that the block must record once it has been renewed.
bool ReferenceBlockInternal::CheckResolvedBlockUpToDate(VNBlock* block, BlockMTimeType* time, VNBlock* lib, VNRootBD* library)
{
    const bool blockTimes = carriesBlockTimes(library);
    const VNRootBD* own = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // Configurable instances are judged by file time even when the library has block times, unless
    // their own diagram carries libraryInfoMark. An instance without a diagram falls under this
    // rule too.
    const bool special = SubsystemBlock::IsConfigurableSubsystemInstance(block) &&
                         !(own != nullptr && vnBlockDiagramEditParams::get(own)->libraryInfoMark);
    const bool isReference = block->getBlockType() == REFERENCE_BLOCK;
    auto settle = [&](BlockMTimeType t) {
        // A Reference block is not current even when the times agree, because it still has to be
        // replaced by the library block. With 100 recorded and 100 in the library, an ordinary
        // linked block gives true and a Reference block false.
        if (*time == t && !isReference) {
            return true;
        }
        *time = t;
        return false;
    };
    if (blockTimes && !special) {
        return settle(notLinkedOrMaskOnLink(lib) ? getGrLibraryBlockMTime(lib) : getGrLinkedBlockMTime(lib));
    }
    // This is a warning and not a failure: the check goes on, and a null library is given the file
    // time 0 below.
    if (library == nullptr || !library->isLibrary()) {
        const std::u16string ref = ReferenceBlock::getReferenceString(block);
        vnsvReportAsWarning(vnsvCreateDiagnostic(
            Vantric::blocks::RefIsNotLibrary1(block->getFullPath(), ref, block->getFullPath(), ref), ""));
    }
    // For a dirty library the file time is not consulted and the link is renewed whatever it has
    // recorded. Recording the force value makes the next staleness check report the link again,
    // except for an instance whose library has block times, which records the library block's
    // time.
    if (library != nullptr && vnBlockDiagramEditParams::get(library)->isPackageDirty()) {
        *time = blockTimes && special ? getGrLibraryBlockMTime(lib) : BlockMTimeType::TimestampForceUpdate();
        return false;
    }
    const BlockMTimeType fileTime(library == nullptr ? 0 : library->getFileModifiedTime(), 0);
    return settle(notLinkedOrMaskOnLink(lib) ? fileTime : getGrLinkedBlockMTime(lib));
}

// Works from what is already open and returns the force value wherever no time can settle the
// question. The optional outputs may be null. The library output is null when the library is not
// open, and the block output is null then or when the library lacks the block.
BlockMTimeType ReferenceBlockInternal::GetLibraryBlockMTime(const VNBlock* block, VNRootBD** libraryOut, VNBlock** libraryBlockOut)
{
    const std::u16string ref = ReferenceBlock::getReferenceString(block);
    const VNBlockPath path(ref, true);
    VNRootBD* library = vnBlockDiagramSet::nameToBlockDiagram(path);
    VNBlock* libBlock = nullptr;
    BlockMTimeType time;
    if (library == nullptr) {
        // Not loaded: the file's time, read once per model and reference.
        BlockLibBdTimesHash* table = VNRootBDAPI::getBlockLibBdTimesHash(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
        const vnsvString key(ref);
        // Without a table, hit is a default iterator that must not be compared with end(), so the
        // test below checks the table first.
        const auto hit = table == nullptr ? BlockLibBdTimesHash::iterator() : table->find(key);
        if (table != nullptr && hit != table->end()) {
            time = hit->second;
        } else {
            const vnsvString file = vnsFileNameUtils::GetFullModelName(path);
            const vnsFileMTimeType ft = vnsFileNameUtils::GetLastModifiedTime(file);
            time = ft.is_valid() ? BlockMTimeType(ft.time, 0) : BlockMTimeType::TimestampForceUpdate();
            if (table != nullptr) {
                // A file without a valid time is stored as well, with the force value, so later
                // queries with this reference reuse that answer while the entry stays in the
                // table.
                table->emplace(key, time);
            }
        }
    } else {
        libBlock = vnFindBlockInBlockDiagram(path, library);
        // Three cases in which no time can prove a link current: the block is missing from the
        // library, it is a linked block treated as a live link, or it is an unresolved link
        // itself. The null test must come first because the other two use the block.
        const bool alwaysUpdate = libBlock == nullptr || IsLinkedBlockForLiveLinksForStalenessChecking(libBlock) ||
                                  isUnresolvedLink(libBlock);
        if (carriesBlockTimes(library)) {
            time = alwaysUpdate ? BlockMTimeType::TimestampForceUpdate() : getGrLibraryBlockMTime(libBlock);
        } else {
            // Without block times one file time stands for every block of the library. When the
            // file goes from time 100 to 120, all links that recorded 100 become stale, including
            // those whose own library block did not change.
            time = alwaysUpdate || vnBlockDiagramEditParams::get(library)->isPackageDirty()
                       ? BlockMTimeType::TimestampForceUpdate()
                       : BlockMTimeType(library->getFileModifiedTime(), 0);
        }
    }
    if (libraryOut != nullptr) {
        *libraryOut = library;
    }
    if (libraryBlockOut != nullptr) {
        *libraryBlockOut = libBlock;
    }
    return time;
}

// ---- the exported queries ---------------------------------------------------------------------

VNBlock* ReferenceBlock::ChaseReferenceToBlock(VNBlock* block, BlockMTimeType* time, bool strict, bool onlyUnresolved)
{
    const std::u16string ref = getReferenceString(block);
    if (ref.empty()) {
        throw vnlinks::MissingSourceBlockException(block == nullptr ? std::u16string() : block->getFullPath());
    }
    VNBlock* lib = nullptr;
    VNRootBD* library = nullptr;
    const vnsvString key(ref);
    // A lookup has three outcomes: a block, a remembered failure (found, but with a null block),
    // or no entry. Only the last goes through LoadBlockLibrary, so a cached answer raises no
    // letter case warning.
    if (const ResolvedLibraryBlockCache::FindResult cached = ResolvedLibraryBlockCache::findInCache(key); cached.found) {
        lib = cached.block;
        const std::u16string libName = vnu::BlockPathUtil::getModelFromPath(ref);
        library = vnBlockDiagramSet::nameToBlockDiagram(libName);
        if (lib == nullptr) {
            // Known to fail: retried at the link's next update.
            *time = BlockMTimeType::TimestampForceUpdate();
            // Tells the two failures apart: an open library means that the block is missing from
            // it, otherwise the library itself could not be found.
            if (library != nullptr) {
                throw vnlinks::MissingBlockInLibException(ref, libName, block->getFullPath());
            }
            throw vnlinks::MissingLibraryException(libName, block->getFullPath());
        }
    } else {
        try {
            lib = ReferenceBlockInternal::LoadBlockLibrary(ref, block, &library, false);
        } catch (...) {
            *time = BlockMTimeType::TimestampForceUpdate();
            throw;
        }
    }

    if (!isUnresolvedLink(lib)) {
        // Null tells the caller that the link is current; a block tells it to instantiate again
        // from that block, with the new time already in place.
        return ReferenceBlockInternal::CheckResolvedBlockUpToDate(block, time, lib, library) ? nullptr : lib;
    }
    // The library block is itself an unresolved link.
    if (lib->getGrMask() != nullptr) {
        // A masked one is brought up to date in place (the library-link update may replace it).
        ReferenceBlockInternal::doUpdateReference(lib, false, strict, onlyUnresolved);
        // The update takes lib by reference, so the pointer may now name another object or be
        // null; in the null case time keeps its value. The block is returned without comparing
        // times, so the link is instantiated again even if its recorded time matched.
        if (lib != nullptr) {
            *time = getGrLibraryBlockMTime(lib);
        }
        return lib;
    }
    LinkInfo* info = getBlockLinkInfo(block, true);
    // The flag sits on the block being chased, not on the library block. If A leads to B and B
    // back to A, the chase marks A, then B, and meets the mark when it arrives at A again. Without
    // this test the recursion would not end.
    if (info->chaseInProgress) {
        throw vnlinks::CircularReferenceException(ref, block->getFullPath());
    }
    VNBlock* result = nullptr;
    {
        const ChaseGuard chasing(info);
        // The nested call gets the same time pointer, so the recorded time of the outermost block
        // is compared with, and replaced by, the time found at the end of the chain.
        result = ChaseReferenceToBlock(lib, time, strict, onlyUnresolved);
    }
    // The nested call judged the libraries further along the chain, so the library of this level
    // has to be judged here.
    if (library == nullptr || !library->isLibrary()) {
        vnsvReportAsWarning(vnsvCreateDiagnostic(
            Vantric::blocks::RefIsNotLibrary2(block->getFullPath(), ref, block->getFullPath()), ""));
    }
    return result;
}

bool ReferenceBlock::IsStaleLink(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    // Decided before any library lookup, because an unresolved link is stale whatever its
    // library's time is.
    if (isUnresolvedLink(block)) {
        return true;
    }
    const bool configurable = SubsystemBlock::IsConfigurableSubsystemInstance(block);
    if (!configurable && !getGrIsBlockLinked(block)) {
        return false;
    }
    VNRootBD* library = nullptr;
    VNBlock* libBlock = nullptr;
    if (staleAgainst(block, &library, &libBlock)) {
        return true;
    }
    if (configurable) {
        // The constness is cast away because the choice block is asked for through a non-const
        // subsystem pointer.
        auto* subsystem = dynamic_cast<SubsystemBlock*>(const_cast<VNBlock*>(block));
        const VNBlock* choice =
            subsystem == nullptr ? nullptr : subsystem->getConfigSubsysChoiceBlock(false, UpdateReferenceOptions{});
        // An instance can match its library while the choice inside it does not, so a linked
        // choice gets its own time comparison.
        if (choice != nullptr && getGrIsBlockLinked(choice) && staleAgainst(choice, &library, &libBlock)) {
            return true;
        }
    }
    // Times can agree while the lock setting has changed: a locked link whose library now has lock
    // links off is stale. When the library is not open there is no setting to compare, and the
    // link counts as current.
    return library != nullptr && getGrIsLockedLink(block) != library->getLockLinks();
}

VN_FILE_STATICS();
