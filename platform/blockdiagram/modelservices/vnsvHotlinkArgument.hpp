#pragma once
// Quoting a text for the command of a message hot link (vnsvCreateHotlinkString passes the command
// and its argument as they stand). Names from model files and packages reach such commands, so the
// text goes in as a single-quoted literal of the command language, and a text that no literal can
// hold safely is refused.

#include <optional>
#include <string>
#include <string_view>

// The text as a single-quoted literal, embedded quotes doubled; none when it holds a control
// character (C0, DEL, C1) or a line or paragraph separator.
inline std::optional<std::u16string> vnsvQuoteHotlinkArgument(std::u16string_view text)
{
    std::u16string quoted = u"'";
    for (const char16_t c : text) {
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029) {
            return std::nullopt;
        }
        quoted += c;
        if (c == u'\'') {
            quoted += c;
        }
    }
    quoted += u'\'';
    return quoted;
}
