#pragma once
// A block diagram's event signals: listeners registered under an event key (the event group's name
// and the event number, such as ("VNGraphicalEvent", 25)) and run when the event is raised. Each
// key has one signal of one argument list; every use of a key names the same argument types.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <boost/signals2/signal.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

// The event group of the editor's graphical events.
struct VNGraphicalEvent {
    static constexpr const char* name = "VNGraphicalEvent";
};

// Why a signal label is propagated again (1: the element a port block selects changed).
enum SignalLabelPropReason : int { SIGNAL_LABEL_PROP_ELEMENT_CHANGE = 1 };

namespace vnes {

class VN_EXPORT SignalsManager {
public:
    template <class... Args>
    using Signal = boost::signals2::signal<void(Args...)>;

    SignalsManager();
    ~SignalsManager();
    SignalsManager(const SignalsManager&) = delete;
    SignalsManager& operator=(const SignalsManager&) = delete;

    // Registers a listener of the event; the connection disconnects it.
    template <class Group, int N, class... Args>
    boost::signals2::connection connect(std::type_identity_t<std::function<void(Args...)>> listener)
    {
        return signal<Args...>(key<Group, N>(), true)->connect(std::move(listener));
    }

    // Whether a listener of the event is registered.
    template <class Group, int N, class... Args>
    bool hasListeners() const
    {
        const auto* s = const_cast<SignalsManager*>(this)->signal<Args...>(key<Group, N>(), false);
        return s != nullptr && !s->empty();
    }

    // Runs the event's listeners in their order with the arguments; nothing without one (true). A
    // listener that throws a foundation exception ends the firing, and the caller gets it as a thrown
    // diagnostic; any other exception also ends the firing but is swallowed: the answer is then
    // false, else true.
    template <class Group, int N, class... Args>
    bool executeListeners(Args... args) const
    {
        auto* s = const_cast<SignalsManager*>(this)->signal<Args...>(key<Group, N>(), false);
        if (s == nullptr) {
            return true;
        }
        try {
            (*s)(std::forward<Args>(args)...);
        } catch (const fl::except::IException& e) {
            throwAsDiagnostic(e);
        } catch (...) {
            return false;
        }
        return true;
    }

private:
    using Key = std::pair<std::string, int>;

    [[noreturn]] static void throwAsDiagnostic(const fl::except::IException& exception);

    template <class Group, int N>
    static Key key()
    {
        return {Group::name, N};
    }

    template <class... Args>
    Signal<Args...>* signal(const Key& k, bool create)
    {
        auto it = mSignals.find(k);
        if (it == mSignals.end()) {
            if (!create) {
                return nullptr;
            }
            it = mSignals.emplace(k, std::make_shared<Signal<Args...>>()).first;
        }
        return std::any_cast<std::shared_ptr<Signal<Args...>>&>(it->second).get();
    }

    std::map<Key, std::any> mSignals;
};

} // namespace vnes
