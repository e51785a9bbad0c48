#pragma once
// The reader's side of a connector answer: a future on a shared state that a producer resolves once
// with a value or an exception. A future is either read once (get) or consumed by attaching one
// continuation (attachContinuation), never both.
//
// A future made already resolved with a value (makeReadyFuture) keeps the value itself, without a
// shared state: most stage answers are ready when they are returned, and a state would cost each of
// them an allocation and its lock on every step. Attaching a continuation to such a future makes the
// state then, so a continuation behaves the same on either kind.

#include "connector/api/detail/SharedFutureState.hpp"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace connector {

template <class T>
class Future {
public:
    using value_type = T;

    // Not valid: get and attachContinuation fail.
    Future() noexcept = default;

    Future(Future&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
        : state(std::move(other.state)), readyValue(std::move(other.readyValue)),
          readyTaken(other.readyTaken.load()), validFlag(other.validFlag.exchange(false))
    {
        other.readyValue.reset();
    }

    Future& operator=(Future&& other) noexcept(std::is_nothrow_move_assignable_v<T> &&
                                               std::is_nothrow_move_constructible_v<T>)
    {
        if (this != &other) {
            validFlag.store(false);
            state = std::move(other.state);
            readyValue = std::move(other.readyValue);
            other.readyValue.reset();
            readyTaken.store(other.readyTaken.load());
            validFlag.store(other.validFlag.exchange(false));
        }
        return *this;
    }

    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;

    ~Future() { validFlag.store(false); }

    // Blocks until the state is resolved; returns the value or rethrows the exception. The future stays
    // valid, but a second get fails because the result has been taken.
    T get()
    {
        if (!validFlag.load()) {
            throw std::runtime_error("Future state isn't valid!");
        }
        if (state) {
            return state->getResult();
        }
        if (readyTaken.exchange(true)) {
            throw std::runtime_error("Future already returned it's value or has an associated continuation.");
        }
        return std::move(*readyValue);
    }

    // Consumes this future. F is called with the future of the resolved state, at once on this thread
    // when the state is already resolved, else on the thread that resolves it; the returned future
    // carries what F returns or throws.
    template <class F>
    auto attachContinuation(F function)
    {
        if (!validFlag.exchange(false)) {
            throw std::runtime_error("Future state isn't valid!");
        }
        if (!state) {
            if (readyTaken.exchange(true)) {
                throw std::runtime_error(
                    "Future already has returned it's value or has an associated continuation.");
            }
            state = detail::SharedFutureState<T>::create();
            state->setValue(std::move(*readyValue));
            readyValue.reset();
        }
        return state->setContinuation(std::move(function));
    }

    bool valid() const noexcept { return validFlag.load(); }

private:
    template <class>
    friend class detail::SharedFutureState;
    template <class U>
    friend Future<std::remove_cvref_t<U>> makeReadyFuture(U&& value);

    struct Resolved {
        explicit Resolved() = default;
    };

    Future(Resolved, T&& value) : readyValue(std::in_place, std::move(value)), validFlag(true) {}

    explicit Future(std::shared_ptr<detail::SharedFutureState<T>> onState) noexcept
        : state(std::move(onState)), validFlag(true)
    {
    }

    // Either the shared state, or (without one) the value the future was made with; readyTaken is set
    // once that value has been read or handed to a continuation.
    std::shared_ptr<detail::SharedFutureState<T>> state;
    std::optional<T> readyValue;
    std::atomic<bool> readyTaken{false};
    std::atomic<bool> validFlag{false};
};

// A future already failed with error: an exception object (stored as a copy) or a std::exception_ptr
// (stored as the thrown object; the reader gets the exception it points to).
template <class T, class E>
Future<T> makeFailedFuture(E&& error)
{
    using Error = std::remove_cvref_t<E>;
    auto state = detail::SharedFutureState<T>::create();
    if constexpr (std::is_same_v<Error, std::exception_ptr>) {
        if (!error) {
            throw std::invalid_argument("Exception pointer is empty.");
        }
        state->setException(std::make_exception_ptr(Error(error)));
    } else {
        state->setException(std::make_exception_ptr(Error(std::forward<E>(error))));
    }
    return state->futureOnState();
}

// A future already resolved with value (moved in).
template <class T>
Future<std::remove_cvref_t<T>> makeReadyFuture(T&& value)
{
    using Value = std::remove_cvref_t<T>;
    return Future<Value>(typename Future<Value>::Resolved{}, Value(std::forward<T>(value)));
}

} // namespace connector
