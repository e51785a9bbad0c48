#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <charconv>
#include <cmath>

std::u16string ConvertStdStringToUString(std::string_view text, bool /*flag*/)
{
    return fl::i18n::to_ustring(text);
}

std::string ConvertUStringToStdString(std::u16string_view text, bool /*flag*/)
{
    return fl::i18n::to_string(text);
}

namespace {

// The shortest text that reads back as the value, in the precision of its own type.
template <class T>
std::string shortestText(T value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string vnsv_dtoa(double value, bool /*flag*/)
{
    return shortestText(value);
}

const std::u16string& vnsvGetEmptyUString() noexcept
{
    static const std::u16string empty;
    return empty;
}

std::string vnsv_stoa(float value, bool /*flag*/)
{
    return shortestText(value);
}

std::string ConvertUStringWithEscaping(std::u16string_view text, bool flag, int style)
{
    std::string bytes = ConvertUStringToStdString(text, flag);
    constexpr int kCStringLiteral = 4;
    if (style != kCStringLiteral) {
        return bytes;
    }
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                const char octal[5] = {'\\', static_cast<char>('0' + ((c >> 6) & 7)), static_cast<char>('0' + ((c >> 3) & 7)),
                                       static_cast<char>('0' + (c & 7)), '\0'};
                out += octal;
            } else {
                out += ch;
            }
        }
    }
    return out;
}
