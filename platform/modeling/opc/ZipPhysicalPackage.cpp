/*
 * Wraps one libzip archive handle as a package container that is opened, read or changed, then
 * committed or discarded. open() takes the handle and has checkEntries() test the archive's
 * directory against the limits and fill the name index, which openEntry() uses to hand out a
 * size-checked stream. putEntry() and removeEntry() only queue work; commit() applies it and lets
 * zip_close() write the file. Failures in open() and commit(), like the destructor, end in
 * discard(), which releases the handle and empties queues and lists.
 */
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace opc::zippackage {

namespace {

// Guards the whole struct, so a reader never gets some limits from before a change and some from
// after it.
std::mutex gLimitsMutex;
ZipLimits gDefaultLimits;
std::atomic<bool> gFailNextCommit{false};

bool isPermissionError(int sysErr)
{
    return sysErr == EACCES || sysErr == EPERM || sysErr == EROFS;
}

[[noreturn]] void raise(const std::string& file, const std::string& what, int zipErr, int sysErr)
{
    zip_error_t error;
    zip_error_init_with_code(&error, zipErr);
    // Built before zip_error_fini(), because the string from zip_error_strerror() belongs to the
    // error object.
    const std::string text = what + " '" + file + "': " + zip_error_strerror(&error);
    const bool system = zip_error_system_type(&error) == ZIP_ET_SYS;
    zip_error_fini(&error);
    // The errno of a failed open, create, rename or remove of a file.
    if ((system || zipErr == ZIP_ER_OPEN || zipErr == ZIP_ER_TMPOPEN) && isPermissionError(sysErr)) {
        throw opc::model::PackagePermissionDenied(text);
    }
    throw opc::Exception(text);
}

[[noreturn]] void raise(const std::string& file, const std::string& what, zip_error_t* error)
{
    const int zipErr = zip_error_code_zip(error);
    const int sysErr = zip_error_code_system(error);
    raise(file, what, zipErr, sysErr);
}

// Reads one entry in blocks; never hands out more than the archive states and fails when the data
// ends early.
class EntryBuffer final : public std::streambuf {
public:
    EntryBuffer(zip_file_t* file, std::uint64_t size, std::string fileName, std::string entry)
        : mFile(file), mSize(size), mFileName(std::move(fileName)), mEntry(std::move(entry))
    {
    }
    ~EntryBuffer() override { zip_fclose(mFile); }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        const std::size_t n = fill(mBuffer, sizeof mBuffer);
        if (n == 0) {
            return traits_type::eof();
        }
        setg(mBuffer, mBuffer, mBuffer + n);
        return traits_type::to_int_type(*gptr());
    }

    // Large reads go straight into the caller's memory.
    std::streamsize xsgetn(char* s, std::streamsize n) override
    {
        // Buffered bytes go first to keep the order. With 1,000 bytes buffered, a read of 100,000
        // copies those, then asks fill() for 99,000 directly. Should that give 60,000, the other
        // 39,000 are less than a full buffer and pass through underflow().
        std::streamsize done = 0;
        while (done < n) {
            const std::streamsize buffered = egptr() - gptr();
            if (buffered > 0) {
                const std::streamsize take = std::min(buffered, n - done);
                std::memcpy(s + done, gptr(), static_cast<std::size_t>(take));
                // gbump() takes an int; the cast fits because no more than the 65,536 bytes of
                // mBuffer can be buffered.
                gbump(static_cast<int>(take));
                done += take;
            } else if (n - done >= static_cast<std::streamsize>(sizeof mBuffer)) {
                const std::size_t got = fill(s + done, static_cast<std::size_t>(n - done));
                if (got == 0) {
                    break;
                }
                done += static_cast<std::streamsize>(got);
            } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
                break;
            }
        }
        return done;
    }

private:
    // Reads up to `capacity` bytes; 0 at the end of the entry.
    std::size_t fill(char* to, std::size_t capacity)
    {
        if (mDone) {
            return 0;
        }
        const zip_int64_t n = zip_fread(mFile, to, capacity);
        // A checksum mismatch found by libzip also arrives here, as a negative count.
        if (n < 0) {
            throw opc::Exception("Cannot read entry '" + mEntry + "' of '" + mFileName +
                                 "': " + zip_file_strerror(mFile));
        }
        if (n == 0) {
            mDone = true;
            // For a stated size of 100, an end after 90 bytes fails here, while a block that
            // brings the count to 120 fails in the check below. The size limits tested at opening
            // therefore also hold for the data actually unpacked.
            if (mRead != mSize) {
                throw opc::Exception("Entry '" + mEntry + "' of '" + mFileName + "' ends before its stated size");
            }
            return 0;
        }
        mRead += static_cast<std::uint64_t>(n);
        if (mRead > mSize) {
            throw opc::Exception("Entry '" + mEntry + "' of '" + mFileName + "' holds more than its stated size");
        }
        return static_cast<std::size_t>(n);
    }

    zip_file_t* mFile;
    std::uint64_t mSize;
    std::uint64_t mRead = 0;
    bool mDone = false;
    std::string mFileName;
    std::string mEntry;
    char mBuffer[64 * 1024];
};

// A nonzero result tells libzip to cancel, which makes the running zip_close() fail.
int cancelCommit(zip_t*, void*)
{
    return 1;
}

} // namespace

ZipLimits getDefaultZipLimits()
{
    std::lock_guard lock(gLimitsMutex);
    return gDefaultLimits;
}

void setDefaultZipLimits(const ZipLimits& limits)
{
    std::lock_guard lock(gLimitsMutex);
    gDefaultLimits = limits;
}

// The default limits are copied here, so a later setDefaultZipLimits() does not reach this
// container. setLimits() has to come before open(), where the limits are applied.
ZipPhysicalPackage::ZipPhysicalPackage(std::u16string_view fileName, bool checkConsistency)
    : mFileName(fl::i18n::to_string(fileName)), mCheckConsistency(checkConsistency), mLimits(getDefaultZipLimits())
{
}

ZipPhysicalPackage::~ZipPhysicalPackage()
{
    discard();
}

void ZipPhysicalPackage::open(interfaces::OpenMode mode)
{
    if (mArchive != nullptr) {
        throw opc::Exception("Package '" + mFileName + "' is already open");
    }
    int flags = 0;
    switch (mode) {
    case interfaces::OPEN_READ:
        flags = ZIP_RDONLY;
        break;
    case interfaces::OPEN_WRITE:
        flags = ZIP_CREATE | ZIP_TRUNCATE;
        break;
    case interfaces::OPEN_EDIT:
        flags = 0;
        break;
    default:
        throw opc::Exception("Unknown open mode for '" + mFileName + "'");
    }
    if (mode != interfaces::OPEN_WRITE) {
        struct stat st {};
        // lstat() does not follow links, so a symbolic link is refused below as not being a
        // regular file, even when it points to a valid package.
        if (::lstat(mFileName.c_str(), &st) != 0) {
            if (isPermissionError(errno)) {
                throw opc::model::PackagePermissionDenied("Cannot open '" + mFileName + "': permission denied");
            }
            throw opc::Exception("Cannot open '" + mFileName + "': no such file");
        }
        if (!S_ISREG(st.st_mode)) {
            throw opc::Exception("Cannot open '" + mFileName + "': not a regular file");
        }
        if (mCheckConsistency) {
            flags |= ZIP_CHECKCONS;
        }
    }
    int errorCode = 0;
    zip_t* archive = zip_open(mFileName.c_str(), flags, &errorCode);
    if (archive == nullptr) {
        // zip_open() leaves no archive to ask for details, so the system's reason is taken from
        // errno; raise() needs it to tell a denied permission from other failures.
        raise(mFileName, "Cannot open", errorCode, errno);
    }
    // Set before the check because checkEntries() works on mArchive. If it throws, discard()
    // closes the archive and drops the partly filled lists, so open() can be called again.
    mArchive = archive;
    mMode = mode;
    try {
        checkEntries();
    } catch (...) {
        discard();
        throw;
    }
}

// Judges the archive by its directory alone, without unpacking any entry. A newly created or
// truncated archive has no entries and passes with empty lists.
void ZipPhysicalPackage::checkEntries()
{
    mEntries.clear();
    mIndexByName.clear();
    const zip_int64_t count = zip_get_num_entries(mArchive, 0);
    if (count < 0) {
        raise(mFileName, "Cannot list", zip_get_error(mArchive));
    }
    if (static_cast<std::uint64_t>(count) > mLimits.maxEntries) {
        throw opc::Exception("Package '" + mFileName + "' has " + std::to_string(count) + " entries, more than the " +
                             std::to_string(mLimits.maxEntries) + " allowed");
    }
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(mArchive, i, 0, &st) != 0) {
            raise(mFileName, "Cannot read the directory of", zip_get_error(mArchive));
        }
        const std::string name = (st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr ? st.name : "";
        const std::string shown = "Entry '" + name + "' of '" + mFileName + "'";
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(mArchive, i, 0, &system, &attributes) != 0) {
            raise(mFileName, "Cannot read the directory of", zip_get_error(mArchive));
        }
        // For entries made on Unix the upper 16 bits of the attributes hold the file mode. A kind
        // of 0 means that no file type was recorded and is accepted; directories are refused along
        // with devices and other special files.
        if (system == ZIP_OPSYS_UNIX) {
            const mode_t kind = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (kind == S_IFLNK) {
                throw opc::Exception(shown + " is a symbolic link");
            }
            if (kind != 0 && kind != S_IFREG) {
                throw opc::Exception(shown + " is not a plain file");
            }
        }
        if ((st.valid & ZIP_STAT_SIZE) == 0 || (st.valid & ZIP_STAT_COMP_SIZE) == 0) {
            throw opc::Exception(shown + " has no size");
        }
        if (st.size > mLimits.maxEntrySize) {
            throw opc::Exception(shown + " states " + std::to_string(st.size) + " bytes, more than the " +
                                 std::to_string(mLimits.maxEntrySize) + " allowed");
        }
        // Compares with the room that is left instead of adding first, so a huge stated size
        // cannot wrap the sum around. With a limit of 16 GiB and 15 GiB counted, an entry of 2 GiB
        // exceeds the remaining 1 GiB and is refused.
        if (st.size > mLimits.maxTotalSize - std::min(total, mLimits.maxTotalSize)) {
            throw opc::Exception("Package '" + mFileName + "' holds more than the " +
                                 std::to_string(mLimits.maxTotalSize) + " bytes allowed");
        }
        total += st.size;
        // At least 1, to avoid dividing by zero for an empty entry. The division drops the
        // remainder: at a limit of 1100, 1,100,999 bytes from 1,000 give 1100 and pass, while
        // 1,101,000 give 1101 and fail.
        const std::uint64_t packed = std::max<std::uint64_t>(st.comp_size, 1);
        if (st.size / packed > mLimits.maxCompressionRatio) {
            throw opc::Exception(shown + " states " + std::to_string(st.size) + " bytes for " +
                                 std::to_string(st.comp_size) + " compressed bytes");
        }
        // A repeated name is refused since lookups go by name and could reach only one of the two
        // entries.
        if (!mIndexByName.emplace(name, std::pair{i, st.size}).second) {
            throw opc::Exception(shown + " appears twice");
        }
        mEntries.push_back({name, st.size});
    }
}

// Finds only entries present when the archive was opened; queued puts and removals do not show.
// The returned buffer closes the entry itself but reads through this archive, so finish reading
// before commit() or discard().
std::unique_ptr<std::streambuf> ZipPhysicalPackage::openEntry(const std::string& name) const
{
    if (mArchive == nullptr) {
        throw opc::Exception("Package '" + mFileName + "' is not open");
    }
    const auto it = mIndexByName.find(name);
    if (it == mIndexByName.end()) {
        throw opc::Exception("Package '" + mFileName + "' has no entry '" + name + "'");
    }
    const auto [index, size] = it->second;
    zip_file_t* file = zip_fopen_index(mArchive, index, 0);
    if (file == nullptr) {
        raise(mFileName, "Cannot read entry '" + name + "' of", zip_get_error(mArchive));
    }
    return std::make_unique<EntryBuffer>(file, size, mFileName, name);
}

void ZipPhysicalPackage::putEntry(const std::string& name, std::string_view bytes,
                                  interfaces::CompressionType compression)
{
    if (mArchive == nullptr || mMode == interfaces::OPEN_READ) {
        throw opc::Exception("Package '" + mFileName + "' is not open for writing");
    }
    // Only a view of the bytes is queued, and libzip reads them as late as zip_close(). The caller
    // must keep them alive and unchanged until commit() or discard() returns.
    mPuts.emplace_back(name, Put{bytes, compression});
}

void ZipPhysicalPackage::removeEntry(const std::string& name)
{
    if (mArchive == nullptr || mMode == interfaces::OPEN_READ) {
        throw opc::Exception("Package '" + mFileName + "' is not open for writing");
    }
    mRemovals.push_back(name);
}

void ZipPhysicalPackage::commit()
{
    if (mArchive == nullptr) {
        throw opc::Exception("Package '" + mFileName + "' is not open");
    }
    if (mMode == interfaces::OPEN_READ) {
        discard();
        return;
    }
    try {
        // Removals run before puts whatever the order of the calls, so a name that was both
        // removed and put ends up stored. A name the archive lacks is skipped without an error.
        for (const std::string& name : mRemovals) {
            const zip_int64_t index = zip_name_locate(mArchive, name.c_str(), 0);
            if (index >= 0 && zip_delete(mArchive, static_cast<zip_uint64_t>(index)) != 0) {
                raise(mFileName, "Cannot remove entry '" + name + "' of", zip_get_error(mArchive));
            }
        }
        for (const auto& [name, put] : mPuts) {
            // The final 0 leaves ownership of the bytes with the caller; libzip will not free
            // them.
            zip_source_t* source = zip_source_buffer(mArchive, put.bytes.data(), put.bytes.size(), 0);
            if (source == nullptr) {
                raise(mFileName, "Cannot store entry '" + name + "' of", zip_get_error(mArchive));
            }
            // Also finds entries added earlier in this loop, so when a name was put twice the
            // later bytes replace the earlier ones.
            zip_int64_t index = zip_name_locate(mArchive, name.c_str(), 0);
            if (index >= 0) {
                if (zip_file_replace(mArchive, static_cast<zip_uint64_t>(index), source, 0) != 0) {
                    // The archive takes over the source only when the call succeeds; after a
                    // failure it must be freed here.
                    zip_source_free(source);
                    raise(mFileName, "Cannot store entry '" + name + "' of", zip_get_error(mArchive));
                }
            } else {
                index = zip_file_add(mArchive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    zip_source_free(source);
                    raise(mFileName, "Cannot store entry '" + name + "' of", zip_get_error(mArchive));
                }
            }
            const auto at = static_cast<zip_uint64_t>(index);
            const zip_int32_t method = put.compression == interfaces::COMPRESSION_NONE ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
            // zlib's own default level for normal compression (libzip would take 9).
            const zip_uint32_t level = put.compression == interfaces::COMPRESSION_MAXIMUM ? 9 : 6;
            // The file mode goes into the upper 16 bits, where checkEntries() looks for it: octal
            // 100644 is 0x81A4, stored as 0x81A40000. Reopening the package then finds a regular
            // file.
            if (zip_set_file_compression(mArchive, at, method, level) != 0 ||
                zip_file_set_external_attributes(mArchive, at, 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFREG | 0644) << 16) != 0) {
                raise(mFileName, "Cannot store entry '" + name + "' of", zip_get_error(mArchive));
            }
        }
        // exchange() reads and clears the flag in one step, so a single commit takes it even when
        // several threads are committing.
        if (gFailNextCommit.exchange(false)) {
            zip_register_cancel_callback_with_state(mArchive, cancelCommit, nullptr, nullptr);
        }
        // The new data is read, compressed and written here; the calls above only registered the
        // changes. On failure the handle stays valid and is released by discard().
        if (zip_close(mArchive) != 0) {
            raise(mFileName, "Cannot write", zip_get_error(mArchive));
        }
        // A successful zip_close() has already freed the handle, so it is cleared before discard()
        // could release it a second time.
        mArchive = nullptr;
    } catch (...) {
        discard();
        throw;
    }
    discard();
}

// Drops every change not yet written. It may be called repeatedly or on a container that was never
// opened, since the handle is tested and then set to null.
void ZipPhysicalPackage::discard() noexcept
{
    if (mArchive != nullptr) {
        zip_discard(mArchive);
        mArchive = nullptr;
    }
    mEntries.clear();
    mIndexByName.clear();
    mPuts.clear();
    mRemovals.clear();
}

namespace testing {

// The flag is shared by the whole process and stays set until a commit in write or edit mode gets
// as far as zip_close(); commits of read-only containers leave it alone.
void failNextCommit()
{
    gFailNextCommit = true;
}

} // namespace testing

} // namespace opc::zippackage
