#include "connector/pairingkey/PairingKeyHttpRouteProvider.hpp"

#include <stdexcept>
#include <utility>

namespace connector::pairing_key {

PairingKeyHttpRouteProvider::PairingKeyHttpRouteProvider(std::shared_ptr<http::HttpRouter> httpRouter, Address json,
                                                         Address async)
    : router(std::move(httpRouter)), jsonAddress(json), asyncAddress(async)
{
    if (!router) {
        throw std::invalid_argument("The pairing-key routes need an HTTP router.");
    }
    router->addRoute(jsonRoute, json);
    router->addRoute(asyncRoute, async);
}

PairingKeyHttpRouteProvider::~PairingKeyHttpRouteProvider()
{
    router->removeRoute(jsonRoute);
    router->removeRoute(asyncRoute);
}

} // namespace connector::pairing_key
