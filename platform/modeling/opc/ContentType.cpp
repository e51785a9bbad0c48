/*
 * Splits a content type text into type, subtype and parameters in one pass from left to right, all
 * of it in the constructor. A Scanner holds the position, and the constructor asks it for tokens
 * and separators in the order of the grammar. The first mismatch throws with the whole text in the
 * message. The lookups later walk the stored parameters from the front.
 */
#include "platform/modeling/opc/ContentType.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"

namespace opc::model {

namespace {

// Accepts 0x21 to 0x7E without the separators listed below, so spaces, control characters and
// everything beyond ASCII end a token.
bool isTokenCharacter(char16_t c)
{
    if (c <= 0x20 || c >= 0x7F) {
        return false;
    }
    switch (c) {
    case u'(': case u')': case u'<': case u'>': case u'@': case u',': case u';': case u':':
    case u'\\': case u'"': case u'/': case u'[': case u']': case u'?': case u'=': case u'{': case u'}':
        return false;
    default:
        return true;
    }
}

// Folds only A to Z, independent of any locale: "Release" equals "release", but accented letters
// differ by case. The size check also keeps b[i] in range.
bool sameKey(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (x >= u'A' && x <= u'Z') {
            x = static_cast<char16_t>(x - u'A' + u'a');
        }
        if (y >= u'A' && y <= u'Z') {
            y = static_cast<char16_t>(y - u'A' + u'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Keeps a view, so the text must outlive the scanner. mPos never passes the end of the text, which
// is what lets atEnd test for equality.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : mText(text) {}

    [[noreturn]] void fail(const std::string& what) const
    {
        throw opc::Exception("Invalid content type '" + fl::i18n::to_string(mText) + "': " + what);
    }
    bool atEnd() const { return mPos == mText.size(); }
    char16_t peek() const { return mPos < mText.size() ? mText[mPos] : u'\0'; }
    void expect(char16_t c, const char* what)
    {
        // peek gives zero at the end, so the atEnd test is needed to stop mPos from moving past it
        // even if c were zero.
        if (peek() != c || atEnd()) {
            fail(what);
        }
        ++mPos;
    }
    std::u16string token(const char* what)
    {
        const std::size_t start = mPos;
        while (!atEnd() && isTokenCharacter(mText[mPos])) {
            ++mPos;
        }
        if (mPos == start) {
            fail(what);
        }
        return std::u16string(mText.substr(start, mPos - start));
    }
    // To be called only when peek has shown a quote, which is skipped unchecked. Returns with mPos
    // just behind the closing quote. A backslash is dropped and the next character kept as it is,
    // so "a\"b" gives a"b.
    std::u16string quotedString()
    {
        ++mPos; // the opening quote
        std::u16string value;
        while (true) {
            if (atEnd()) {
                fail("unterminated quoted value");
            }
            const char16_t c = mText[mPos++];
            if (c == u'"') {
                return value;
            }
            if (c == u'\\') {
                if (atEnd()) {
                    fail("unterminated quoted value");
                }
                value += mText[mPos++];
            } else if (c < 0x20 || c == 0x7F) {
                fail("control character in a quoted value");
            } else {
                value += c;
            }
        }
    }

private:
    std::u16string_view mText;
    std::size_t mPos = 0;
};

} // namespace

ContentType::ContentType(std::u16string_view text) : mText(text)
{
    Scanner s(text);
    mType = s.token("no type");
    s.expect(u'/', "no '/' after the type");
    mSubType = s.token("no subtype");
    // For "application/vnd.example+xml;release=2016.1" one round stores release and 2016.1. A
    // trailing ";" or a space after it fails as a parameter without a key, and text right after a
    // closing quote fails at the next round's ";". Repeated keys are all kept.
    while (!s.atEnd()) {
        s.expect(u';', "text after the subtype that is no parameter");
        std::u16string key = s.token("a parameter without a key");
        s.expect(u'=', "a parameter without '='");
        std::u16string value = s.peek() == u'"' ? s.quotedString() : s.token("a parameter without a value");
        mParameters.emplace_back(std::move(key), std::move(value));
    }
}

bool ContentType::hasParameter(std::u16string_view key) const
{
    for (const auto& [k, v] : mParameters) {
        if (sameKey(k, key)) {
            return true;
        }
    }
    return false;
}

// An empty result can also come from a parameter written as key=""; hasParameter tells the two
// cases apart.
std::u16string ContentType::getParameterValue(std::u16string_view key) const
{
    for (const auto& [k, v] : mParameters) {
        if (sameKey(k, key)) {
            return v;
        }
    }
    return {};
}

} // namespace opc::model
