#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticFormat.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

vnsvDiagnosticImpl* makeDiagnostic(const resource_core::BaseMsgID& message, std::vector<double> handles,
                                   std::string helpKey)
{
    vnsvDiagnosticItem item;
    // Sliced to the base on purpose: generated message classes add no data.
    item.message = std::make_shared<const resource_core::BaseMsgID>(message);
    item.handles = std::move(handles);
    item.helpKey = std::move(helpKey);
    return new vnsvDiagnosticImpl(std::move(item));
}

struct Warnings {
    std::mutex mutex;
    std::vector<vnsvDiagnosticImpl> recorded;
    std::vector<std::pair<const void*, resource_core::BaseMsgID>> reportedOnce;
    std::set<std::u16string> reportedKeys;
};

Warnings& warnings()
{
    static Warnings* w = new Warnings; // outlives the static objects that may still report
    return *w;
}

struct LastError {
    std::mutex mutex;
    std::unique_ptr<vnsvDiagnosticImpl> diagnostic;
};

LastError& lastError()
{
    static LastError* e = new LastError;
    return *e;
}

[[noreturn]] void throwDiagnostic(vnsvDiagnosticImpl*& diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(std::exchange(diagnostic, nullptr));
    if (owned == nullptr) {
        throw vnsv::except::DiagnosticException(
            vnsvDiagnosticImpl(vnsvDiagnosticItem{std::make_shared<const Vantric::General::InternalError>("a null diagnostic was thrown"),
                                                  {}, {}, false, {}}));
    }
    throw vnsv::except::DiagnosticException(std::move(*owned));
}

void reportWarning(vnsvDiagnosticImpl*& diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(std::exchange(diagnostic, nullptr));
    if (owned == nullptr) {
        return;
    }
    Warnings& w = warnings();
    std::lock_guard lock(w.mutex);
    w.recorded.push_back(std::move(*owned));
}

void concatenate(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl*& second)
{
    if (second == nullptr || second == first) {
        second = nullptr;
        return;
    }
    if (first == nullptr) {
        first = std::exchange(second, nullptr);
        return;
    }
    std::unique_ptr<vnsvDiagnosticImpl> owned(std::exchange(second, nullptr));
    for (auto& item : owned->items) {
        first->items.push_back(std::move(item));
    }
}

void addCause(vnsvDiagnosticImpl*& diagnostic, std::size_t index, vnsvDiagnosticImpl*& cause)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(std::exchange(cause, nullptr));
    if (diagnostic == nullptr || index >= diagnostic->items.size()) {
        throw std::out_of_range("vnsvAddCauseToDiagnosticItem: the diagnostic has no item " + std::to_string(index));
    }
    if (owned == nullptr || owned.get() == diagnostic) {
        return;
    }
    diagnostic->items[index].causes.push_back(std::move(*owned));
}

void discard(vnsvDiagnosticImpl*& diagnostic)
{
    delete std::exchange(diagnostic, nullptr);
}

} // namespace

vnsvDiagnosticImpl* vnsvCreateDiagnostic(const resource_core::BaseMsgID& message, const char* helpKey)
{
    return makeDiagnostic(message, {}, helpKey == nullptr ? std::string() : std::string(helpKey));
}

vnsvDiagnosticImpl* vnsvCreateDiagnostic(const resource_core::BaseMsgID& message, const std::string& helpKey)
{
    return makeDiagnostic(message, {}, helpKey);
}

vnsvDiagnosticImpl* vnsvCreateDiagnostic(const double* handles, int count, const resource_core::BaseMsgID& message,
                                         const char* helpKey)
{
    std::vector<double> objects;
    if (handles != nullptr && count > 0) {
        objects.assign(handles, handles + count);
    }
    return makeDiagnostic(message, std::move(objects), helpKey == nullptr ? std::string() : std::string(helpKey));
}

vnsvDiagnosticImpl* vnsvCreateDiagnosticFromMessageID(const resource_core::BaseMsgID& message)
{
    return makeDiagnostic(message, {}, {});
}

void vnsvThrowIExceptionFromDiagnostic(vnsvDiagnosticImpl*& diagnostic, const char* /*text*/)
{
    throwDiagnostic(diagnostic);
}

void vnsvThrowIExceptionFromDiagnostic(vnsvDiagnosticImpl*&& diagnostic, const char* /*text*/)
{
    throwDiagnostic(diagnostic);
}

void vnsvThrowQBDException(vnsvDiagnosticImpl* diagnostic)
{
    throwDiagnostic(diagnostic);
}

void vnsvReportAsWarning(vnsvDiagnosticImpl*& diagnostic)
{
    reportWarning(diagnostic);
}

void vnsvReportAsWarning(vnsvDiagnosticImpl*&& diagnostic)
{
    reportWarning(diagnostic);
}

void vnsvReportAsWarningOnce(const resource_core::BaseMsgID& message, const void* object)
{
    {
        Warnings& w = warnings();
        std::lock_guard lock(w.mutex);
        for (const auto& [o, m] : w.reportedOnce) {
            if (o == object && m == message) {
                return;
            }
        }
        w.reportedOnce.emplace_back(object, message);
    }
    vnsvDiagnosticImpl* diagnostic = makeDiagnostic(message, {}, {});
    reportWarning(diagnostic);
}

void vnsvReportAsWarningOnce(const resource_core::BaseMsgID& message, const std::u16string& key)
{
    {
        Warnings& w = warnings();
        std::lock_guard lock(w.mutex);
        if (!w.reportedKeys.insert(key).second) {
            return;
        }
    }
    vnsvDiagnosticImpl* diagnostic = makeDiagnostic(message, {}, {});
    reportWarning(diagnostic);
}

void vnsvConcatenateDiagnosticsNoCheck(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl*& second, bool /*flag*/)
{
    concatenate(first, second);
}

void vnsvConcatenateDiagnosticsNoCheck(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl*&& second, bool /*flag*/)
{
    concatenate(first, second);
}

void vnsvAddCauseToDiagnosticItem(vnsvDiagnosticImpl*& diagnostic, std::size_t index, vnsvDiagnosticImpl*& cause)
{
    addCause(diagnostic, index, cause);
}

void vnsvAddCauseToDiagnosticItem(vnsvDiagnosticImpl*& diagnostic, std::size_t index, vnsvDiagnosticImpl*&& cause)
{
    addCause(diagnostic, index, cause);
}

vnsvDiagnosticImpl* vnsvCreateDiagnosticFromIException(const fl::except::IException& exception, bool /*flag*/)
{
    vnsvDiagnosticImpl* result = nullptr;
    if (const auto* thrown = dynamic_cast<const vnsv::except::DiagnosticException*>(&exception)) {
        result = new vnsvDiagnosticImpl(thrown->diagnostic());
    } else if (const auto* withMessage = dynamic_cast<const fl::except::IMsgIDException*>(&exception)) {
        result = makeDiagnostic(withMessage->get_message_id(), {}, {});
    } else if (dynamic_cast<const fl::except::bad_alloc*>(&exception) != nullptr) {
        result = vnsvCreateOutOfMemoryDiagnostic();
    } else {
        result = makeDiagnostic(Vantric::General::InternalError(exception.what()), {}, {});
    }
    for (auto& item : result->items) {
        item.fromException = true;
    }
    return result;
}

std::size_t vnsvGetNumItemsInDiagnostic(const vnsvDiagnosticImpl* diagnostic)
{
    return diagnostic == nullptr ? 0 : diagnostic->items.size();
}

void vnsvDiscardDiagnostic(vnsvDiagnosticImpl*& diagnostic)
{
    discard(diagnostic);
}

void vnsvDiscardDiagnostic(vnsvDiagnosticImpl*&& diagnostic)
{
    discard(diagnostic);
}

void vnsvSetLastError(vnsvDiagnosticImpl* diagnostic)
{
    LastError& e = lastError();
    std::lock_guard lock(e.mutex);
    e.diagnostic.reset(diagnostic);
}

const vnsvDiagnosticImpl* vnsvGetLastError()
{
    LastError& e = lastError();
    std::lock_guard lock(e.mutex);
    return e.diagnostic.get();
}

void vnsvClearLastError()
{
    vnsvSetLastError(nullptr);
}

vnsvDiagnosticImpl* vnsvCreateOutOfMemoryDiagnostic()
{
    return makeDiagnostic(Vantric::General::OutOfMemory(), {}, {});
}

bool vnsvIsOutOfMemoryDiagnostic(const vnsvDiagnosticImpl* diagnostic)
{
    return diagnostic != nullptr && diagnostic->items.size() == 1 && diagnostic->items.front().message != nullptr &&
           *diagnostic->items.front().message == Vantric::General::OutOfMemory();
}

std::u16string vnsvGetMessageFromMessageIDAsUString(const resource_core::BaseMsgID& message, bool /*display*/)
{
    // The stand-in catalogue has one language, in which dialogs and parameter values read alike.
    return fl::i18n::MessageCatalog::get_message(message);
}

std::string vnsvGetMessageFromMessageIDAsStdString(const resource_core::BaseMsgID& message, bool display)
{
    return fl::i18n::to_string(vnsvGetMessageFromMessageIDAsUString(message, display));
}

namespace vnsv {

std::vector<vnsvDiagnosticImpl> recordedWarnings()
{
    Warnings& w = warnings();
    std::lock_guard lock(w.mutex);
    return w.recorded;
}

void clearRecordedWarnings()
{
    Warnings& w = warnings();
    std::lock_guard lock(w.mutex);
    w.recorded.clear();
    w.reportedOnce.clear();
    w.reportedKeys.clear();
}

} // namespace vnsv

vnsvDiagnosticImpl* vnsvRestoreDiagnosticFromXMLFragment(const std::string& /*text*/)
{
    return nullptr;
}

void vnsvSetHandlesInErrorQueueLastDiagnostic(vnsvDiagnosticImpl* diagnostic, const double* handles, int count)
{
    if (diagnostic == nullptr || diagnostic->items.empty()) {
        return;
    }
    std::vector<double>& objects = diagnostic->items.back().handles;
    objects.clear();
    if (handles != nullptr && count > 0) {
        objects.assign(handles, handles + count);
    }
}

namespace {

void appendMarkupEscaped(std::u16string& out, std::u16string_view text)
{
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
}

} // namespace

std::u16string vnsvCreateHotlinkString(std::u16string_view command, std::u16string_view argument,
                                       std::u16string_view label, std::u16string_view tooltip)
{
    std::u16string link = u"<a href=\"";
    appendMarkupEscaped(link, command);
    if (!argument.empty()) {
        link += u'(';
        appendMarkupEscaped(link, argument);
        link += u')';
    }
    link += u'"';
    if (!tooltip.empty()) {
        link += u" title=\"";
        appendMarkupEscaped(link, tooltip);
        link += u'"';
    }
    link += u'>';
    appendMarkupEscaped(link, label);
    link += u"</a>";
    return link;
}

namespace {

void appendFormatted(std::u16string& out, const vnsvDiagnosticImpl& diagnostic, std::u16string_view prefix, int depth)
{
    for (const vnsvDiagnosticItem& item : diagnostic.items) {
        if (!out.empty()) {
            out += u'\n';
        }
        for (int i = 0; i < depth; ++i) {
            out += prefix;
        }
        if (depth > 0) {
            out += u' ';
        }
        out += item.text();
        for (const vnsvDiagnosticImpl& cause : item.causes) {
            appendFormatted(out, cause, prefix, depth + 1);
        }
    }
}

} // namespace

std::u16string vnsvSerializeToFormattedUStringCreate(const vnsvDiagnosticImpl* diagnostic, bool, std::u16string_view prefix)
{
    std::u16string out;
    if (diagnostic != nullptr) {
        appendFormatted(out, *diagnostic, prefix, 0);
    }
    return out;
}
