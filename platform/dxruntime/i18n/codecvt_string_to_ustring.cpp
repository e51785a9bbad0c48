#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace fl::i18n {

namespace {

bool isUtf8Name(const std::string& name)
{
    std::string folded;
    for (char c : name) {
        if (c != '-' && c != '_') {
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return folded == "utf8";
}

constexpr const char* kUtf16Native = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Iconv {
public:
    explicit Iconv(const std::string& from) : mHandle(iconv_open(kUtf16Native, from.c_str())) {}
    ~Iconv()
    {
        if (valid()) {
            iconv_close(mHandle);
        }
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool valid() const { return mHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return mHandle; }

private:
    iconv_t mHandle;
};

bool validUtf8(std::string_view bytes)
{
    // A round trip through the lenient decoder changes exactly the malformed input.
    return to_string(to_ustring(bytes)) == bytes;
}

} // namespace

codecvt_string_to_ustring::codecvt_string_to_ustring(std::string charset, bool lenient)
    : mCharset(std::move(charset)), mLenient(lenient), mUtf8(isUtf8Name(mCharset))
{
    if (!mUtf8 && !Iconv(mCharset).valid()) {
        throw std::invalid_argument("unknown character set: " + mCharset);
    }
}

std::u16string codecvt_string_to_ustring::operator()(std::string_view bytes) const
{
    if (bytes.empty()) {
        return {};
    }
    if (mUtf8) {
        if (!mLenient && !validUtf8(bytes)) {
            throw std::range_error("bytes that are not " + mCharset);
        }
        return to_ustring(bytes);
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
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = buffer.size() * sizeof(char16_t);
        const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer.data(), (buffer.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
        if (rc != static_cast<std::size_t>(-1)) {
            break;
        }
        if (error == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: a byte that does not decode, or a sequence cut off at the end.
        if (!mLenient) {
            throw std::range_error("bytes that are not " + mCharset);
        }
        out.push_back(u'\uFFFD');
        ++in;
        --inLeft;
    }
    // Ends a stateful encoding's shift sequence.
    char* outPtr = reinterpret_cast<char*>(buffer.data());
    std::size_t outLeft = buffer.size() * sizeof(char16_t);
    if (iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        out.append(buffer.data(), (buffer.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
    }
    return out;
}

} // namespace fl::i18n
