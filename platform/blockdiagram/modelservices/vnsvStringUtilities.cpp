#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

bool isBlank(char16_t c) noexcept
{
    return c == u' ' || c == u'\t';
}

// ASCII letters, digits and '_' are word characters, and so is every other character outside ASCII
// (the letters of other scripts).
bool isWordCharacter(char16_t c) noexcept
{
    if (c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
        return true;
    }
    return c >= 0x80;
}

std::u16string_view trimmed(std::u16string_view piece) noexcept
{
    while (!piece.empty() && isBlank(piece.front())) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && isBlank(piece.back())) {
        piece.remove_suffix(1);
    }
    return piece;
}

} // namespace

std::vector<std::u16string> delimited_ustring_to_vector(std::u16string_view text, char16_t delimiter, bool trimPieces)
{
    std::vector<std::u16string> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(delimiter, start);
        const std::u16string_view piece = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        pieces.emplace_back(trimPieces ? trimmed(piece) : piece);
        if (end == std::u16string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

std::u16string vnsvRemoveExtraSpacesUString(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isBlank(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t runEnd = text.find_first_not_of(u" \t", i);
        const bool between = !out.empty() && runEnd != std::u16string_view::npos && isWordCharacter(out.back()) &&
                             isWordCharacter(text[runEnd]);
        if (between) {
            out.push_back(u' ');
        }
        i = runEnd == std::u16string_view::npos ? text.size() : runEnd;
    }
    return out;
}

namespace {

bool isWhiteSpace(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

std::u16string withoutWhiteSpace(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (!isWhiteSpace(c)) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::u16string vnsvTrimUString(std::u16string_view text)
{
    while (!text.empty() && isWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::u16string(text);
}

bool vnsvIsWhitespaceString(std::u16string_view text)
{
    for (const char16_t c : text) {
        if (!isWhiteSpace(c)) {
            return false;
        }
    }
    return true;
}

int vnsvStrcmpWS(std::u16string_view a, std::u16string_view b)
{
    return withoutWhiteSpace(a).compare(withoutWhiteSpace(b));
}

int vnsvStrcmp(std::u16string_view a, std::u16string_view b)
{
    return a.compare(b);
}

int vnsvStrncmpWS(std::u16string_view a, std::u16string_view b, std::size_t n)
{
    const std::u16string x = withoutWhiteSpace(a);
    const std::u16string y = withoutWhiteSpace(b);
    return std::u16string_view(x).substr(0, n).compare(std::u16string_view(y).substr(0, n));
}

std::string vnsvRemoveExtraSpaces(std::string_view text)
{
    return fl::i18n::to_string(vnsvRemoveExtraSpacesUString(fl::i18n::to_ustring(text)));
}

bool vnsvIsSpace(char16_t c) noexcept
{
    return isWhiteSpace(c);
}
