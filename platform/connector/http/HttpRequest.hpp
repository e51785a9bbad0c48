#pragma once
// An HTTP request as the HTTP layer hands it to the stages of a route: already parsed into its method
// text (the layer writes the methods it knows in lower case: "get", "post", ...; any other token in
// upper case, so that "post", which is not POST, never reads as "post"), path, headers and cookies
// (header names in lower case), and a body that arrives as a stream of byte chunks. A stage may
// replace the body publisher, for example with a rewritten body.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace connector::http {

class VN_EXPORT HttpServiceProvider;

class VN_EXPORT HttpRequest : public MessageAPI<HttpRequest, HttpServiceProvider> {
public:
    using FieldMap = std::unordered_multimap<std::string, std::string>;
    using BodyPublisher = std::shared_ptr<reactive_streams::PublisherAPI<common::DataBuffer>>;

    HttpRequest(std::string method, std::string path, FieldMap headers = {}, FieldMap cookies = {},
                BodyPublisher body = nullptr);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() override;

    const std::string& getMethod() const noexcept { return method; }
    const std::string& getPath() const noexcept { return path; }
    const FieldMap& getHeaders() const noexcept { return headers; }
    const FieldMap& getCookies() const noexcept { return cookies; }

    // Empty for a request without a body.
    const BodyPublisher& getBodyPublisher() const noexcept { return body; }
    void setBodyPublisher(BodyPublisher publisher) { body = std::move(publisher); }

private:
    std::string method;
    std::string path;
    FieldMap headers;
    FieldMap cookies;
    BodyPublisher body;
};

} // namespace connector::http
