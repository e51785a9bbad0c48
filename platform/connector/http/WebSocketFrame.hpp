#pragma once
// One web-socket frame as the HTTP layer passes it between the connection and the services: its
// payload and its opcode (the frame kind, 1 text, 2 binary), which stages pass on unchanged.

#include "platform/connector/common/DataBuffer.hpp"

#include <cstdint>
#include <utility>

namespace connector::http {

struct WebSocketFrame {
    static constexpr std::uint8_t textFrame = 1;
    static constexpr std::uint8_t binaryFrame = 2;

    WebSocketFrame() = default;
    WebSocketFrame(common::DataBuffer&& data, std::uint8_t kind) : payload(std::move(data)), opcode(kind) {}

    common::DataBuffer payload;
    std::uint8_t opcode = textFrame;
};

} // namespace connector::http
