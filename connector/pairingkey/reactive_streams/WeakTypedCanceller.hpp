#pragma once
// A canceller that cancels a processor only while the processor still lives (when cancelled and when
// it goes itself); a processor that is gone is left alone. expired tells whether it is gone.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <memory>
#include <utility>

namespace connector::reactive_streams {

template <class P>
class VN_EXPORT WeakTypedCanceller final : public Canceller {
public:
    explicit WeakTypedCanceller(std::weak_ptr<P> watched) : target(std::move(watched)) {}

    ~WeakTypedCanceller() override
    {
        try {
            cancel();
        } catch (...) {
            // Nothing to report to while the canceller goes.
        }
    }

    void cancel() override
    {
        if (auto live = target.lock()) {
            live->cancel();
        }
    }

    bool expired() const noexcept { return target.expired(); }

private:
    std::weak_ptr<P> target;
};

template <class P>
std::shared_ptr<WeakTypedCanceller<P>> makeWeakCanceller(std::weak_ptr<P> processor)
{
    return std::make_shared<WeakTypedCanceller<P>>(std::move(processor));
}

template <class P>
std::shared_ptr<WeakTypedCanceller<P>> makeWeakCanceller(const std::shared_ptr<P>& processor)
{
    return makeWeakCanceller(std::weak_ptr<P>(processor));
}

} // namespace connector::reactive_streams
