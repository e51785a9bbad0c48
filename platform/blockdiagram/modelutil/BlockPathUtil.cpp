#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <vector>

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

std::u16string BlockPathUtil::stripModelNameFromPath(const std::u16string& path)
{
    const std::size_t modelLength = getModelFromPath(path).size();
    return modelLength < path.size() ? path.substr(modelLength + 1) : std::u16string();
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

// --- model graphical interface

vnsvDiagnosticImpl* BlockPathUtil::decodePath(const std::string& encoded, char separator, std::string& blockPath,
                                              std::string& second, std::string* third)
{
    if (separator == '\0') {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("a block path to decode has no separator"), "");
    }
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != separator) {
            parts.back() += encoded[i];
        } else if (i + 1 < encoded.size() && encoded[i + 1] == separator) {
            parts.back() += separator;
            ++i;
        } else {
            parts.emplace_back();
        }
    }
    const std::size_t most = third == nullptr ? 2 : 3;
    if (parts.size() < 2 || parts.size() > most || parts.front().empty()) {
        return vnsvCreateDiagnostic(
            Vantric::General::InternalError("the text '" + encoded + "' holds no encoded block path"), "");
    }
    if (third != nullptr) {
        *third = parts.size() > 2 ? parts[2] : std::string();
    }
    blockPath = parts.front();
    second = parts[1];
    return nullptr;
}

} // namespace vnu
