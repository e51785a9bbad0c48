#pragma once
// The callable that a future state runs once it is resolved. The state owns it; it is detached under
// the state's lock and called without it.

namespace connector {

template <class T>
class Future;

namespace detail {

template <class T>
class ContinuationBase {
public:
    ContinuationBase() = default;
    ContinuationBase(const ContinuationBase&) = delete;
    ContinuationBase& operator=(const ContinuationBase&) = delete;
    virtual ~ContinuationBase() = default;

    // Called with a valid future on the resolved state.
    virtual void operator()(Future<T>&& resolved) = 0;

    // Called instead when the state was cancelled: the function is not run, and the future that
    // attaching the continuation returned fails, so that its reader is not left waiting.
    virtual void cancelled() = 0;
};

} // namespace detail
} // namespace connector
