#include "connector/api/json/OpaqueMessage.hpp"

#include <utility>

namespace connector::json {

OpaqueMessage::OpaqueMessage(
    const std::string& text,
    std::shared_ptr<connector::reactive_streams::PublisherAPI<connector::common::DataBuffer>> data)
    : text(text), data(std::move(data))
{
}

OpaqueMessage::~OpaqueMessage() = default;

} // namespace connector::json
