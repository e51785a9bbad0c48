#pragma once
// The link between one publisher and one subscriber, handed to the subscriber in onSubscription. The
// subscriber asks for items with request (the counts add up; the largest count means no limit) and
// ends the link with cancel, after which the publisher delivers nothing more to it.

#include <cstdint>
#include <limits>

namespace connector::reactive_streams {

class Subscription {
public:
    static constexpr std::uint64_t unbounded = std::numeric_limits<std::uint64_t>::max();

    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    virtual ~Subscription();

    virtual void request(std::uint64_t count) = 0;
    virtual void cancel() = 0;
};

} // namespace connector::reactive_streams
