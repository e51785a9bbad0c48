#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"

#include "platform/dxruntime/i18n/IconvHandle.hpp"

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
    std::vector<char> input(bytes.begin(), bytes.end());
    cd.convertAll(input, bytes.size() * 2 + 8, out, [&](const char* at) -> std::size_t {
        // A byte that does not decode, or a sequence cut off at the end: each of its bytes is escaped
        // alone, so that a valid sequence after it still decodes.
        if (!mLenient) {
            throw std::range_error("bytes that are not " + mCharset);
        }
        out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(*at)));
        return 1;
    });
    return out;
}

} // namespace fl::i18n
