#pragma once
// The call log and the scripted answers behind every recording context of the test host.
//
// A recording implementation forwards each operation to call<R>(name, default, args...): the call
// is logged (name, each argument as text, each argument as a value), then answered by the first
// script that applies:
//   1. throwOn / throwWith: the call throws (every call);
//   2. answerOnce / answerOnceWith: queued answers, first in first out, each used once;
//   3. answer / answerWith / failWith: the answer for every further call;
//   4. the operation's default (a value, or a function of nothing).
// A scripted answer must have the operation's result type exactly: script pointers as the type the
// operation returns (answer<VNBlock*>("op", myBlock)); a mismatch throws std::logic_error naming the
// operation. Functions given to the *With forms receive the logged call, so they can read the
// arguments (call.arg<T>(i)) and fill out-parameters.
//
// Arguments are rendered as text for the log: blocks by name, graphs by path, diagrams by name,
// message identifiers by name, numbers and texts as they are, other pointers as "ptr" or "null".

#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class VNBlock;
class VNRootBD;
class VnDims;
class vnGraph;
class vnPort;

namespace vntest {

struct RecordedCall {
    std::string op;
    std::vector<std::string> args; // as text
    std::vector<std::any> values;  // as given (objects that cannot be copied by address)

    template <class T>
    T arg(std::size_t i) const
    {
        return std::any_cast<T>(values.at(i));
    }
    // "op(a, b)".
    std::string text() const;
};

namespace detail {

std::string describeBlock(const VNBlock* block);
std::string describeGraph(const vnGraph* graph);
std::string describeDiagram(const VNRootBD* diagram);
std::string describePort(const vnPort* port);
std::string describeDims(const VnDims& dims);
std::string describeText(std::u16string_view text);

template <class T>
std::string describe(const T& value)
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<U>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        std::string s = std::to_string(value);
        while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') {
            s.pop_back();
        }
        return s;
    } else if constexpr (std::is_same_v<U, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<U, std::u16string>) {
        return describeText(value);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return value == nullptr ? "null" : std::string(value);
    } else if constexpr (std::is_base_of_v<resource_core::BaseMsgID, U>) {
        return value.getName();
    } else if constexpr (std::is_same_v<U, VnDims>) {
        return describeDims(value);
    } else if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (std::is_same_v<P, vnGraph>) {
            return describeGraph(value);
        } else if constexpr (std::is_same_v<P, VNRootBD>) {
            return describeDiagram(value);
        } else if constexpr (std::is_same_v<P, vnPort>) {
            return describePort(value);
        } else if constexpr (std::is_same_v<P, vnSimBlock_tag>) {
            // A simulation record is named after its block.
            return value == nullptr ? "null" : describeBlock(value->block);
        } else if constexpr (std::is_convertible_v<U, const VNBlock*>) {
            // Pointers to incomplete types convert to nothing, so this asks only about blocks.
            return describeBlock(value);
        } else {
            return value == nullptr ? "null" : "ptr";
        }
    } else {
        return "?";
    }
}

template <class T>
std::any keep(const T& value)
{
    if constexpr (std::is_copy_constructible_v<T> && !std::is_array_v<T>) {
        return std::any(value);
    } else {
        return std::any(&value);
    }
}

} // namespace detail

class CallRecorder {
public:
    using Answer = std::function<std::any(const RecordedCall&)>;

    // --- scripting
    template <class R>
    void answer(const std::string& op, R value)
    {
        script(op).always = [value](const RecordedCall&) { return std::any(value); };
    }
    template <class R>
    void answerOnce(const std::string& op, R value)
    {
        script(op).once.push_back([value](const RecordedCall&) { return std::any(value); });
    }
    // fn(const RecordedCall&) returns the answer (nothing for an operation without a result).
    template <class F>
    void answerWith(const std::string& op, F fn)
    {
        script(op).always = wrap(std::move(fn));
    }
    template <class F>
    void answerOnceWith(const std::string& op, F fn)
    {
        script(op).once.push_back(wrap(std::move(fn)));
    }
    // Every call answers a new diagnostic of the message (for operations that answer one).
    void failWith(const std::string& op, const resource_core::BaseMsgID& message);
    // Every call throws the message as a thrown diagnostic.
    void throwOn(const std::string& op, const resource_core::BaseMsgID& message);
    // Every call runs fn, which is expected to throw.
    void throwWith(const std::string& op, std::function<void(const RecordedCall&)> fn);
    // Forgets the scripts of one operation, or of all.
    void clearScript(const std::string& op) { mScripts.erase(op); }
    void clearScripts() { mScripts.clear(); }

    // --- the log
    const std::vector<RecordedCall>& calls() const noexcept { return mCalls; }
    // The operation names, in call order.
    std::vector<std::string> ops() const;
    // The calls as "op(a, b)", in call order.
    std::vector<std::string> texts() const;
    std::size_t count(const std::string& op) const;
    // The last call of the operation, or null.
    const RecordedCall* last(const std::string& op) const;
    void clearCalls() { mCalls.clear(); }
    // Calls of the operation are from now on answered by its default without being logged or
    // scripted, and without allocating: for operations on a measured per-step path.
    void quiet(const std::string& op) { mQuiet.insert(op); }

    // --- for recording implementations
    template <class R, class Default, class... A>
    R call(const char* op, Default&& fallback, const A&... args)
    {
        if (!mQuiet.empty() && mQuiet.find(std::string_view(op)) != mQuiet.end()) {
            if constexpr (std::is_invocable_v<Default>) {
                return static_cast<R>(fallback());
            } else if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return static_cast<R>(fallback);
            }
        }
        RecordedCall& c = mCalls.emplace_back();
        c.op = op;
        (c.args.push_back(detail::describe(args)), ...);
        (c.values.push_back(detail::keep(args)), ...);
        // The log may grow while an answer runs; answer from a copy.
        const RecordedCall logged = c;
        if (Answer fn = pick(logged.op)) {
            std::any result = fn(logged);
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                if (const R* r = std::any_cast<R>(&result)) {
                    return *r;
                }
                throw std::logic_error("scripted answer of '" + logged.op + "' has the wrong type");
            }
        }
        if constexpr (std::is_invocable_v<Default>) {
            return static_cast<R>(fallback());
        } else if constexpr (std::is_void_v<R>) {
            (void)fallback;
            return;
        } else {
            return static_cast<R>(fallback);
        }
    }

private:
    struct Script {
        std::function<void(const RecordedCall&)> thrower;
        std::deque<Answer> once;
        Answer always;
    };

    template <class F>
    static Answer wrap(F fn)
    {
        return [fn = std::move(fn)](const RecordedCall& call) -> std::any {
            if constexpr (std::is_void_v<std::invoke_result_t<F, const RecordedCall&>>) {
                fn(call);
                return {};
            } else {
                return std::any(fn(call));
            }
        };
    }

    Script& script(const std::string& op) { return mScripts[op]; }
    // The answer for the call (throws for a throwing script); empty when none is scripted.
    Answer pick(const std::string& op);

    std::vector<RecordedCall> mCalls;
    std::map<std::string, Script> mScripts;
    std::set<std::string, std::less<>> mQuiet;
};

// The default of an operation without a result: call<void>("op", vntest::none, args...).
struct NoResult {};
inline constexpr NoResult none{};

} // namespace vntest
