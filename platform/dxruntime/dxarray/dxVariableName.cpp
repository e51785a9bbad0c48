#include "platform/dxruntime/dxarray/dxVariableName.hpp"

namespace {

bool isLetter(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool dxIsValidVariableName(std::u16string_view name) noexcept
{
    if (name.empty() || name.size() > DX_MAX_VARIABLE_NAME_LENGTH || !isLetter(name.front())) {
        return false;
    }
    for (char16_t c : name) {
        if (!isLetter(c) && !isDigit(c) && c != u'_') {
            return false;
        }
    }
    return true;
}
