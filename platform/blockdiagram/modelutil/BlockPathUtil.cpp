#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

namespace vnu {

std::u16string BlockPathUtil::getModelFromPath(const std::u16string& path)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != u'/') {
            continue;
        }
        if (i + 1 < path.size() && path[i + 1] == u'/') {
            ++i; // a "/" inside the name
            continue;
        }
        return path.substr(0, i);
    }
    return path;
}

std::u16string BlockPathUtil::replaceNewlineChars(const std::u16string& path)
{
    std::u16string out = path;
    for (char16_t& c : out) {
        if (c == u'\n' || c == u'\r') {
            c = u' ';
        }
    }
    return out;
}

std::string BlockPathUtil::getStrippedDravexName(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace vnu
