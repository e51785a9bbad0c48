#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace vns::writer {

const char* BoolToString(bool value, BoolStyle style) noexcept
{
    if (style == BoolStyle::OnOff) {
        return value ? "on" : "off";
    }
    return value ? "true" : "false";
}

void blockDiagram::wrStringParam(const char* name, const std::u16string& value)
{
    const std::string text = fl::i18n::to_string(value);
    std::string line = std::string(name == nullptr ? "" : name) + " \"";
    line.reserve(line.size() + text.size() + 1);
    for (const char c : text) {
        switch (c) {
        case '"':
            line += "\\\"";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += c;
        }
    }
    line += '"';
    mLines.push_back(std::move(line));
}

void blockDiagram::wrUnquotedParam(const char* name, const std::string& value)
{
    mLines.push_back(std::string(name == nullptr ? "" : name) + " " + value);
}

} // namespace vns::writer
