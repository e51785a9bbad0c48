#pragma once
// A handle that ends a subscription or a stream when its holder no longer wants it.

namespace connector::reactive_streams {

class Canceller {
public:
    Canceller() = default;
    Canceller(const Canceller&) = delete;
    Canceller& operator=(const Canceller&) = delete;
    virtual ~Canceller();

    virtual void cancel() = 0;
};

} // namespace connector::reactive_streams
