#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"

#include "platform/dxruntime/i18n/IconvHandle.hpp"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace fl::i18n {

namespace {

// A byte b that does not decode becomes U+DC00 + b.
constexpr char16_t kEscapeBase = 0xDC00;

class Iconv : public detail::IconvHandle {
public:
    explicit Iconv(const std::string& from) : IconvHandle(detail::kUtf16Native, from) {}
};

} // namespace

codecvt_string_to_ustring::codecvt_string_to_ustring(std::string charset, bool lenient)
    : mCharset(std::move(charset)), mLenient(lenient)
{
    if (!Iconv(mCharset).valid()) {
        throw std::invalid_argument("unknown character set: " + mCharset);
    }
}

std::u16string codecvt_string_to_ustring::operator()(std::string_view bytes) const
{
    if (bytes.empty()) {
        return {};
    }
    Iconv cd(mCharset);
    if (!cd.valid()) {
        throw std::invalid_argument("unknown character set: " + mCharset);
    }
    std::u16string out;
    std::vector<char16_t> buffer(bytes.size() * 2 + 8);
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    const auto flush = [&](std::size_t outLeft) {
        out.append(buffer.data(), (buffer.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
    };
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = buffer.size() * sizeof(char16_t);
        const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        flush(outLeft);
        if (rc != static_cast<std::size_t>(-1)) {
            break;
        }
        if (error == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: a byte that does not decode, or a sequence cut off at the end. Each of
        // its bytes is escaped alone, so that a valid sequence after it still decodes.
        if (!mLenient) {
            throw std::range_error("bytes that are not " + mCharset);
        }
        out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(*in)));
        ++in;
        --inLeft;
    }
    // Ends a stateful encoding's shift sequence.
    char* outPtr = reinterpret_cast<char*>(buffer.data());
    std::size_t outLeft = buffer.size() * sizeof(char16_t);
    if (iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        flush(outLeft);
    }
    return out;
}

} // namespace fl::i18n
