#pragma once
// A canceller that owns what it cancels (a subscriber with a cancel operation): cancelling it, or
// letting its last holder go, cancels the subscriber.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <memory>
#include <utility>

namespace connector::reactive_streams {

template <class P>
class TypedCanceller;

template <class X>
class VN_EXPORT TypedCanceller<std::shared_ptr<X>> final : public Canceller {
public:
    explicit TypedCanceller(std::shared_ptr<X> owned) : target(std::move(owned)) {}

    ~TypedCanceller() override
    {
        try {
            cancel();
        } catch (...) {
            // Nothing to report to while the canceller goes.
        }
    }

    void cancel() override
    {
        if (target) {
            target->cancel();
        }
    }

private:
    std::shared_ptr<X> target;
};

template <class X>
std::shared_ptr<TypedCanceller<std::shared_ptr<X>>> makeCanceller(std::shared_ptr<X> subscriber)
{
    return std::make_shared<TypedCanceller<std::shared_ptr<X>>>(std::move(subscriber));
}

} // namespace connector::reactive_streams
