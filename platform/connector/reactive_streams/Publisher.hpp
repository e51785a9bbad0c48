#pragma once
// Non-template root of every stream publisher; PublisherAPI<T> adds the typed operations.

namespace connector::reactive_streams {

class Publisher {
public:
    Publisher() = default;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;
    virtual ~Publisher();
};

} // namespace connector::reactive_streams
