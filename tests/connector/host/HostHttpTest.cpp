// The host's HTTP server setting: when it serves, where it writes its port, and a retried start on
// a fixed port.

#include "tests/connector/host/HostTestSupport.hpp"

#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

class HostHttpTest : public host_test::HostTest {
protected:
    void TearDown() override
    {
        HostTest::TearDown();
        unsetenv("CONNECTOR_HTTP_PORT");
    }

    static std::uint16_t freePort()
    {
        http_test::net::io_context ioc;
        http_test::tcp::acceptor probe(ioc, http_test::tcp::endpoint(http_test::net::ip::make_address("127.0.0.1"), 0));
        return probe.local_endpoint().port();
    }
};

TEST_F(HostHttpTest, WithoutThePortSettingNoServerRunsAndABadOneFailsTheStartClearly)
{
    unsetenv("CONNECTOR_HTTP_PORT");
    start();
    EXPECT_FALSE(connhost::services.httpManagerServiceProviderImpl->port());
    stop();

    setenv("CONNECTOR_HTTP_PORT", "80a", 1);
    try {
        start();
        FAIL() << "started with a bad port";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "CONNECTOR_HTTP_PORT is not a port number: 80a");
    }
    EXPECT_FALSE(connhost::started);
}

TEST_F(HostHttpTest, ARetriedStartOnAFixedPortTakesTheListenerOver)
{
    const std::uint16_t port = freePort();
    setenv("CONNECTOR_HTTP_PORT", std::to_string(port).c_str(), 1);
    connhost::setLoginEndpoint("http://login.invalid/");
    EXPECT_THROW(start(), std::runtime_error);
    // The failed start left its server behind; the retry's replaces it on the same port.
    const auto failed = connhost::services.connectorImpl2;
    connhost::setLoginEndpoint(connhost::defaultLoginEndpoint);
    start();
    // What the failed start registered stays with its connector (nothing is rolled back); the test
    // lets go of it, so that its objects do not hold each other for good.
    for (const auto& address : failed->serviceProviderAddresses()) {
        failed->unregisterServiceProvider(address);
    }
    ASSERT_EQ(connhost::services.httpManagerServiceProviderImpl->port(), port);
    const auto reply = http_test::ask(port, http_test::bhttp::verb::get, "/connector/messagebroker/amf");
    EXPECT_EQ(reply.status, 503u);
    stop();
    EXPECT_THROW(http_test::ask(port, http_test::bhttp::verb::get, "/"), std::exception);
}

} // namespace
