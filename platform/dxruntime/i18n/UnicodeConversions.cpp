/*
 * Converts between UTF-8, UTF-16 and wide strings. The UTF-8 and UTF-16 conversions go one code
 * point at a time: a next function decodes and moves the index, and an append function encodes the
 * result. The loops have no increment of their own, so a decoder must consume at least one unit on
 * every path, including the malformed ones.
 */
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>

namespace fl::i18n {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF. U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
// D83D and whose lower ten bits 0x200 give DE00.
void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Puts six bits in each continuation byte: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes the code point at text[i], advancing i; unpaired surrogates give U+FFFD.
char32_t nextUtf16(std::u16string_view text, std::size_t& i)
{
    const char16_t u = text[i++];
    if (u >= 0xD800 && u <= 0xDBFF) {
        if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
            const char16_t low = text[i++];
            return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
        }
        // Only the high surrogate has been consumed; the unit after it is decoded by the next
        // call.
        return kReplacement;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        return kReplacement;
    }
    return u;
}

// Decodes the UTF-8 sequence at bytes[i], advancing i; a byte that starts no valid sequence gives
// U+FFFD and is skipped alone.
char32_t nextUtf8(std::string_view bytes, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end loses only its first byte here, so a final E2 82 gives two
    // replacements.
    if (i + length > bytes.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        // Skipping just the lead byte keeps the text behind it: E2 41 42 gives U+FFFD, then "AB".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Surrogate values are refused too, so ED A0 80 cannot put a lone surrogate into the output.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

} // namespace

std::u16string to_ustring(std::string_view bytes)
{
    std::u16string out;
    // Always enough: up to three bytes make one UTF-16 unit and four bytes make two.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        appendUtf16(out, nextUtf8(bytes, i));
    }
    return out;
}

std::string to_string(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        appendUtf8(out, nextUtf16(text, i));
    }
    return out;
}

std::wstring to_wstring(std::u16string_view text)
{
    // Where wchar_t is narrower than 32 bits, the units are copied one for one and surrogate pairs
    // stay pairs.
    if constexpr (sizeof(wchar_t) < 4) {
        return std::wstring(text.begin(), text.end());
    }
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char16_t u = text[i++];
        if (u >= 0xD800 && u <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i++] - 0xDC00)));
        } else {
            // An unpaired surrogate stays as it is: it may be the escape of a byte that did not decode,
            // which the interpreter encodes back to that byte.
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

} // namespace fl::i18n
