/*
 * Writes UTF-16 text in a named character set through an IconvHandle. The constructor checks the
 * name, and each call then opens a handle of its own, so no conversion state passes from one call
 * to the next.
 */
#include "platform/dxruntime/i18n/codecvt_ustring_to_string.hpp"

#include "platform/dxruntime/i18n/IconvHandle.hpp"

#include <stdexcept>
#include <vector>

namespace fl::i18n {

namespace {

class Iconv : public detail::IconvHandle {
public:
    explicit Iconv(const std::string& to) : IconvHandle(to, detail::kUtf16Native) {}
};

} // namespace

codecvt_ustring_to_string::codecvt_ustring_to_string(std::string charset, bool lenient)
    : mCharset(std::move(charset)), mLenient(lenient)
{
    // This temporary handle only tests the name and is closed at once.
    if (!Iconv(mCharset).valid()) {
        throw std::invalid_argument("unknown character set: " + mCharset);
    }
}

std::string codecvt_ustring_to_string::operator()(std::u16string_view text) const
{
    if (text.empty()) {
        return {};
    }
    Iconv cd(mCharset);
    if (!cd.valid()) {
        throw std::invalid_argument("unknown character set: " + mCharset);
    }
    std::string out;
    std::vector<char> input(reinterpret_cast<const char*>(text.data()),
                            reinterpret_cast<const char*>(text.data() + text.size()));
    // Runs where the input cannot be converted. In strict mode the exception discards the partial
    // output; otherwise the return value counts bytes, so it covers one whole code unit.
    cd.convertAll(input, text.size() * 4 + 16, out, [&](const char*) -> std::size_t {
        if (!mLenient) {
            throw std::range_error("text that cannot be written in " + mCharset);
        }
        out.push_back('?');
        return sizeof(char16_t);
    });
    return out;
}

} // namespace fl::i18n
