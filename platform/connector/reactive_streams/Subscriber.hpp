#pragma once
// Non-template root of every stream subscriber; SubscriberAPI<T> adds the typed operations.

namespace connector::reactive_streams {

class Subscriber {
public:
    Subscriber() = default;
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;
    virtual ~Subscriber();
};

} // namespace connector::reactive_streams
