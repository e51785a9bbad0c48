#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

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

// --- graphical interface and logging

vnsvDiagnosticImpl* BlockPathUtil::encodePath(const std::string& blockPath, const std::string& modelName,
                                              const std::string* third, char separator, std::string& out)
{
    if (blockPath.empty() || separator == '\0') {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("a block path to encode is empty or has no separator"), "");
    }
    std::string text;
    const auto append = [&](const std::string& part) {
        for (const char c : part) {
            text += c;
            if (c == separator) {
                text += c;
            }
        }
    };
    append(blockPath);
    text += separator;
    append(modelName);
    if (third != nullptr) {
        text += separator;
        append(*third);
    }
    out = std::move(text);
    return nullptr;
}

} // namespace vnu
