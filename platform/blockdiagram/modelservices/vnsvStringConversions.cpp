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

std::string vnsv_dtoa(double value, bool /*flag*/)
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

const std::u16string& vnsvGetEmptyUString() noexcept
{
    static const std::u16string empty;
    return empty;
}
