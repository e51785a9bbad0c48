#pragma once
// The ZIP container of a package, on libzip.
//
// Reading and editing check the archive before anything in it is used: a damaged or truncated
// archive, more entries than allowed, an entry (or all entries together) larger than allowed, an
// entry whose stated size is out of proportion to its compressed size, and entries that are symbolic
// links or other special files are refused with opc::Exception. An entry whose data does not match
// what the archive states (size, checksum) fails when it is read.
//
// Writing and editing never change the file in place: every change goes into a temporary file in
// the same folder, which replaces the package only once it is complete, so a failure at any point
// leaves an earlier file of that name as it was and no temporary file behind.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/opc/IPhysicalPackage.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip;

namespace opc::zippackage {

// Bounds for archives that are read or edited (a setting: the defaults hold until changed).
struct VN_EXPORT ZipLimits {
    std::uint64_t maxEntries = 100000;
    std::uint64_t maxEntrySize = std::uint64_t{4} << 30;  // 4 GiB
    std::uint64_t maxTotalSize = std::uint64_t{16} << 30; // 16 GiB
    // Uncompressed bytes per compressed byte; deflate itself stays below about 1030.
    std::uint64_t maxCompressionRatio = 1100;
};

// The bounds that new containers take.
VN_EXPORT ZipLimits getDefaultZipLimits();
VN_EXPORT void setDefaultZipLimits(const ZipLimits& limits);

class VN_EXPORT ZipPhysicalPackage final : public interfaces::IPhysicalPackage {
public:
    // The flag asks to check, when an archive is opened for reading or editing, that every entry's
    // local header agrees with the archive's directory (callers pass true).
    ZipPhysicalPackage(std::u16string_view fileName, bool checkConsistency);
    ~ZipPhysicalPackage() override;
    ZipPhysicalPackage(const ZipPhysicalPackage&) = delete;
    ZipPhysicalPackage& operator=(const ZipPhysicalPackage&) = delete;

    void setLimits(const ZipLimits& limits) { mLimits = limits; }
    const ZipLimits& getLimits() const noexcept { return mLimits; }

    void open(interfaces::OpenMode mode) override;
    bool isOpen() const override { return mArchive != nullptr; }
    std::string getFileName() const override { return mFileName; }
    std::vector<interfaces::PhysicalEntry> getEntries() const override { return mEntries; }
    std::unique_ptr<std::streambuf> openEntry(const std::string& name) const override;
    void putEntry(const std::string& name, std::string_view bytes, interfaces::CompressionType compression) override;
    void removeEntry(const std::string& name) override;
    void commit() override;
    void discard() noexcept override;

private:
    struct Put {
        std::string_view bytes;
        interfaces::CompressionType compression;
    };

    void checkEntries();

    std::string mFileName;
    bool mCheckConsistency;
    ZipLimits mLimits;
    interfaces::OpenMode mMode = interfaces::OPEN_READ;
    zip* mArchive = nullptr;
    std::vector<interfaces::PhysicalEntry> mEntries;
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> mIndexByName; // index, size
    std::vector<std::pair<std::string, Put>> mPuts;
    std::vector<std::string> mRemovals;
};

namespace testing {
// The next commit of any ZIP container fails while it writes (for tests of failed writes).
VN_EXPORT void failNextCommit();
} // namespace testing

} // namespace opc::zippackage
