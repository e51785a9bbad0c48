/*
 * Follows a library reference from path to path through forwarding tables until a loaded block is
 * found, or throws when the library or block is missing or the chain is too long. The hop loop
 * repeats a single step that locates the library, opened or as a file, consults its table and
 * answers with the next path to try, or an empty path once mResolvedBlock is set. A step may run a
 * transformation function that rewrites the referencing block's instance data, or may raise that
 * block's stored library version. mLibrary, mLibraryFileName, the package reader and the extracted
 * table describe the library of the current step, so the library must be identified before
 * anything is resolved in it.
 */
#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"

#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "langblocks/virtual_blks/VNBlockPathCopyList.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"
#include "platform/blockdiagram/diagramgraph/BlockInCallback.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnFileState.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsLoaderStatistics.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

using Version = vnsForwardingTable::Version;

// Counts the records that were formatted, not the calls to trace(). It is shared by all resolvers
// in the process, hence atomic.
std::atomic<std::int64_t> gFormattedTraceRecords{0};

// Writes one trace record, formatting it only when the channel takes records of its severity.
template <class MakeText>
void trace(MakeText&& makeText)
{
    // Callers pass a callable instead of a finished string, so a disabled channel costs one
    // severity test and no path conversions.
    fl::log::diagnostic_logger& log = vns::logging::loggerLoaderStatistics();
    if (!log.isEnabled(vns::logging::LOADER_STATISTICS_SEVERITY)) {
        return;
    }
    ++gFormattedTraceRecords;
    log.write(vns::logging::LOADER_STATISTICS_SEVERITY, makeText());
}

std::string utf8(const vnsvString& text)
{
    return fl::i18n::to_string(text.ustring());
}

std::string utf8(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

fl::log::diagnostic_logger& transformLog()
{
    // Built on the first call and reused afterwards, so the channel is not set up unless a
    // transformation function is run or refused.
    static fl::log::diagnostic_logger log(LibraryBlockResolver::transformationFcnChannel());
    return log;
}

// One number part of a version text: blanks, an optional sign, decimal digits; empty reads 0.
std::optional<std::int32_t> parseVersionPart(const std::string& part)
{
    std::size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || part[i] == '\t')) {
        ++i;
    }
    // An empty or blank part counts as zero, which makes "3." read as {3, 0} and ".5" as {0, 5}.
    if (i == part.size()) {
        return 0;
    }
    bool negative = false;
    if (part[i] == '+' || part[i] == '-') {
        negative = part[i] == '-';
        ++i;
    }
    // A sign needs at least one digit after it. Blanks are skipped only in front, so "1 " fails in
    // the digit loop below.
    if (i == part.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (part[i] - '0');
        // Stops long before the 64-bit value can overflow, yet lets 2147483648 through because it
        // is valid with a minus sign. The range test after the loop refuses it when positive.
        if (value > static_cast<long long>(INT32_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Returns a new array that the caller must destroy or hand over. The two scalar inputs are
// destroyed on both the normal and the throwing path, since nothing else owns them.
dxArray* makeModelVersion(const Version& v)
{
    const dxArray* in[2] = {dxCreateDoubleScalar(v.first), dxCreateDoubleScalar(v.second)};
    dxArray* out = nullptr;
    try {
        omCallMethod("Vantric.ModelVersion", "getInstance", 1, &out, 2, in);
    } catch (...) {
        dxDestroyArray(const_cast<dxArray*>(in[0]));
        dxDestroyArray(const_cast<dxArray*>(in[1]));
        throw;
    }
    dxDestroyArray(const_cast<dxArray*>(in[0]));
    dxDestroyArray(const_cast<dxArray*>(in[1]));
    return out;
}

// Owns an array for a scope.
struct ArrayHolder {
    // The destructor destroys whatever is here, so a holder must not be copied, and an array given
    // to another owner has to be replaced by null first.
    dxArray* array = nullptr;
    ~ArrayHolder() { dxDestroyArray(array); }
};

// Reports and returns, so resolution goes on after the message. Errors that must end it are thrown
// instead.
void warn(const resource_core::BaseMsgID& message)
{
    vnsvReportAsWarning(vnsvCreateDiagnostic(message, ""));
}

} // namespace

// ---- entry ------------------------------------------------------------------------------------

LibraryBlockResolver::LibraryBlockResolver(const vnsvString& reference, VNBlock* referencingBlock)
    : mStartPath(reference), mCurrentPath(reference), mReferencingBlock(referencingBlock)
{
}

LibraryBlockResolver::~LibraryBlockResolver() = default;

// Failures leave as exceptions; a normal return carries the block the hop loop stored. The
// resolver lives for this one call, so no library state carries over to the next reference.
VNBlock* LibraryBlockResolver::resolveBlock(const vnsvString& reference, VNBlock* referencingBlock)
{
    LibraryBlockResolver resolver(reference, referencingBlock);
    resolver.resolveBlock();
    resolver.dropPackage();
    return resolver.mResolvedBlock;
}

const char* LibraryBlockResolver::transformationFcnChannel() noexcept
{
    return "vantric::libraries::transformation_functions";
}

std::int64_t LibraryBlockResolver::formattedTraceRecords() noexcept
{
    return gFormattedTraceRecords.load();
}

// Gives empty text without a referencing block, so messages and traces can be built in either
// case.
std::u16string LibraryBlockResolver::referencingPath() const
{
    return mReferencingBlock == nullptr ? std::u16string() : mReferencingBlock->getFullPath();
}

void LibraryBlockResolver::dropPackage() noexcept
{
    // Both go together: resolveInVNXFile takes a present reader as proof that mExtractedTable
    // already describes the same file.
    mPackageReader.reset();
    mExtractedTable.reset();
}

// ---- the hop loop -----------------------------------------------------------------------------

void LibraryBlockResolver::resolveBlock()
{
    // Starts equal to the start path, so a version step on the very first pass is recognised as
    // one.
    vnsvString previous = mCurrentPath;
    int hops = 0;
    int versionSteps = 0;
    for (;;) {
        mCurrentPath = resolveBlockOnce();
        if (mCurrentPath.empty()) {
            return;
        }
        // Tested before the start-path comparison, because on the first pass the current path is
        // also the start path and a version step would otherwise be taken for a closed chain.
        if (mCurrentPath == previous) {
            // A library version step at the same path: no hop, but a bounded number of them.
            if (++versionSteps > MAX_VERSION_STEPS) {
                failHopLimit();
            }
            continue;
        }
        // Catches A -> B -> A, which resolves A without its table. A loop that misses the start,
        // such as A -> B -> C -> B, is not seen here and ends at the hop limit.
        if (mCurrentPath == mStartPath) {
            // The chain came back to where it began: the start path is resolved in its own library.
            const VNBlockPath path(mStartPath.ustring());
            // The members still describe the library of the last hop, so they are set again for
            // the start path before it is resolved.
            identifyBlockDiagramAndFileName(path);
            resolveInLibrary(path, nullptr, false);
            return;
        }
        previous = mCurrentPath;
        // Exactly MAX_FORWARDING_HOPS changes of path are accepted; the next one fails.
        if (++hops > MAX_FORWARDING_HOPS) {
            failHopLimit();
        }
    }
}

void LibraryBlockResolver::failHopLimit() const
{
    // The error is reported as a missing library for the start path, with the exceeded limit
    // attached as the cause of its last item. It ends in a throw, so the callers need no return
    // after it.
    vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnostic(
        Vantric::Libraries::MissingLibrary(vnu::BlockPathUtil::getModelFromPath(mStartPath.ustring()), referencingPath()),
        "");
    vnsvAddCauseToDiagnosticItem(diagnostic, vnsvGetNumItemsInDiagnostic(diagnostic) - 1,
                                 vnsvCreateDiagnostic(Vantric::Engine::MaximumFwdTimesExceed(mStartPath.ustring()), ""));
    vnsvThrowIExceptionFromDiagnostic(diagnostic);
}

// Does one step. An empty result means mResolvedBlock is set; any other result is the path to try
// next, and it may be the same path after a version step.
vnsvString LibraryBlockResolver::resolveBlockOnce()
{
    trace([&] { return "Resolve block: " + utf8(mCurrentPath) + ", referenced by " + utf8(referencingPath()); });
    const VNBlockPath path(mCurrentPath.ustring());
    identifyBlockDiagramAndFileName(path);
    if (mLibrary != nullptr) {
        const vnsForwardingTable* table = vnBlockDiagramLoadSave::get(mLibrary)->getForwardingTable();
        // An open library's own table is used in place of one read from its file. Without entries
        // the block can only be at this very path, so the result may be cached.
        if (table != nullptr && !table->empty()) {
            return checkForwardingTableAndResolve(path, *table);
        }
        resolveInLibrary(path, nullptr, true);
        return {};
    }
    return vnsContainerSupport::isContainerFile(mLibraryFileName) ? resolveInVNXFile(path) : resolveInMDLFile(path);
}

void LibraryBlockResolver::identifyBlockDiagramAndFileName(const VNBlockPath& path)
{
    // An open diagram takes precedence over a search for the file, and a shadowing diagnostic for
    // it ends the resolution.
    mLibrary = vnBlockDiagramSet::nameToBlockDiagram(path);
    if (mLibrary != nullptr) {
        mLibraryFileName = vnsvString(mLibrary->getFileName());
        if (vnsvDiagnosticImpl* shadowed = vnFileState::CheckShadowing(mLibrary, 1)) {
            vnsvThrowIExceptionFromDiagnostic(shadowed);
        }
    } else {
        // The file search is attempted only when Dravex is available; otherwise the name stays
        // empty and the library counts as missing.
        mLibraryFileName = vnsvIsDravexAvailable() ? vnsFileNameUtils::ResolveName(path.getFullPath(true), 0) : vnsvString();
        if (mLibraryFileName.empty()) {
            dropPackage();
            const vnsvString missing(path.getFullPath(true));
            // The null entry records the miss in the cache before the exception leaves.
            ResolvedLibraryBlockCache::addToCache(missing, nullptr);
            throw vnlinks::MissingLibraryException(missing.ustring(), referencingPath());
        }
    }
    // The reader survives consecutive steps inside one file and is dropped as soon as the step
    // moves to another, so a table is never applied to the wrong library.
    if (mPackageReader != nullptr && !mPackageReader->getFileName().equals(mLibraryFileName)) {
        dropPackage();
    }
}

// ---- resolution in one library ----------------------------------------------------------------

void LibraryBlockResolver::resolveInLibrary(const VNBlockPath& path, const vnsForwardingTable* table, bool addToCache)
{
    // The library may have been opened since it was identified, for example while a transformation
    // function ran, so it is looked up once more before a load is considered.
    if (mLibrary == nullptr) {
        mLibrary = vnBlockDiagramSet::nameToBlockDiagram(path);
    }
    // Evaluated at the moment of the throw, because mLibrary is replaced after a load and may then
    // be null; the name then comes from the path.
    auto libraryName = [&] { return mLibrary != nullptr ? mLibrary->getName() : path.getModelName(); };
    if (mLibrary != nullptr) {
        VNBlock* block = vnFindBlockInBlockDiagram(path, mLibrary);
        // A block that exists but has not reached the complete stage is not returned; the code
        // goes on to the load below.
        if (block != nullptr && block->getGrLoadStage() == VNRootBlock::LOAD_STAGE_COMPLETE) {
            mResolvedBlock = block;
            // Callers that go through a forwarding table pass false, so a hit reached that way is
            // not recorded. A miss is recorded whatever the flag says.
            if (addToCache) {
                ResolvedLibraryBlockCache::addToCache(mCurrentPath, block);
            }
            return;
        }
        // A fully loaded library has nothing more to bring in, so the absence is final. In any
        // other load state the block may still be in the file.
        if (vnBlockDiagramLoadSave::get(mLibrary)->getLoadState() == vnBlockDiagramLoadSave::LOAD_STATE_COMPLETE) {
            ResolvedLibraryBlockCache::addToCache(mCurrentPath, nullptr);
            throw vnlinks::MissingBlockInLibException(mCurrentPath.ustring(), libraryName(), referencingPath());
        }
    }

    // Not open, or only partly loaded: one load brings in every block of the library that an open
    // diagram refers to.
    VNBlockPathCopyList required;
    findAllRequiredBlocks(path, table, required);
    VNRootBD* loaded = nullptr;
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    vnsvDiagnosticImpl* failure = nullptr;
    if (mPackageReader != nullptr) {
        failure = engine.loadLibraryFromPackage(mLibrary, mPackageReader, required, 0, table, &loaded);
        // The reader was handed over: what the load did not keep goes now.
        mPackageReader.reset();
    } else {
        failure = engine.loadLibraryByFileName(mLibrary, mLibraryFileName, required, 0, &loaded);
    }
    // Thrown before mLibrary is replaced, so a failed load leaves the member as it was.
    if (failure != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
    mLibrary = loaded;
    VNBlock* block = mLibrary == nullptr ? nullptr : vnFindBlockInBlockDiagram(path, mLibrary);
    if (block == nullptr || addToCache) {
        ResolvedLibraryBlockCache::addToCache(mCurrentPath, block);
    }
    if (block == nullptr) {
        throw vnlinks::MissingBlockInLibException(mCurrentPath.ustring(), libraryName(), referencingPath());
    }
    mResolvedBlock = block;
}

// Collects paths inside the library of `path`, without duplicates. With a table mapping old/X to
// lib/X and lib/Y to other/Y, and lib being loaded, a reference to old/X adds lib/X while one to
// lib/Y adds nothing.
void LibraryBlockResolver::findAllRequiredBlocks(const VNBlockPath& path, const vnsForwardingTable* table,
                                                 VNBlockPathCopyList& list)
{
    // The requested block goes in first and unconditionally, since the referenced lists of the
    // open diagrams need not contain it.
    list.add(path);
    for (VNRootBD* diagram = vnBlockDiagramSet::first(); diagram != nullptr; diagram = vnBlockDiagramSet::next(diagram)) {
        const VNBlockPathList& referenced = vnBlockDiagramLoadSave::get(diagram)->getReferencedLibraryBlockPaths();
        for (std::size_t i = 0; i < referenced.size(); ++i) {
            const VNBlockPath& p = referenced.at(i);
            if (!p.isSameBlockDiagram(path) && table == nullptr) {
                continue; // cannot be forwarded into this library without a table
            }
            if (table != nullptr) {
                const vnsvString forwarded = table->getForwardingBlockName(vnsvString(p.getFullPath(true)));
                if (!forwarded.empty()) {
                    const VNBlockPath q(forwarded.ustring());
                    if (q.isSameBlockDiagram(path) && !list.contains(q)) {
                        list.add(q);
                    }
                    // A forwarded reference is represented by its target alone; its old path is
                    // not requested even when it lies in this library.
                    continue;
                }
            }
            if (p.isSameBlockDiagram(path) && !list.contains(p)) {
                list.add(p);
            }
        }
    }
}

// ---- library files that are not open ----------------------------------------------------------

vnsvString LibraryBlockResolver::resolveInVNXFile(const VNBlockPath& path)
{
    if (mPackageReader == nullptr) {
        // First step into this file: its table is read once and kept while the steps stay in it.
        mExtractedTable = std::make_unique<vnsForwardingTable>();
        mPackageReader = vnsPackageReader::getPackageReader(mLibraryFileName, false);
        mPackageReader->open();
        // After a failed extraction the null table together with a present reader means "already
        // looked, no table", so later steps in this file do not read it again.
        if (!vnsExtractForwardingTable(*mPackageReader, *mExtractedTable)) {
            mExtractedTable.reset();
        }
    }
    return resolveWithExtractedTable(path);
}

vnsvString LibraryBlockResolver::resolveInMDLFile(const VNBlockPath& path)
{
    // There is no reader to keep here, so each step into such a file extracts the table anew and
    // replaces the previous one.
    mExtractedTable = std::make_unique<vnsForwardingTable>();
    if (!vnsExtractForwardingTable(mLibraryFileName, *mExtractedTable)) {
        mExtractedTable.reset();
    }
    return resolveWithExtractedTable(path);
}

vnsvString LibraryBlockResolver::resolveWithExtractedTable(const VNBlockPath& path)
{
    if (mExtractedTable != nullptr) {
        return checkForwardingTableAndResolve(path, *mExtractedTable);
    }
    // No table means no forwarding, so the path is final and its result can be cached.
    resolveInLibrary(path, nullptr, true);
    return {};
}

// ---- forwarding -------------------------------------------------------------------------------

std::optional<Version> LibraryBlockResolver::parseLibraryVersion(const std::u16string& text)
{
    // "2.5" gives {2, 5}, "7" gives {0, 7}, "*" gives {0, 0}, and "1.2.3" is refused. The parts
    // are separate integers, so "1.10" is {1, 10} and differs from "1.1".
    const std::string s = fl::i18n::to_string(text);
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos) {
        if (s == "*") {
            return Version{0, 0};
        }
        const std::optional<std::int32_t> minor = parseVersionPart(s);
        return minor ? std::optional<Version>(Version{0, *minor}) : std::nullopt;
    }
    if (s.find('.', dot + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> major = parseVersionPart(s.substr(0, dot));
    const std::optional<std::int32_t> minor = parseVersionPart(s.substr(dot + 1));
    if (!major || !minor) {
        return std::nullopt;
    }
    return Version{*major, *minor};
}

// Decides between three outcomes: hop to another path, raise the block's version and stay, or
// resolve here. Without a referencing block only the hop and the plain resolution are possible, as
// there is no version to read and no instance data to transform.
vnsvString LibraryBlockResolver::checkForwardingTableAndResolve(const VNBlockPath& path, const vnsForwardingTable& table)
{
    const vnsvString old(path.getFullPath(true));
    Version blockVersion{0, 0};
    Version entryVersion{0, 0};
    vnsvString fcn;
    vnsvString next = table.getForwardingBlockName(old, blockVersion, entryVersion, fcn);
    // The first lookup does not use the block's version. Only when it yields no different path is
    // the version read from the block and the lookup repeated with it.
    if ((next.empty() || next == old) && mReferencingBlock != nullptr) {
        const std::u16string text = getGrLibraryVersion(mReferencingBlock);
        if (!text.empty()) {
            const std::optional<Version> parsed = parseLibraryVersion(text);
            if (!parsed) {
                // An unreadable version stops forwarding but not resolution: the block is sought
                // at its present path, and the warning appears only if the table holds a
                // transformation for that path.
                if (table.isTransformEntryPresent(old)) {
                    warn(Vantric::Libraries::InvalidLibraryVersion(referencingPath()));
                }
                resolveInLibrary(path, &table, false);
                return {};
            }
            blockVersion = *parsed;
        }
        next = table.getForwardingBlockName(old, blockVersion, entryVersion, fcn);
    }
    const bool pathChanged = !next.empty() && next != old;
    const bool hasTransform = !fcn.empty() && mReferencingBlock != nullptr;
    const bool versionNewer = mReferencingBlock != nullptr && entryVersion > blockVersion;
    if (!pathChanged && !hasTransform && !versionNewer) {
        resolveInLibrary(path, &table, false);
        return {};
    }

    trace([] { return std::string("Forwarding table entry found.\n"); });
    if (pathChanged) {
        trace([&] {
            return "  " + utf8(vnu::BlockPathUtil::replaceNewlineChars(old.ustring())) + " -> " +
                   utf8(vnu::BlockPathUtil::replaceNewlineChars(next.ustring()));
        });
    }
    if (hasTransform) {
        trace([&] { return "  Transform function: " + utf8(fcn); });
    }
    if (versionNewer) {
        trace([&] {
            return "  Library version Pairs " + std::to_string(blockVersion.first) + " " + std::to_string(blockVersion.second) +
                   " -> " + std::to_string(entryVersion.first) + " " + std::to_string(entryVersion.second);
        });
    }
    std::u16string newVersionText;
    if (versionNewer || hasTransform) {
        // Uses the form parseLibraryVersion reads back: {1, 4} becomes "1.4".
        newVersionText = fl::i18n::to_ustring(std::to_string(entryVersion.first) + "." + std::to_string(entryVersion.second));
    }
    if (hasTransform) {
        // `next` goes in by reference and may be filled by the function when the table named no
        // new path.
        runTransformationFunction(fcn, old, next, blockVersion, entryVersion);
    }
    // The condition is tested afresh because pathChanged was computed before the transformation
    // function could supply a path.
    if (!next.empty() && next != old) {
        return next;
    }
    if (versionNewer) {
        // Returning the same path makes the loop consult the table again with the stored version.
        // For a block at 1.2 and an entry at 1.4, the block now reads 1.4, so the next pass no
        // longer finds that entry newer. A change of path returns earlier and leaves the stored
        // version alone.
        setGrLibraryVersion(mReferencingBlock, newVersionText);
        return old;
    }
    resolveInLibrary(path, &table, false);
    return {};
}

// Calls the function with the table entry and the block's instance data, then stores the data it
// returns. Each failure here is reported as a warning and the caller continues with newPath as it
// stands, so a failing function does not by itself stop the resolution.
void LibraryBlockResolver::runTransformationFunction(const vnsvString& fcn, const vnsvString& oldPath, vnsvString& newPath,
                                                     const Version& oldVersion, const Version& newVersion)
{
    const std::u16string blockPath = referencingPath();
    const std::string name = utf8(fcn);
    // The name comes from a library file: only an identifier is called, by name.
    if (!dxIsValidMatName(name.c_str())) {
        transformLog().write(fl::log::warning, "refused transformation function '" + name + "' for " + utf8(blockPath));
        warn(Vantric::Libraries::ErrorInTransformationFcn(fcn.ustring(), blockPath));
        return;
    }
    transformLog().write(fl::log::information, "calling transformation function '" + name + "' for " + utf8(blockPath));

    ArrayHolder input;
    {
        // The holders cover the time before the arrays join the entry: if making the second
        // version throws, the first is still destroyed.
        ArrayHolder oldV{makeModelVersion(oldVersion)};
        ArrayHolder newV{makeModelVersion(newVersion)};
        const char* entryFields[] = {"__vnOldName__", "__vnNewName__", "__vnOldVersion__", "__vnNewVersion__"};
        dxArray* entry = dxCreateStructMatrix(1, 1, 4, entryFields);
        dxSetField(entry, 0, "__vnOldName__", dxCreateString_UTF16(oldPath.ustring()));
        dxSetField(entry, 0, "__vnNewName__", dxCreateString_UTF16(newPath.ustring()));
        dxSetField(entry, 0, "__vnOldVersion__", oldV.array);
        // The entry owns the version array from here on; without the null the holder would destroy
        // it a second time.
        oldV.array = nullptr;
        dxSetField(entry, 0, "__vnNewVersion__", newV.array);
        newV.array = nullptr;
        const char* inputFields[] = {"ForwardingTableEntry", "InstanceData"};
        input.array = dxCreateStructMatrix(1, 1, 2, inputFields);
        dxSetField(input.array, 0, "ForwardingTableEntry", entry);
        dxSetField(input.array, 0, "InstanceData", get_param_instance_data(mReferencingBlock, -1));
    }

    ArrayHolder output;
    vnsvDiagnosticImpl* failure = nullptr;
    {
        // Released in reverse order: the graph, then the current block, then the callback mark.
        BlockInCallback inCallback(mReferencingBlock);
        GcbRestorer currentBlock;
        std::optional<AcquireGraph> libraryGraph;
        // A library known only as a file has no graph to acquire, so the function then runs
        // without one.
        if (mLibrary != nullptr) {
            libraryGraph.emplace(mLibrary->getRootGraph());
        }
        // Must follow the construction of currentBlock, which restores the previous current block
        // when the scope ends.
        vnCurrentGraph::set(mReferencingBlock->getGraph(), mReferencingBlock);
        const dxArray* args[1] = {input.array};
        failure = vnsvFEVAL_NoThrow(1, &output.array, 1, args, name.c_str());
    }
    // Looked at only after the inner scope has closed, so the warnings are issued with the graph
    // released and the current block restored.
    if (failure != nullptr) {
        vnsvReportAsWarning(failure);
        warn(Vantric::Libraries::ErrorInTransformationFcn(fcn.ustring(), blockPath));
        return;
    }

    const dxArray* out = output.array;
    // The result must be a non-empty struct with exactly these two fields; a third field makes it
    // invalid even when both names are present.
    const bool twoFields = out != nullptr && dxIsStruct(out) && !dxIsEmpty(out) && dxGetNumberOfFields(out) == 2 &&
                           dxGetFieldNumber(out, "NewInstanceData") >= 0 && dxGetFieldNumber(out, "NewBlockPath") >= 0;
    // Borrowed from `output`, which has to stay alive until the data has been stored below.
    const dxArray* newData = twoFields ? dxGetField(out, 0, "NewInstanceData") : nullptr;
    // An unset or empty NewInstanceData is accepted, whereas a non-empty value has to be a struct.
    if (!twoFields || (newData != nullptr && !dxIsEmpty(newData) && !dxIsStruct(newData))) {
        warn(Vantric::Libraries::TransformationFcnInvalidOutputData(fcn.ustring(), blockPath));
        return;
    }
    // A path named by the table wins: NewBlockPath is then neither checked nor used. Only an empty
    // newPath makes the function's answer mandatory, and it is checked before any instance data is
    // stored, so a bad path leaves the block's data unchanged.
    if (newPath.empty()) {
        const dxArray* given = dxGetField(out, 0, "NewBlockPath");
        if (given == nullptr || dxIsEmpty(given)) {
            warn(Vantric::Libraries::TransformationFcnLibBlockPathNotDefined(fcn.ustring(), blockPath));
            return;
        }
        if (!dxIsChar(given)) {
            warn(Vantric::Libraries::TransformationFcnInvalidOutputData(fcn.ustring(), blockPath));
            return;
        }
        newPath = vnsvString(dxArrayToUString(given));
    }
    // Declared outside the branch so that the replacement array outlives the call that reads it
    // through newData.
    ArrayHolder empty;
    if (newData == nullptr) {
        empty.array = dxCreateDoubleMatrix(0, 0, dxREAL);
        newData = empty.array;
    }
    // A rejection is only a warning; a path already taken from the function stays in newPath and
    // is still followed.
    if (vnsvDiagnosticImpl* rejected = set_param_instance_data(mReferencingBlock, newData, -1)) {
        vnsvReportAsWarning(rejected);
    }
}

VN_FILE_STATICS();
