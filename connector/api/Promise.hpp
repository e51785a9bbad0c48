#pragma once
// The producer's side of a future: hands out the one future of its state and resolves it once. A
// promise that goes away unresolved fails its future, so a reader never waits for nothing.

#include "connector/api/Future.hpp"

#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace connector {

template <class T>
class Promise {
public:
    Promise() : state(detail::SharedFutureState<T>::create()), validFlag(true) {}

    Promise(Promise&& other) noexcept : state(std::move(other.state)), validFlag(other.validFlag.exchange(false)) {}

    Promise& operator=(Promise&& other) noexcept
    {
        if (this != &other) {
            release();
            state = std::move(other.state);
            validFlag.store(other.validFlag.exchange(false));
        }
        return *this;
    }

    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;

    // A failure here ends the program: a destructor does not throw.
    ~Promise() { release(); }

    Future<T> getFuture()
    {
        requireValid();
        return state->retrieveFuture();
    }

    void setValue(T&& value)
    {
        requireValid();
        state->setValue(std::move(value));
    }

    void setException(std::exception_ptr&& error)
    {
        requireValid();
        state->setException(error);
    }

private:
    void requireValid() const
    {
        if (!validFlag.load()) {
            throw std::runtime_error("Promise state isn't valid!");
        }
    }

    void release() noexcept
    {
        if (validFlag.exchange(false)) {
            state->breakPromise();
        }
    }

    std::shared_ptr<detail::SharedFutureState<T>> state;
    std::atomic<bool> validFlag{false};
};

} // namespace connector
