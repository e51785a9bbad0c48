#pragma once
// The state shared by a producer and the future of its answer. One mutex guards every field; the
// condition variable wakes the one reader. A continuation is detached under the lock and always
// runs without it, so a continuation may itself wait on, resolve or chain other futures.

#include "connector/api/detail/Continuation.hpp"

#include <sched.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace connector::detail {

template <class T>
class SharedFutureState : public std::enable_shared_from_this<SharedFutureState<T>> {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    enum Status : std::int32_t { Pending = 0, HasValue = 1, HasException = 2, Cancelled = 3 };

    // A state lives in shared pointers only: futures on it are made from its weak self-reference.
    static std::shared_ptr<SharedFutureState> create() { return std::make_shared<SharedFutureState>(CreationKey{}); }

    explicit SharedFutureState(CreationKey) {}
    SharedFutureState(const SharedFutureState&) = delete;
    SharedFutureState& operator=(const SharedFutureState&) = delete;

    // No lock: a state goes with its last owner, and a weak reference no longer reaches it by then.
    ~SharedFutureState()
    {
        resultCell.reset();
        // The continuation may own producers whose destruction resolves other states.
        continuation.reset();
    }

    // Waits until the state is resolved and takes the result; one reader per state.
    T getResult()
    {
        std::unique_lock<std::mutex> lock(stateMutex);
        if (resultRetrieved || continuation) {
            throw std::runtime_error("Future already returned it's value or has an associated continuation.");
        }
        resultRetrieved = true;
        if (futureStatus == Pending) {
            readerWaiting = true;
            readyCondition.wait(lock, [this] { return futureStatus != Pending; });
            readerWaiting = false;
        }
        switch (futureStatus) {
        case HasException:
            rethrowStored(std::get<1>(*resultCell));
        case HasValue:
            return std::move(std::get<0>(*resultCell));
        case Cancelled:
            throw std::runtime_error("Future has been cancelled.");
        default:
            throw std::runtime_error("Invalid Future state reached.");
        }
    }

    // Attaches F and returns the future of what F will return. Runs F at once, on this thread, when the
    // state is already resolved; otherwise the thread that resolves the state runs it.
    template <class F>
    auto setContinuation(F&& function)
    {
        using Function = std::decay_t<F>;
        static_assert(std::is_invocable_v<Function&, Future<T>&&>,
                      "a continuation is called with the future of the resolved state");
        using Result = ContinuationResult<T, Function>;
        static_assert(!std::is_void_v<Result>, "a continuation must return the value of the next future");

        std::unique_lock<std::mutex> lock(stateMutex);
        if (resultRetrieved || continuation) {
            throw std::runtime_error(
                "Future already has returned it's value or has an associated continuation.");
        }
        auto next = SharedFutureState<Result>::create();
        auto attached = std::make_unique<Continuation<T, Function>>(std::forward<F>(function), next);
        Future<Result> nextFuture = next->retrieveFuture();
        continuation = std::move(attached);
        update(lock);
        return nextFuture;
    }

    // Called with stateMutex held through lock, after a resolution or an attachment; returns with the
    // lock released. Runs a due continuation on this thread and wakes the reader.
    void update(std::unique_lock<std::mutex>& lock)
    {
        if (continuation && futureStatus == Cancelled) {
            // The function never runs on a cancelled state, but the future it would have resolved
            // must not stay pending for ever.
            std::unique_ptr<ContinuationBase<T>> abandoned = std::move(continuation);
            const bool reader = readerWaiting;
            lock.unlock();
            abandoned->cancelled();
            abandoned.reset();
            wake(reader);
            return;
        }
        if (!continuation || (futureStatus != HasValue && futureStatus != HasException)) {
            const bool reader = readerWaiting;
            lock.unlock();
            wake(reader);
            return;
        }
        std::unique_ptr<ContinuationBase<T>> due = std::move(continuation);
        // The continuation reads the result through the future it is given.
        futureRetrieved = false;
        resultRetrieved = false;
        const bool reader = readerWaiting;
        lock.unlock();

        // Held to the end: the continuation may let go of every other share of this state.
        std::shared_ptr<SharedFutureState> self = this->shared_from_this();
        {
            Future<T> resolved(self);
            (*due)(std::move(resolved));
        }
        due.reset();
        wake(reader);
    }

    // The producer's future (Promise::getFuture); once per state.
    Future<T> retrieveFuture()
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (futureRetrieved) {
            throw std::runtime_error("Promise already returned a future.");
        }
        futureRetrieved = true;
        return Future<T>(this->shared_from_this());
    }

    // A future on this state that does not count as the producer's (for states resolved at creation).
    Future<T> futureOnState() { return Future<T>(this->shared_from_this()); }

    void setValue(T&& value)
    {
        std::unique_lock<std::mutex> lock(stateMutex);
        if (!acceptsResolution()) {
            return;
        }
        resultCell.emplace(std::in_place_index<0>, std::move(value));
        futureStatus = HasValue;
        update(lock);
    }

    void setException(std::exception_ptr error)
    {
        // Rethrowing an empty pointer is undefined; refuse it before the state changes.
        if (!error) {
            throw std::invalid_argument("Exception pointer is empty.");
        }
        std::unique_lock<std::mutex> lock(stateMutex);
        if (!acceptsResolution()) {
            return;
        }
        resultCell.emplace(std::in_place_index<1>, std::move(error));
        futureStatus = HasException;
        update(lock);
    }

    // A producer that goes away: a still pending state fails; the reader is woken in every case.
    void breakPromise()
    {
        std::unique_lock<std::mutex> lock(stateMutex);
        if (futureStatus == Pending) {
            resultCell.emplace(
                std::in_place_index<1>,
                std::make_exception_ptr(std::runtime_error("Promise destroyed before it provided a value.")));
            futureStatus = HasException;
        }
        update(lock);
    }

    // For cancellers outside the connector libraries: a pending state becomes Cancelled, later
    // resolutions are dropped and the reader fails. An attached continuation (now or later) never
    // runs; the future it returned fails with "Future has been cancelled." instead.
    void cancel()
    {
        std::unique_lock<std::mutex> lock(stateMutex);
        if (futureStatus != Pending) {
            return;
        }
        futureStatus = Cancelled;
        update(lock);
    }

private:
    // The result lives in the state itself: every stage answer is a future, and a cell of its own
    // would cost each of them a second allocation.
    using Cell = std::variant<T, std::exception_ptr>;

    // The processor is given up only to a reader that waits for this state: a future read once it is
    // resolved, or one that is never read, has no one to give it to, and on a busy machine each
    // yield may wait a whole time slice of other work.
    // The flag is read under the lock after the resolution: a reader that comes later finds the
    // state resolved and does not wait, so without one there is no one to notify.
    void wake(bool readerWaits)
    {
        if (readerWaits) {
            readyCondition.notify_one();
            sched_yield();
        }
    }

    // Called under the lock. False when the value is to be dropped (cancelled state).
    bool acceptsResolution() const
    {
        if (futureStatus == Cancelled) {
            return false;
        }
        if (futureStatus != Pending) {
            throw std::runtime_error("Promise already resolved.");
        }
        return true;
    }

    // A failed future made from an exception pointer stores that pointer as the thrown object: the
    // reader gets the exception it points to.
    [[noreturn]] static void rethrowStored(const std::exception_ptr& stored)
    {
        try {
            std::rethrow_exception(stored);
        } catch (const std::exception_ptr& inner) {
            std::rethrow_exception(inner);
        }
    }

    std::mutex stateMutex;
    std::condition_variable readyCondition;
    std::optional<Cell> resultCell;
    std::unique_ptr<ContinuationBase<T>> continuation;
    std::int32_t futureStatus = Pending;
    bool futureRetrieved = false;
    bool resultRetrieved = false;
    bool readerWaiting = false;
};

} // namespace connector::detail

#include "connector/api/Future.hpp"
