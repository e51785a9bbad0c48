#pragma once
// The Bayeux stages that the host builds. The web-socket stage passes an upgrade on to the service
// stage, which answers it with a web socket that sends each frame of the client back as it came,
// taking the next one only as the side towards the client asks for one.
// The HTTP and long-poll stages answer 501, naming themselves.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/bayeux/BayeuxServer.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/standin/StandIn.hpp"

#include <memory>

namespace connector::bayeux {

VN_STANDIN_CLASS(BayeuxServerImpl, BayeuxServer);
VN_STANDIN_CLASS(BayeuxHttpServiceProvider, standin::StandInProvider, Address, Address, Address);
VN_STANDIN_CLASS(BayeuxLongPollServiceProvider, standin::StandInProvider);
VN_STANDIN_CLASS(BayeuxWebSocketServiceProvider, http::PassOnServiceProvider);

class VN_EXPORT BayeuxServiceProviderImpl final
    : public standin::StandIn<BayeuxServiceProviderImpl, http::HttpServiceProvider, std::shared_ptr<BayeuxServer>> {
public:
    using StandIn::StandIn;
    // An upgrade gets an echoing web socket; any other request 501.
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<http::HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

} // namespace connector::bayeux
