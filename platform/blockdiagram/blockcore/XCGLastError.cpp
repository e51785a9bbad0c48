#include "platform/blockdiagram/blockcore/XCGLastError.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace {

std::optional<std::string>& lastError()
{
    static std::optional<std::string> text;
    return text;
}

} // namespace

const char* SFun_getLastError() noexcept
{
    const auto& text = lastError();
    return text ? text->c_str() : nullptr;
}

void SFun_setLastError_c(const char* text)
{
    if (text == nullptr) {
        lastError().reset();
    } else {
        lastError() = std::string(text);
    }
}

namespace XCG {

void raiseLastError()
{
    const char* last = SFun_getLastError();
    // Copied before it is cleared: the text lives in the store being cleared.
    std::string text = last == nullptr ? std::string() : std::string(last);
    SFun_setLastError_c(nullptr);
    throw std::runtime_error(text);
}

} // namespace XCG
