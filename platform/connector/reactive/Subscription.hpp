#pragma once
// A subscriber's hold on its stream: asks the publisher for more items, or ends the stream.

#include <cstdint>

namespace connector::reactive_streams {

class Subscription {
public:
    virtual ~Subscription() = default;

    // Asks for count more items; the largest count means no limit.
    virtual void request(std::uint64_t count) = 0;
    virtual void cancel() = 0;
};

} // namespace connector::reactive_streams
