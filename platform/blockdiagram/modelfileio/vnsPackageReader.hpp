#pragma once
// A reader of a library file in the container (package) model format, and the forwarding-table
// extraction from a reader or a file.
//
// Ownership is explicit: getPackageReader hands the caller a new reader; whoever holds the
// std::unique_ptr owns it, and a library load that keeps the reader takes it out of the pointer it
// is given.
//
// The stand-in's reader reads the whole file when opened; extraction parses the forwarding table of
// its text (vnsForwardingTable::readFromText). Opens and extractions are counted for tests.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <memory>
#include <string>

class vnsForwardingTable;

class VN_EXPORT vnsPackageReader {
public:
    // A new, not yet opened reader of the file (the flag is the model-file library's; callers pass
    // false).
    static std::unique_ptr<vnsPackageReader> getPackageReader(const vnsvString& fileName, bool flag);

    virtual ~vnsPackageReader();
    vnsPackageReader(const vnsPackageReader&) = delete;
    vnsPackageReader& operator=(const vnsPackageReader&) = delete;

    // Opens the package: reads the file. A file that cannot be read raises
    // Vantric:General:InternalError (naming the file) as a thrown diagnostic.
    virtual void open();
    // The file the reader reads.
    virtual const vnsvString& getFileName() const noexcept { return mFileName; }

    bool isOpen() const noexcept { return mOpen; }
    const std::string& contents() const noexcept { return mContents; }

    // How many readers were opened, and the reset of that count.
    static long openCount() noexcept;
    static void resetCounts() noexcept;

protected:
    vnsPackageReader(vnsvString fileName) : mFileName(std::move(fileName)) {}

private:
    vnsvString mFileName;
    std::string mContents;
    bool mOpen = false;
};

// Fills the table from an opened reader, or from a library file read by name; false when the file
// has no forwarding table (or cannot be read).
VN_EXPORT bool vnsExtractForwardingTable(const vnsPackageReader& reader, vnsForwardingTable& table);
VN_EXPORT bool vnsExtractForwardingTable(const vnsvString& fileName, vnsForwardingTable& table);

namespace vnsForwardingTableStats {
// How many extractions ran (from readers and from files), and the reset of that count.
VN_EXPORT long extractions() noexcept;
VN_EXPORT void reset() noexcept;
} // namespace vnsForwardingTableStats

class VN_EXPORT vnsContainerSupport {
public:
    // True for a file of the container (package) model format: the ".vnx" extension.
    static bool isContainerFile(const vnsvString& fileName);
};
