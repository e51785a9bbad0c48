#pragma once
// Root of every connector request, response and notification. Messages are dispatched by their
// dynamic type, so the class lives in this shared library with its type information.

namespace connector {

class Message {
public:
    Message() = default;
    Message(const Message&) = default;
    Message(Message&&) = default;
    Message& operator=(const Message&) = default;
    Message& operator=(Message&&) = default;
    virtual ~Message();
};

} // namespace connector
