#pragma once
// A block diagram's event signals: listeners registered under an event key (the event group's name
// and the event number, such as ("VNGraphicalEvent", 25)) and run when the event is raised. Each
// key has one signal of one argument list; every use of a key names the same argument types.

#include "buildinfo/vn_export.hpp"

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

    // Runs the event's listeners with the arguments; nothing without one. What a listener throws
    // passes to the caller.
    template <class Group, int N, class... Args>
    void executeListeners(Args... args)
    {
        if (auto* s = signal<Args...>(key<Group, N>(), false)) {
            (*s)(args...);
        }
    }

private:
    using Key = std::pair<std::string, int>;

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
