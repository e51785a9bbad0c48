#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

std::u16string ConvertStdStringToUString(std::string_view text, bool /*flag*/)
{
    return fl::i18n::to_ustring(text);
}

std::string ConvertUStringToStdString(std::u16string_view text, bool /*flag*/)
{
    return fl::i18n::to_string(text);
}
