#pragma once
// JSON traffic that the connector passes on without reading it: a text and a stream of bytes, whose
// publisher the message shares with whoever built it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/json/OpaqueServiceProvider.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"

#include <memory>
#include <string>

namespace connector::json {

class VN_EXPORT OpaqueMessage : public connector::MessageAPI<OpaqueMessage, OpaqueServiceProvider> {
public:
    OpaqueMessage(const std::string& text,
                  std::shared_ptr<connector::reactive_streams::PublisherAPI<connector::common::DataBuffer>> data);
    ~OpaqueMessage() override;

    std::string text;
    std::shared_ptr<connector::reactive_streams::PublisherAPI<connector::common::DataBuffer>> data;
};

} // namespace connector::json
