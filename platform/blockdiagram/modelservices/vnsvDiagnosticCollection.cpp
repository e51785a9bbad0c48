#include "platform/blockdiagram/modelservices/vnsvDiagnosticCollection.hpp"

#include <memory>

namespace vnsv::except {

void DiagnosticCollection::add(vnsvDiagnosticImpl*&& diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    diagnostic = nullptr;
    if (owned != nullptr) {
        diagnostics.push_back(std::move(*owned));
    }
}

vnsvDiagnosticImpl* createDiagnostic(const DiagnosticCollection& collection)
{
    if (collection.empty()) {
        return nullptr;
    }
    auto joined = std::make_unique<vnsvDiagnosticImpl>();
    for (const vnsvDiagnosticImpl& d : collection.diagnostics) {
        joined->items.insert(joined->items.end(), d.items.begin(), d.items.end());
    }
    return joined.release();
}

} // namespace vnsv::except

namespace {

std::u16string escapeHotlinkText(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::u16string vnsvCreateHotlinkString(const std::u16string& command, const std::u16string&,
                                       const std::u16string& display, const std::u16string&)
{
    if (command.empty()) {
        return display;
    }
    return u"<a href=\"" + escapeHotlinkText(command) + u"\">" + escapeHotlinkText(display) + u"</a>";
}
