/*
 * Stores named array values in a data file and reads them back. A file opened for writing only
 * collects encoded values in memory, and closing it writes the magic and then the records. A file
 * opened for reading is loaded whole, and each lookup walks its records from the start with a
 * Reader. encodeValue and readValue mirror each other as they recurse through cells, structures
 * and objects, so a layout change in one needs the same change in the other.
 */
#include "platform/blockdiagram/datafile/dvfFile.hpp"

#include "platform/dxruntime/dxarray/matrix.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct DVFFile_tag {
    bool writing = false;
    std::string fileName;
    std::string bytes;                                     // reading: the whole file
    std::vector<std::pair<std::string, std::string>> puts; // writing: name and encoded value
};

namespace {

constexpr char magic[8] = {'V', 'N', 'D', 'V', 'F', '\x01', '\r', '\n'};
constexpr std::size_t maxNameBytes = 4096;
constexpr std::uint32_t maxDimensions = 32;
// A variable's own value has depth 0, so depths 0 to 64 pass and 65 is refused. Both directions
// use the limit, which bounds the recursion and with it the stack.
constexpr int maxDepth = 64;

// The numbers are stored in files, so existing ones must keep their values. A kind added at the
// end also needs the upper bound in readValue raised.
enum Kind : std::uint8_t { KIND_NONE = 0, KIND_DOUBLE, KIND_LOGICAL, KIND_CHAR, KIND_CELL, KIND_STRUCT, KIND_OBJECT };

// ---- reading -------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view bytes) : mData(bytes) {}

    std::size_t left() const noexcept { return mData.size() - mPos; }
    bool atEnd() const noexcept { return mPos == mData.size(); }

    bool take(std::size_t n, const char*& out)
    {
        // Comparing with what is left, instead of adding n to mPos, keeps a huge n from wrapping
        // around. On failure neither out nor the position changes.
        if (n > left()) {
            return false;
        }
        out = mData.data() + mPos;
        mPos += n;
        return true;
    }
    // Builds the value from single bytes, lowest first, so neither alignment nor the host's byte
    // order matters: 2C 01 00 00 read as a u32 gives 44 + 1 * 256 = 300.
    template <class T>
    bool number(T& value)
    {
        const char* p = nullptr;
        if (!take(sizeof(T), p)) {
            return false;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        }
        value = static_cast<T>(v);
        return true;
    }
    // Refuses empty and overlong names, and names with a NUL inside, which would be cut short when
    // passed on as C strings.
    bool name(std::string& out)
    {
        std::uint32_t n = 0;
        const char* p = nullptr;
        if (!number(n) || n == 0 || n > maxNameBytes || !take(n, p)) {
            return false;
        }
        out.assign(p, n);
        return out.find('\0') == std::string::npos;
    }

private:
    std::string_view mData;
    std::size_t mPos = 0;
};

bool multiply(std::size_t a, std::size_t b, std::size_t& out)
{
    if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) {
        return false;
    }
    out = a * b;
    return true;
}

// A value as the file holds it; false when the file is damaged there. A stored "none" gives null.
bool readValue(Reader& in, int depth, matrix::unique_dxarray_ptr& out);

// Reads the field names, then the values element by element, each element's fields in name order.
// On failure names and values may be partly filled, and the caller drops them.
bool readFields(Reader& in, std::size_t count, int depth, std::vector<std::string>& names,
                std::vector<matrix::unique_dxarray_ptr>& values)
{
    std::uint32_t fieldCount = 0;
    // A field name takes several bytes, so more fields than bytes left means damage; the test
    // stops a forged count before the loop starts.
    if (!in.number(fieldCount) || fieldCount > in.left()) {
        return false;
    }
    std::set<std::string> seen;
    for (std::uint32_t k = 0; k < fieldCount; ++k) {
        std::string name;
        // A repeated field name counts as damage, since fields are later set by their position in
        // the list of names.
        if (!in.name(name) || !seen.insert(name).second) {
            return false;
        }
        names.push_back(std::move(name));
    }
    std::size_t valueCount = 0;
    // Every value takes at least its kind byte, which bounds what is made by the file's size.
    if (!multiply(count, fieldCount, valueCount) || valueCount > in.left() || count > in.left()) {
        return false;
    }
    values.reserve(valueCount);
    for (std::size_t i = 0; i < valueCount; ++i) {
        matrix::unique_dxarray_ptr v;
        if (!readValue(in, depth + 1, v)) {
            return false;
        }
        values.push_back(std::move(v));
    }
    return true;
}

matrix::unique_dxarray_ptr makeStruct(const std::vector<std::size_t>& dims, const std::vector<std::string>& names,
                                      std::vector<matrix::unique_dxarray_ptr>& values)
{
    std::vector<const char*> cnames;
    for (const std::string& n : names) {
        cnames.push_back(n.c_str());
    }
    matrix::unique_dxarray_ptr s(dxCreateStructArray(dims.size(), dims.data(), static_cast<int>(cnames.size()),
                                                     cnames.data()));
    if (s == nullptr) {
        return nullptr;
    }
    const std::size_t fields = names.size();
    for (std::size_t j = 0; j < values.size(); ++j) {
        // The index splits into element and field: with 2 fields, value 3 belongs to element 1,
        // field 1. Without fields there are no values, so the division by zero is not reached. A
        // null value leaves its field unset.
        if (values[j] != nullptr &&
            !dxSetFieldByNumber(s.get(), j / fields, static_cast<int>(j % fields), values[j].get())) {
            return nullptr;
        }
        values[j].release(); // the structure owns it now
    }
    return s;
}

// Reads the kind, flags and dimensions, then the data for that kind. When it fails inside a cell,
// out can hold a half-filled array, so callers must discard out on false.
bool readValue(Reader& in, int depth, matrix::unique_dxarray_ptr& out)
{
    out.reset();
    std::uint8_t kind = 0;
    if (depth > maxDepth || !in.number(kind)) {
        return false;
    }
    if (kind == KIND_NONE) {
        return true;
    }
    if (kind > KIND_OBJECT) {
        return false;
    }
    std::uint8_t flags = 0;
    std::uint32_t ndims = 0;
    // Only the lowest flag bit is defined, and only doubles may carry it; other bits are refused
    // instead of being ignored.
    if (!in.number(flags) || (flags & ~1u) != 0 || ((flags & 1u) != 0 && kind != KIND_DOUBLE) ||
        !in.number(ndims) || ndims < 2 || ndims > maxDimensions) {
        return false;
    }
    std::vector<std::size_t> dims(ndims);
    std::size_t count = 1;
    for (std::size_t& d : dims) {
        std::uint64_t v = 0;
        // The element count is multiplied up with an overflow check at each step, so the size
        // tests below work on a true count and not on a wrapped one.
        if (!in.number(v) || v > std::numeric_limits<std::size_t>::max() ||
            !multiply(count, static_cast<std::size_t>(v), count)) {
            return false;
        }
        d = static_cast<std::size_t>(v);
    }
    const bool complex = (flags & 1u) != 0;
    const char* p = nullptr;
    switch (kind) {
    case KIND_DOUBLE: {
        std::size_t bytes = 0;
        // The bytes are claimed before the array is created, so a forged size fails here without a
        // large allocation. A 2 by 3 complex array needs 6 * 16 = 96 bytes.
        if (!multiply(count, complex ? 16 : 8, bytes) || !in.take(bytes, p)) {
            return false;
        }
        out.reset(dxCreateNumericArray(ndims, dims.data(), dxDOUBLE_CLASS, complex ? dxCOMPLEX : dxREAL));
        if (out == nullptr) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        std::memcpy(dxGetPr(out.get()), p, count * 8);
        if (complex) {
            // The real parts of all elements come first and the imaginary parts follow as a second
            // block.
            std::memcpy(dxGetPi(out.get()), p + count * 8, count * 8);
        }
        return true;
    }
    case KIND_LOGICAL: {
        if (!in.take(count, p)) {
            return false;
        }
        out.reset(dxCreateNumericArray(ndims, dims.data(), dxLOGICAL_CLASS));
        if (out == nullptr) {
            return false;
        }
        bool* values = dxGetLogicals(out.get());
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = p[i] != 0;
        }
        return true;
    }
    case KIND_CHAR: {
        // Text is a row (or empty).
        std::size_t bytes = 0;
        if ((count != 0 && (ndims != 2 || dims[0] != 1)) || !multiply(count, 2, bytes) || !in.take(bytes, p)) {
            return false;
        }
        std::u16string text(count, u'\0');
        for (std::size_t i = 0; i < count; ++i) {
            // Two bytes make one UTF-16 unit, low byte first: 41 00 gives 0x0041, the letter A.
            // The casts to unsigned char keep bytes above 0x7F from being sign-extended.
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(p[2 * i]) |
                                            (static_cast<unsigned char>(p[2 * i + 1]) << 8));
        }
        out.reset(dxCreateString_UTF16(std::u16string_view(text)));
        return out != nullptr;
    }
    case KIND_CELL: {
        // Each element takes at least its kind byte, so a cell with more elements than bytes left
        // cannot be complete.
        if (count > in.left()) {
            return false;
        }
        out.reset(dxCreateCellArray(ndims, dims.data()));
        if (out == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            matrix::unique_dxarray_ptr v;
            if (!readValue(in, depth + 1, v)) {
                return false;
            }
            if (v != nullptr) {
                // The cell owns the element only once the call has succeeded. Until the release
                // below, the smart pointer still frees it on failure.
                if (!dxSetCell(out.get(), i, v.get())) {
                    return false;
                }
                v.release();
            }
        }
        return true;
    }
    default: { // structures and objects
        std::string className;
        if (kind == KIND_OBJECT && !in.name(className)) {
            return false;
        }
        std::vector<std::string> names;
        std::vector<matrix::unique_dxarray_ptr> values;
        if (!readFields(in, count, depth, names, values)) {
            return false;
        }
        matrix::unique_dxarray_ptr s = makeStruct(dims, names, values);
        if (s == nullptr) {
            return false;
        }
        if (kind == KIND_STRUCT) {
            out = std::move(s);
            return true;
        }
        out.reset(dxCreateObjectArray(className.c_str(), s.get()));
        if (out == nullptr) {
            return false;
        }
        // The object array has taken over the structure, so it is let go only after the creation
        // succeeded; a failure above still frees it.
        s.release();
        return true;
    }
    }
}

bool readWholeFile(const std::string& fileName, std::string& bytes)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The checks run on the open descriptor, so they concern the very file that is read.
    // Directories, pipes and devices are refused, and a negative size would turn into a huge
    // unsigned one and fail the limit.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > dvfMaxFileSize) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is repeated, and short reads continue from the point
        // reached.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false; // an error, or the file shrank
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// ---- writing -------------------------------------------------------------------------------------

template <class T>
void put(std::string& out, T value)
{
    // Widening to 64 bits first lets one loop serve each integer size; Reader::number undoes it.
    // The u32 300 becomes 2C 01 00 00.
    const auto v = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

void putName(std::string& out, const std::string& name)
{
    put<std::uint32_t>(out, static_cast<std::uint32_t>(name.size()));
    out += name;
}

bool encodeValue(const dxArray* a, int depth, std::string& out);

// Writes the field names once, then the values of element 0, element 1 and so on, the order that
// makeStruct relies on. On failure out keeps the bytes added so far.
bool encodeFields(const dxArray* s, int depth, std::string& out)
{
    const int fields = dxGetNumberOfFields(s);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(fields));
    for (int k = 0; k < fields; ++k) {
        const std::string name = dxGetFieldNameByNumber(s, k);
        // The same bounds as in Reader::name, so that a stored name does not make the file
        // unreadable.
        if (name.empty() || name.size() > maxNameBytes) {
            return false;
        }
        putName(out, name);
    }
    const std::size_t n = dxGetNumberOfElements(s);
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < fields; ++k) {
            if (!encodeValue(dxGetFieldByNumber(s, i, k), depth + 1, out)) {
                return false;
            }
        }
    }
    return true;
}

bool encodeValue(const dxArray* a, int depth, std::string& out)
{
    if (depth > maxDepth) {
        return false;
    }
    if (a == nullptr) {
        // An unset cell element or field is stored as a lone kind byte, with no flags or
        // dimensions, and reads back as null.
        put<std::uint8_t>(out, KIND_NONE);
        return true;
    }
    std::uint8_t kind = KIND_NONE;
    switch (dxGetClassID(a)) {
    case dxDOUBLE_CLASS:
        kind = KIND_DOUBLE;
        break;
    case dxLOGICAL_CLASS:
        kind = KIND_LOGICAL;
        break;
    case dxCHAR_CLASS:
        kind = KIND_CHAR;
        break;
    case dxCELL_CLASS:
        kind = KIND_CELL;
        break;
    case dxSTRUCT_CLASS:
        kind = KIND_STRUCT;
        break;
    case dxOBJECT_CLASS:
        kind = KIND_OBJECT;
        break;
    default:
        // Other array classes have no kind in the layout, so the whole value is refused, even when
        // such an array sits deep inside a cell or structure.
        return false;
    }
    const std::size_t ndims = dxGetNumberOfDimensions(a);
    const std::size_t* dims = dxGetDimensions(a);
    const std::size_t n = dxGetNumberOfElements(a);
    // Checked before the header is written, and matching what readValue accepts: non-empty text
    // must be a single row.
    if (ndims > maxDimensions || (kind == KIND_CHAR && n != 0 && (ndims != 2 || dims[0] != 1))) {
        return false;
    }
    put<std::uint8_t>(out, kind);
    put<std::uint8_t>(out, dxIsComplex(a) ? 1 : 0);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(ndims));
    for (std::size_t i = 0; i < ndims; ++i) {
        put<std::uint64_t>(out, dims[i]);
    }
    switch (kind) {
    case KIND_DOUBLE:
        if (n == 0) {
            return true;
        }
        out.append(reinterpret_cast<const char*>(dxGetPr(a)), n * 8);
        if (dxIsComplex(a)) {
            out.append(reinterpret_cast<const char*>(dxGetPi(a)), n * 8);
        }
        return true;
    case KIND_LOGICAL:
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(dxGetLogicals(a)[i] ? '\1' : '\0');
        }
        return true;
    case KIND_CHAR:
        for (std::size_t i = 0; i < n; ++i) {
            put<std::uint16_t>(out, dxGetChars(a)[i]);
        }
        return true;
    case KIND_CELL:
        for (std::size_t i = 0; i < n; ++i) {
            if (!encodeValue(dxGetCell(a, i), depth + 1, out)) {
                return false;
            }
        }
        return true;
    case KIND_STRUCT:
        return encodeFields(a, depth, out);
    // Only objects get here, as the first switch has sorted out the other classes. The class name
    // goes before the fields.
    default:
        putName(out, dxGetClassName(a));
        return encodeFields(dxGetObjectProperties(a), depth, out);
    }
}

bool writeWholeFile(const DVFFile& file)
{
    std::FILE* f = std::fopen(file.fileName.c_str(), "wbe");
    if (f == nullptr) {
        return false;
    }
    bool ok = std::fwrite(magic, 1, sizeof magic, f) == sizeof magic;
    for (const auto& [name, value] : file.puts) {
        std::string record;
        putName(record, name);
        record += value;
        // After a first failed write ok stays false, and the remaining records are skipped.
        ok = ok && std::fwrite(record.data(), 1, record.size(), f) == record.size();
    }
    // fclose stands first so that it runs even after a failure. It also flushes the buffer, so a
    // full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    // A partly written file is removed, not left under the final name.
    if (!ok) {
        ::unlink(file.fileName.c_str());
    }
    return ok;
}

} // namespace

DVFFile* dvfOpen(const char* fileName, const char* mode)
{
    if (fileName == nullptr || mode == nullptr) {
        return nullptr;
    }
    auto file = std::make_unique<DVFFile>();
    file->fileName = fileName;
    // Nothing touches the disk yet, so an unwritable path is reported only by dvfClose.
    if (std::strcmp(mode, "w") == 0) {
        file->writing = true;
        return file.release();
    }
    // A file shorter than the magic compares unequal as well, so dvfGetVariable can skip the magic
    // without a length check.
    if (std::strcmp(mode, "r") != 0 || !readWholeFile(file->fileName, file->bytes) ||
        file->bytes.compare(0, sizeof magic, magic, sizeof magic) != 0) {
        return nullptr;
    }
    return file.release();
}

dxArray* dvfGetVariable(DVFFile* file, const char* name)
{
    if (file == nullptr || file->writing || name == nullptr) {
        return nullptr;
    }
    Reader in(std::string_view(file->bytes).substr(sizeof magic));
    // Records carry no total length, so each value before the wanted one is decoded just to get
    // past it, and damage there hides the later variables. A variable stored as none gives null,
    // just like a missing one.
    while (!in.atEnd()) {
        std::string stored;
        matrix::unique_dxarray_ptr value;
        if (!in.name(stored) || !readValue(in, 0, value)) {
            return nullptr;
        }
        if (stored == name) {
            return value.release();
        }
    }
    return nullptr;
}

int dvfPutVariable(DVFFile* file, const char* name, const dxArray* value)
{
    if (file == nullptr || !file->writing || name == nullptr || *name == '\0' || std::strlen(name) > maxNameBytes) {
        return 1;
    }
    // Encoding happens now, into a separate string: later changes to the array do not reach the
    // file, and a failure leaves an earlier value of that name in place.
    std::string encoded;
    if (!encodeValue(value, 0, encoded)) {
        return 1;
    }
    // A replaced variable keeps its place in the file, and names stay unique, so the first match
    // in dvfGetVariable is the only one.
    for (auto& [stored, bytes] : file->puts) {
        if (stored == name) {
            bytes = std::move(encoded);
            return 0;
        }
    }
    file->puts.emplace_back(name, std::move(encoded));
    return 0;
}

int dvfClose(DVFFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    // Takes ownership first, so the handle is freed whether or not writing succeeds; the caller
    // must not use it again.
    const std::unique_ptr<DVFFile> owned(file);
    return owned->writing && !writeWholeFile(*owned) ? 1 : 0;
}
