#include "platform/connector/http/WebSocket.hpp"

#include <utility>

namespace connector::http {

WebSocket::WebSocket(FramePublisher toClient, FrameSubscriber fromClient)
    : framePublisher(std::move(toClient)), frameSubscriber(std::move(fromClient))
{
}

WebSocket::~WebSocket() = default;

} // namespace connector::http
