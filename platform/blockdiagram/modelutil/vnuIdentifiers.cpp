#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstring>

#include <algorithm>
#include <array>

namespace {

bool isSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr std::array<std::string_view, 44> CKeywords = {
    "auto",     "break",    "case",     "char",       "const",    "continue", "default",  "do",     "double",
    "else",     "enum",     "extern",   "float",      "for",      "goto",     "if",       "inline", "int",
    "long",     "register", "restrict", "return",     "short",    "signed",   "sizeof",   "static", "struct",
    "switch",   "typedef",  "union",    "unsigned",   "void",     "volatile", "while",    "_Bool",  "_Complex",
    "_Imaginary", "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Static_assert", "_Thread_local",
};

} // namespace

std::string vnuTrimStr(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first])) {
        ++first;
    }
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

bool vnIsValidANSICIdentifier(const char* text, bool refuseKeywords)
{
    if (text == nullptr || *text == '\0') {
        return false;
    }
    const std::string_view name(text);
    if (!isLetter(name[0]) && name[0] != '_') {
        return false;
    }
    if (!std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; })) {
        return false;
    }
    return !refuseKeywords || std::find(CKeywords.begin(), CKeywords.end(), name) == CKeywords.end();
}

bool vnIsValidDvfName(const char* name, char* buffer)
{
    if (name == nullptr || !dxIsValidDvfName(name)) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    if (length > static_cast<std::size_t>(VN_MAX_DVF_NAME_LENGTH)) {
        return false;
    }
    if (buffer != nullptr) {
        std::memcpy(buffer, name, length + 1);
    }
    return true;
}

VN_FILE_STATICS();
