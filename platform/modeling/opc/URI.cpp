/*
 * Decides whether a relationship target stays inside the package and resolves it to a part name.
 * Targets with a scheme, a query, a fragment or no text are refused first. The rest are split at
 * "/", freed of dot segments and handed to PartName, which validates the result.
 */
#include "platform/modeling/opc/URI.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/PartName.hpp"

#include <vector>

namespace opc::model {

namespace {

bool isAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

bool URI::hasScheme() const noexcept
{
    if (mText.empty() || !isAlpha(mText.front())) {
        return false;
    }
    // A colon counts only after scheme characters: "http:x" has a scheme, while "a/b:c" stops at
    // the slash and has none.
    for (char16_t c : mText) {
        if (c == u':') {
            return true;
        }
        if (!(isAlpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')) {
            return false;
        }
    }
    return false;
}

PartName URI::resolveAgainstRoot() const
{
    std::string shown = "'";
    shown += fl::i18n::to_string(mText);
    shown += "'";
    if (hasScheme()) {
        throw opc::Exception("Relationship target " + shown + " leaves the package");
    }
    if (mText.find_first_of(u"?#") != std::u16string::npos) {
        throw opc::Exception("Relationship target " + shown + " has a query or fragment");
    }
    if (mText.empty()) {
        throw opc::Exception("Empty relationship target");
    }
    // Removal of dot segments on the path merged with the root; ".." never climbs above the root.
    // Empty segments stay, so that the part-name check refuses them.
    std::u16string path;
    if (mText.front() != u'/') {
        path += u'/';
    }
    path += mText;
    std::vector<std::u16string> out;
    // Index 1 skips the leading slash. For "a/../b", "a" is pushed, ".." pops it and "b" is
    // pushed, which gives "/b".
    std::size_t start = 1;
    // The <= lets a trailing slash yield a last empty segment, so "/a/" stays "/a/" and is
    // refused.
    while (start <= path.size()) {
        std::size_t end = path.find(u'/', start);
        if (end == std::u16string::npos) {
            end = path.size();
        }
        const std::u16string segment = path.substr(start, end - start);
        if (segment == u"..") {
            if (!out.empty()) {
                out.pop_back();
            }
        } else if (segment != u".") {
            out.push_back(segment);
        }
        start = end + 1;
    }
    std::u16string resolved;
    for (const std::u16string& segment : out) {
        resolved += u'/';
        resolved += segment;
    }
    if (resolved.empty()) {
        resolved += u'/';
    }
    return PartName(resolved);
}

} // namespace opc::model
