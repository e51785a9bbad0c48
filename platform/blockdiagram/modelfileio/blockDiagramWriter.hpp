#pragma once
// The model-file writer of block parameters: each parameter is one line of the block's section,
// "Name value" with the value written quoted (wrStringParam) or as it stands (wrUnquotedParam).
//
//     vns::writer::blockDiagram w;
//     w.wrStringParam("SourceBlock", u"lib/Sub/Gain");   // SourceBlock "lib/Sub/Gain"
//     w.wrUnquotedParam("InstantiateOnLoad", vns::writer::BoolToString(true, vns::writer::BoolStyle::OnOff));

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace vns::writer {

// How a truth value is written: on/off, or true/false.
enum class BoolStyle { OnOff, TrueFalse };

// The writer's text of a truth value in that style ("on"/"off", "true"/"false").
VN_EXPORT const char* BoolToString(bool value, BoolStyle style) noexcept;

class VN_EXPORT blockDiagram {
public:
    // The value in double quotes; a quote, a backslash, a line end, a carriage return and a tab in
    // it are written escaped (\", \\, \n, \r, \t), so the line reads back as the same text.
    void wrStringParam(const char* name, const std::u16string& value);
    // The value as it stands (a number, a truth value, a word of the format).
    void wrUnquotedParam(const char* name, const std::string& value);

    // The lines written so far, in order, UTF-8.
    const std::vector<std::string>& lines() const noexcept { return mLines; }

private:
    std::vector<std::string> mLines;
};

} // namespace vns::writer
