/*
 * Checks part names, compares them without regard to ASCII case and converts them to and from
 * container entry names. The constructor stores the name as spelled beside a folded copy and
 * throws if whyInvalid gives a reason, so the other methods can count on a leading '/' and
 * nonempty segments. Comparison uses the folded copy, while entry names, segments and extensions
 * come from the spelled one.
 */
#include "platform/modeling/opc/PartName.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/URI.hpp"

namespace opc::model {

namespace {

bool isHex(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// What a URI path segment may hold besides percent escapes: unreserved characters, sub-delimiters,
// ":" and "@"; above ASCII, any character but the surrogates handled below.
bool isSegmentCharacter(char16_t c)
{
    if (c >= 0x80) {
        return true;
    }
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
        return true;
    }
    switch (c) {
    case u'-': case u'.': case u'_': case u'~':
    case u'!': case u'$': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u';': case u'=':
    case u':': case u'@':
        return true;
    default:
        return false;
    }
}

std::u16string fold(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return out;
}

std::string quoted(std::u16string_view name)
{
    std::string text = "'";
    text += fl::i18n::to_string(name);
    text += "'";
    return text;
}

} // namespace

// Returns an empty string for a valid name; otherwise the first broken rule decides the message.
std::string PartName::whyInvalid(std::u16string_view name)
{
    if (name.empty()) {
        return "an empty part name";
    }
    if (name.front() != u'/') {
        return "part name " + quoted(name) + " does not start with '/'";
    }
    // Also catches "/" alone, so at least one character follows the leading slash from here on.
    if (name.back() == u'/') {
        return "part name " + quoted(name) + " ends with '/'";
    }
    std::size_t start = 1;
    // For "/a/b", of size 4, the segments are "a" at 1 and "b" at 3; start then becomes 5 and the
    // loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find(u'/', start);
        if (end == std::u16string_view::npos) {
            end = name.size();
        }
        const std::u16string_view segment = name.substr(start, end - start);
        if (segment.empty()) {
            return "part name " + quoted(name) + " has an empty segment";
        }
        // The next test would refuse both as well; this one comes first to give the more exact
        // message.
        if (segment == u"." || segment == u"..") {
            return "part name " + quoted(name) + " has a '.' or '..' segment";
        }
        if (segment.back() == u'.') {
            return "part name " + quoted(name) + " has a segment ending in '.'";
        }
        for (std::size_t i = 0; i < segment.size(); ++i) {
            const char16_t c = segment[i];
            if (c == u'%') {
                // Both digits must lie in the same segment: in "a%4", i is 1 and the size 3, so
                // the escape is incomplete.
                if (i + 2 >= segment.size()) {
                    return "part name " + quoted(name) + " has an incomplete percent escape";
                }
                if (!isHex(segment[i + 1]) || !isHex(segment[i + 2])) {
                    return "part name " + quoted(name) + " has an invalid percent escape";
                }
                // An escaped '/' or '\' would turn into a separator once decoded. Folding lets
                // "%2F" and "%2f" meet the same test.
                const std::u16string escaped = fold(segment.substr(i + 1, 2));
                if (escaped == u"2f" || escaped == u"5c") {
                    return "part name " + quoted(name) + " has an encoded path separator";
                }
                i += 2;
                continue;
            }
            // A valid pair is skipped as a whole, so a low surrogate met by the test below has no
            // partner.
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 >= segment.size() || segment[i + 1] < 0xDC00 || segment[i + 1] > 0xDFFF) {
                    return "part name " + quoted(name) + " has an unpaired surrogate";
                }
                ++i;
                continue;
            }
            if (c >= 0xDC00 && c <= 0xDFFF) {
                return "part name " + quoted(name) + " has an unpaired surrogate";
            }
            if (c == u'\\') {
                return "part name " + quoted(name) + " has a backslash";
            }
            if (!isSegmentCharacter(c)) {
                return "part name " + quoted(name) + " has a character that a part name may not hold";
            }
        }
        start = end + 1;
    }
    return {};
}

PartName::PartName(std::u16string_view name) : mName(name), mFolded(fold(name))
{
    const std::string why = whyInvalid(name);
    if (!why.empty()) {
        throw opc::Exception("Invalid part name: " + why);
    }
}

// "word/a.xml" becomes "/word/a.xml". An entry starting with '/' gives an empty segment and a
// directory entry such as "word/" ends in '/', so both throw. Percent escapes are kept as written.
PartName PartName::fromEntryName(std::string_view entry)
{
    std::u16string name = u"/";
    name += fl::i18n::to_ustring(entry);
    return PartName(name);
}

std::string PartName::toEntryName() const
{
    return fl::i18n::to_string(std::u16string_view(mName).substr(1));
}

URI PartName::getURI() const
{
    return URI(mName);
}

std::vector<std::u16string> PartName::getSegments() const
{
    std::vector<std::u16string> segments;
    std::size_t start = 1;
    while (start <= mName.size()) {
        std::size_t end = mName.find(u'/', start);
        if (end == std::u16string::npos) {
            end = mName.size();
        }
        segments.emplace_back(mName.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// "/a/b.tar.gz" gives "gz" and "/_rels/.rels" gives "rels"; in "/a.b/c" the dot comes before the
// last slash, so the result is empty. Case is kept, so callers fold it before comparing.
std::u16string PartName::getExtension() const
{
    const std::size_t slash = mName.rfind(u'/');
    const std::size_t dot = mName.rfind(u'.');
    if (dot == std::u16string::npos || dot < slash) {
        return {};
    }
    return mName.substr(dot + 1);
}

bool PartName::operator==(const PartName& other) const noexcept
{
    return mFolded == other.mFolded;
}

// Weak, because "/A.xml" and "/a.xml" are equivalent yet spelled differently. It must agree with
// operator==, so both use mFolded; maps keyed by PartName rely on it.
std::weak_ordering PartName::operator<=>(const PartName& other) const noexcept
{
    const int c = mFolded.compare(other.mFolded);
    return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

} // namespace opc::model
