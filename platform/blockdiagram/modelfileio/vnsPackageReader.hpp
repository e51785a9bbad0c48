#pragma once
// A reader of a model file in the package format: a ZIP archive of parts with a content-type map
// and relationships (the packaging library's layout). Nothing is read before open, which checks the
// archive (libzip's checks, the packaging library's bounds) and refuses a file that is no package.
//
// Part names are looked up among the archive's parts; they never become paths of files. Every
// failure is fl::except::Exception over a Vantric:ModelFile message naming the file and the part.
//
// Ownership is explicit: getPackageReader hands the caller a new reader; whoever holds the
// std::unique_ptr owns it, and a library load that keeps the reader takes it out of the pointer it
// is given. Opens and forwarding-table extractions are counted for tests and benchmarks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <memory>
#include <string>

class vnsForwardingTable;

class VN_EXPORT vnsPackageReader {
public:
    // A reader of the file, not yet open. The flag asks open to check that every entry's local header
    // agrees with the archive's directory.
    static std::unique_ptr<vnsPackageReader> getPackageReader(const vnsvString& fileName, bool checkConsistency);

    virtual ~vnsPackageReader();
    vnsPackageReader(const vnsPackageReader&) = delete;
    vnsPackageReader& operator=(const vnsPackageReader&) = delete;

    // Opens the package (NotAPackage when the file is missing, no archive, damaged or no package).
    virtual void open() = 0;
    virtual const vnsvString& getFileName() const = 0;
    virtual bool isOpen() const = 0;
    // Whether the open package has the part (false while it is not open or the name is no part name).
    virtual bool hasPart(const vnsvString& partName) const = 0;
    // The part's bytes: PackageNotOpen, PartMissing, PartTooLarge (more than maxBytes),
    // PartUnreadable (its data does not match the archive's record of it).
    virtual std::string readPart(const vnsvString& partName, std::uint64_t maxBytes) const = 0;

    // How many readers were opened successfully (reopening an open reader does not count), and the
    // reset of that count.
    static long openCount() noexcept;
    static void resetCounts() noexcept;

protected:
    // Counts one successful open; every kind of reader calls it from open.
    static void countOpen() noexcept;

    vnsPackageReader() = default;
};

// The forwarding table of a library file in the package format is the part
// vnsContainerSupport::getForwardingTablePartDefinition() ("/vantric/forwardingTable.json"): the
// table's JSON text (vnsForwardingTable::readFromText). A model file in the text format (".mdl")
// holds the table as its whole text.
//
// Fills the table from an opened reader; false when the reader is not open or its package has no
// forwarding-table part. A part that cannot be read raises the reader's error; a malformed table
// raises readFromText's.
VN_EXPORT bool vnsExtractForwardingTable(const vnsPackageReader& reader, vnsForwardingTable& table);
// Fills the table from a library file read by name: a container file (vnsContainerSupport::
// isContainerFile) through a reader of its package, any other file as text. False when the file
// cannot be read or opened as a package, or has no forwarding table.
VN_EXPORT bool vnsExtractForwardingTable(const vnsvString& fileName, vnsForwardingTable& table);

namespace vnsForwardingTableStats {
// How many extractions ran (from readers and from files), and the reset of that count.
VN_EXPORT long extractions() noexcept;
VN_EXPORT void reset() noexcept;
} // namespace vnsForwardingTableStats
