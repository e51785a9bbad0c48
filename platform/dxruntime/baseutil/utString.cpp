#include "platform/dxruntime/baseutil/utString.hpp"

bool utIsEmptyString(const char* text) noexcept
{
    return text == nullptr || *text == '\0';
}
