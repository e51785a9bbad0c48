#pragma once
// An HTTP answer travelling back through the stages of a route: status code, headers and a body that
// leaves as a stream of byte chunks (empty for an answer without a body). Stages may replace the body
// publisher, for example with a rewritten body.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace connector::http {

class VN_EXPORT HttpResponse : public Message {
public:
    using FieldMap = std::unordered_multimap<std::string, std::string>;
    using BodyPublisher = std::shared_ptr<reactive_streams::PublisherAPI<common::DataBuffer>>;

    explicit HttpResponse(std::uint16_t status = 200, BodyPublisher body = nullptr, FieldMap headers = {});
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;
    ~HttpResponse() override;

    std::uint16_t getStatusCode() const noexcept { return status; }
    void setStatusCode(std::uint16_t code) noexcept { status = code; }

    const FieldMap& getHeaders() const noexcept { return headers; }
    FieldMap& getHeaders() noexcept { return headers; }

    const BodyPublisher& getBodyPublisher() const noexcept { return body; }
    void setBodyPublisher(BodyPublisher publisher) { body = std::move(publisher); }

private:
    std::uint16_t status;
    BodyPublisher body;
    FieldMap headers;
};

} // namespace connector::http
