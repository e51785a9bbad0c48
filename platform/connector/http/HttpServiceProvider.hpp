#pragma once
// Base of the providers that serve HTTP requests (filters, route targets, pairing stages). A request
// reaches handle through the generic entry; the answer is a future of the next message (an
// HttpResponse, a WebSocket for an accepted upgrade, or whatever a later stage gives back).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/http/HttpRequest.hpp"

#include <memory>

namespace connector::http {

class VN_EXPORT HttpServiceProvider : public ServiceProviderAPI<HttpServiceProvider> {
public:
    HttpServiceProvider();
    ~HttpServiceProvider() override;

    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::http
