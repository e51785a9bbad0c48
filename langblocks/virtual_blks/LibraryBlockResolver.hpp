#pragma once
// Turns a reference string (the full path of a library block, "lib/Group/Block") into the library
// block it designates: finds the library (open, or as a file on the search path), loads it partially
// through the engine when needed (every block of it that an open diagram refers to, in one load),
// and follows the library's forwarding table: entries that send an old block path to a new one, some
// only for links saved with an older library version, some through a transformation function of the
// library's author that may also rewrite the linked block's instance data.
//
//     VNBlock* lib = LibraryBlockResolver::resolveBlock(vnsvString(u"lib/Gain"), linkedBlock);
//
// Every failure is an exception (the result is never null): Vantric:Libraries:MissingLibrary and
// MissingBlockInLib as the foundation exception carrying them, the hop limit as a thrown diagnostic
// MissingLibrary caused by Vantric:Engine:MaximumFwdTimesExceed; exceptions of the library load and
// of the interpreter pass unchanged. Missing paths are recorded in the resolved-block cache, and so
// are the paths resolved in a library without a forwarding table.
//
// A transformation function is named by the library's table and runs while a model loads: only a
// name that is a valid identifier is called (by name, never evaluated as text), and each call is
// logged on the channel transformationFcnChannel().

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VNBlock;
class VNBlockPath;
class VNBlockPathCopyList;
class VNRootBD;
class vnsPackageReader;

class VN_EXPORT LibraryBlockResolver {
public:
    // Changes of path followed before the hop limit strikes (the 101st change fails).
    static constexpr int MAX_FORWARDING_HOPS = 100;
    // Library-version steps at one path allowed in one resolution (the 101st fails the same way):
    // each step must raise the linked block's recorded version, and one that does not persist would
    // otherwise repeat for ever.
    static constexpr int MAX_VERSION_STEPS = 100;

    static VNBlock* resolveBlock(const vnsvString& reference, VNBlock* referencingBlock);

    // A library version text as the resolver reads it: "major.minor", a single number (major 0),
    // "*" (0, 0), blanks and a sign allowed before a number, an empty part 0. Anything else (more
    // than one ".", a part that is no decimal integer) has no value.
    static std::optional<vnsForwardingTable::Version> parseLibraryVersion(const std::u16string& text);

    // The channel each transformation-function call is logged on, at information level.
    static const char* transformationFcnChannel() noexcept;
    // How many trace records were formatted so far (for measurements: none while the loader
    // statistics channel is off).
    static std::int64_t formattedTraceRecords() noexcept;

    ~LibraryBlockResolver();
    LibraryBlockResolver(const LibraryBlockResolver&) = delete;
    LibraryBlockResolver& operator=(const LibraryBlockResolver&) = delete;

private:
    LibraryBlockResolver(const vnsvString& reference, VNBlock* referencingBlock);

    void resolveBlock();
    vnsvString resolveBlockOnce();
    void identifyBlockDiagramAndFileName(const VNBlockPath& path);
    void resolveInLibrary(const VNBlockPath& path, const vnsForwardingTable* table, bool addToCache);
    vnsvString resolveInVNXFile(const VNBlockPath& path);
    vnsvString resolveInMDLFile(const VNBlockPath& path);
    vnsvString resolveWithExtractedTable(const VNBlockPath& path);
    vnsvString checkForwardingTableAndResolve(const VNBlockPath& path, const vnsForwardingTable& table);
    void findAllRequiredBlocks(const VNBlockPath& path, const vnsForwardingTable* table, VNBlockPathCopyList& list);
    // Runs the entry's transformation function; may set newPath when it is empty and replace the
    // referencing block's instance data. Warnings only.
    void runTransformationFunction(const vnsvString& fcn, const vnsvString& oldPath, vnsvString& newPath,
                                   const vnsForwardingTable::Version& oldVersion,
                                   const vnsForwardingTable::Version& newVersion);
    [[noreturn]] void failHopLimit() const;
    void dropPackage() noexcept;
    std::u16string referencingPath() const;

    vnsvString mStartPath;
    vnsvString mCurrentPath;
    VNRootBD* mLibrary = nullptr;
    vnsvString mLibraryFileName;
    std::unique_ptr<vnsPackageReader> mPackageReader;
    std::unique_ptr<vnsForwardingTable> mExtractedTable;
    VNBlock* mResolvedBlock = nullptr;
    VNBlock* mReferencingBlock = nullptr;
};
