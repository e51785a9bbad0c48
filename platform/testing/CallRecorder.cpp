/*
 * Turns arguments into log text and runs the scripts behind CallRecorder. The recorder's call()
 * template appends a RecordedCall to mCalls, then asks pick() for the scripted answer; an empty
 * one sends it to the operation's default. The scripting methods fill the Script kept under the
 * operation's name, while ops(), texts(), count() and last() read the log without changing it.
 */
#include "platform/testing/CallRecorder.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace vntest {

namespace detail {

std::string describeBlock(const VNBlock* block)
{
    return block == nullptr ? "null" : fl::i18n::to_string(block->getName());
}

std::string describeGraph(const vnGraph* graph)
{
    return graph == nullptr ? "null" : fl::i18n::to_string(graph->getFullPath(false));
}

std::string describeDiagram(const VNRootBD* diagram)
{
    return diagram == nullptr ? "null" : fl::i18n::to_string(diagram->getName());
}

std::string describePort(const vnPort* port)
{
    return port == nullptr ? "null" : fl::i18n::to_string(port->getVantricObjectName());
}

std::string describeDims(const VnDims& dims)
{
    return dims.getAsStr();
}

std::string describeText(std::u16string_view text)
{
    return fl::i18n::to_string(text);
}

} // namespace detail

std::string RecordedCall::text() const
{
    std::string s = op + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            s += ", ";
        }
        s += args[i];
    }
    return s + ")";
}

void CallRecorder::failWith(const std::string& op, const resource_core::BaseMsgID& message)
{
    // The lambda owns this copy, so the caller's message need not outlive the script.
    const resource_core::BaseMsgID copy = message;
    script(op).always = [copy](const RecordedCall&) { return std::any(vnsvCreateDiagnostic(copy, "")); };
}

void CallRecorder::throwOn(const std::string& op, const resource_core::BaseMsgID& message)
{
    const resource_core::BaseMsgID copy = message;
    // The thrower has its own slot, so queued and standing answers stay in place but are not used
    // while it is set.
    script(op).thrower = [copy](const RecordedCall&) { vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(copy, "")); };
}

void CallRecorder::throwWith(const std::string& op, std::function<void(const RecordedCall&)> fn)
{
    script(op).thrower = std::move(fn);
}

std::vector<std::string> CallRecorder::ops() const
{
    std::vector<std::string> out;
    out.reserve(mCalls.size());
    for (const auto& c : mCalls) {
        out.push_back(c.op);
    }
    return out;
}

std::vector<std::string> CallRecorder::texts() const
{
    std::vector<std::string> out;
    out.reserve(mCalls.size());
    for (const auto& c : mCalls) {
        out.push_back(c.text());
    }
    return out;
}

std::size_t CallRecorder::count(const std::string& op) const
{
    std::size_t n = 0;
    for (const auto& c : mCalls) {
        n += c.op == op ? 1 : 0;
    }
    return n;
}

// The pointer leads into mCalls, so it is valid only until the next call is logged or the log is
// cleared.
const RecordedCall* CallRecorder::last(const std::string& op) const
{
    for (auto it = mCalls.rbegin(); it != mCalls.rend(); ++it) {
        if (it->op == op) {
            return &*it;
        }
    }
    return nullptr;
}

CallRecorder::Answer CallRecorder::pick(const std::string& op)
{
    // Uses find() because script() would create an empty entry for each operation called.
    const auto it = mScripts.find(op);
    if (it == mScripts.end()) {
        return {};
    }
    Script& s = it->second;
    if (s.thrower) {
        // Copied: the function may change the scripts.
        auto thrower = s.thrower;
        const RecordedCall& logged = mCalls.back();
        thrower(logged);
        // Reached only if the function returns without throwing; the operation then gives its
        // default.
        return {};
    }
    if (!s.once.empty()) {
        Answer a = std::move(s.once.front());
        s.once.pop_front();
        return a;
    }
    // After answerOnce() with 1 and 2 and answer() with 9, calls give 1, 2, 9, 9. Without a
    // standing answer this is empty and the default applies.
    return s.always;
}

} // namespace vntest
