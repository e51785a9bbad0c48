#include "platform/dxruntime/i18n/codecvt_ustring_to_string.hpp"

#include "platform/dxruntime/i18n/IconvHandle.hpp"

#include <cerrno>
#include <iconv.h>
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
    std::vector<char> buffer(text.size() * 4 + 16);
    std::vector<char16_t> input(text.begin(), text.end());
    char* in = reinterpret_cast<char*>(input.data());
    std::size_t inLeft = input.size() * sizeof(char16_t);
    const auto flush = [&](std::size_t outLeft) { out.append(buffer.data(), buffer.size() - outLeft); };
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        flush(outLeft);
        if (rc != static_cast<std::size_t>(-1)) {
            break;
        }
        if (error == E2BIG) {
            continue;
        }
        if (!mLenient) {
            throw std::range_error("text that cannot be written in " + mCharset);
        }
        out.push_back('?');
        in += sizeof(char16_t);
        inLeft -= sizeof(char16_t);
    }
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    if (iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        flush(outLeft);
    }
    return out;
}

} // namespace fl::i18n
