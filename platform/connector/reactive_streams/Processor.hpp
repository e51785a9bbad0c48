#pragma once
// Non-template root of every stream processor (a subscriber and a publisher in one object);
// ProcessorAPI<In, Out> adds the typed operations.

namespace connector::reactive_streams {

class Processor {
public:
    Processor() = default;
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;
    virtual ~Processor();
};

} // namespace connector::reactive_streams
