#pragma once
// A continuation over a function F: it calls F with the future of the resolved state and resolves the
// state of the future that attaching it returned with F's result, or with F's exception.

#include "connector/api/detail/ContinuationBase.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace connector::detail {

template <class T>
class SharedFutureState;

// What a continuation over F yields: the value type of the future that attaching it returns.
template <class T, class F>
using ContinuationResult = std::remove_cvref_t<std::invoke_result_t<F&, Future<T>&&>>;

template <class T, class F>
class Continuation final : public ContinuationBase<T> {
public:
    using Result = ContinuationResult<T, F>;

    Continuation(F function, std::shared_ptr<SharedFutureState<Result>> next)
        : function_(std::move(function)), next_(std::move(next))
    {
    }

    void operator()(Future<T>&& resolved) override
    {
        std::optional<Result> result;
        try {
            result.emplace(std::invoke(function_, std::move(resolved)));
        } catch (...) {
            next_->setException(std::current_exception());
            return;
        }
        next_->setValue(std::move(*result));
    }

    void cancelled() override
    {
        next_->setException(std::make_exception_ptr(std::runtime_error("Future has been cancelled.")));
    }

private:
    F function_;
    std::shared_ptr<SharedFutureState<Result>> next_;
};

} // namespace connector::detail
