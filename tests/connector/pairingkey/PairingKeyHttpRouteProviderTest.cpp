/*
 * Checks that a route provider enters two addresses in a shared router when it is built and takes
 * them out when it is destroyed, and that it refuses to be built without a router.
 */
#include "connector/pairingkey/PairingKeyHttpRouteProvider.hpp"

#include "platform/connector/Address.hpp"
#include "platform/connector/http/HttpRouter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using connector::Address;
using connector::http::HttpRouter;
using connector::pairing_key::PairingKeyHttpRouteProvider;

TEST(PairingKeyHttpRouteProvider, OwnsBothRoutesForItsLifetime)
{
    auto router = std::make_shared<HttpRouter>();
    const Address json("connector/http/session", "connector/v1/pairingKey", "connector/v1/container");
    const Address async("connector/http/session", "connector/v1/pairingKey/bayeux", "connector/bayeux/service");
    {
        // The inner scope ends the provider's life before the routes are looked at again; the
        // router lives on through the test's own pointer.
        PairingKeyHttpRouteProvider routes(router, json, async);
        EXPECT_EQ(router->route("/messageservice/json/pairingkey"), std::optional<Address>(json));
        EXPECT_EQ(router->route("/messageservice/async/pairingkey"), std::optional<Address>(async));
        EXPECT_EQ(router->routes().size(), 2u);
    }
    EXPECT_TRUE(router->routes().empty());
    EXPECT_THROW(PairingKeyHttpRouteProvider(nullptr, json, async), std::invalid_argument);
}

} // namespace
