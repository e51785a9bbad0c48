/*
 * Gives a part its streams, over either its entry in the container or a string in memory.
 * mPhysical decides which: when it is null the part is new, output is appended to mBytes and input
 * reads from there; otherwise input comes from openEntry and output is refused.
 */
#include "platform/modeling/opc/Part.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/IPhysicalPackage.hpp"

#include <istream>
#include <ostream>
#include <streambuf>

namespace opc::model {

namespace {

class ViewBuffer final : public std::streambuf {
public:
    // Borrows the string without copying: growing or destroying it while the buffer is in use
    // leaves the pointers dangling. The const_cast is there because setg takes non-const pointers.
    explicit ViewBuffer(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// An input stream that owns its buffer; failures of the buffer leave it as they came.
class OwningInputStream final : public std::istream {
public:
    explicit OwningInputStream(std::unique_ptr<std::streambuf> buffer)
        : std::istream(buffer.get()), mBuffer(std::move(buffer))
    {
        exceptions(std::ios::badbit);
    }

private:
    std::unique_ptr<std::streambuf> mBuffer;
};

} // namespace

class Part::AppendBuffer final : public std::streambuf {
public:
    explicit AppendBuffer(std::string& bytes) : mBytes(bytes) {}

protected:
    // No put area is set, so nothing waits for a flush and mBytes is current after each write.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        mBytes.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            mBytes.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }

private:
    std::string& mBytes;
};

Part::Part(PartName name, ContentType contentType, interfaces::CompressionType compression,
           const interfaces::IPhysicalPackage* physical, std::string entry)
    : mName(std::move(name)), mContentType(std::move(contentType)), mCompression(compression), mPhysical(physical),
      mEntry(std::move(entry))
{
}

// Defined here because the header only declares AppendBuffer, and destroying its unique_ptr needs
// the full type.
Part::~Part() = default;

std::unique_ptr<std::istream> Part::getInputStream() const
{
    if (mPhysical == nullptr) {
        return std::make_unique<OwningInputStream>(std::make_unique<ViewBuffer>(mBytes));
    }
    return std::make_unique<OwningInputStream>(mPhysical->openEntry(mEntry));
}

std::ostream& Part::getOutputStream()
{
    if (mPhysical != nullptr) {
        throw opc::Exception("Part '" + fl::i18n::to_string(mName.toString()) +
                             "' was read from the package and cannot be rewritten");
    }
    // Built once and then returned again, so later calls go on appending instead of starting over.
    if (!mOut) {
        mOutBuffer = std::make_unique<AppendBuffer>(mBytes);
        mOut = std::make_unique<std::ostream>(mOutBuffer.get());
    }
    return *mOut;
}

// Silently does nothing for a part read from the container, for a size already reached, or for 4
// GiB and more.
void Part::reserve(std::uint64_t bytes)
{
    if (mPhysical == nullptr && bytes > mBytes.size() && bytes < (std::uint64_t{1} << 32)) {
        mBytes.reserve(static_cast<std::size_t>(bytes));
    }
}

} // namespace opc::model
