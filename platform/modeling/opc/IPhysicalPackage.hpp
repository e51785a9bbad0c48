#pragma once
// The container below a package model: a set of named entries (byte strings) in one file.
//
// The package model reads the entry list once when it opens the container, opens entries for
// reading when a part is read, and hands every change over just before it commits. Entry names are
// the container's own (UTF-8, no leading "/"); the model turns them into part names and refuses
// those that are not.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/OpcTypes.hpp"

#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace opc::interfaces {

struct PhysicalEntry {
    std::string name;
    std::uint64_t size = 0; // uncompressed bytes
};

class VN_EXPORT IPhysicalPackage {
public:
    virtual ~IPhysicalPackage();

    // Opens the container; reading and editing need an existing, well-formed one. Throws
    // opc::Exception (opc::model::PackagePermissionDenied when the file may not be opened).
    virtual void open(OpenMode mode) = 0;
    virtual bool isOpen() const = 0;
    // The file the container lives in, for messages.
    virtual std::string getFileName() const = 0;

    // The entries found at open, in container order (none for a new container).
    virtual std::vector<PhysicalEntry> getEntries() const = 0;
    // A stream over an entry's bytes from the start; reading past what the entry holds, or an
    // entry whose data does not match what the container says of it, throws opc::Exception.
    virtual std::unique_ptr<std::streambuf> openEntry(const std::string& name) const = 0;

    // Changes, applied at commit. The bytes stay the caller's and must outlive commit or discard.
    virtual void putEntry(const std::string& name, std::string_view bytes, CompressionType compression) = 0;
    virtual void removeEntry(const std::string& name) = 0;

    // Writes every change and closes the container; after a failure the file is as it was before
    // open and the container is closed all the same.
    virtual void commit() = 0;
    // Closes the container without writing anything.
    virtual void discard() noexcept = 0;
};

} // namespace opc::interfaces
