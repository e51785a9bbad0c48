#pragma once
// The classes of the connector's HTTP layer that the host builds (its router, filters, static
// content, sessions, client and management providers), each taking the constructor inputs the host
// gives it and recording them (see standin/StandIn.hpp).
//
// The stages that requests pass through work: the router provider sends a request along the chain of
// the route that serves its path; the local-host filter admits only requests from this machine that
// name it as their host; the path filter admits only plain paths; the constant provider answers with
// its status and text; the response-header stage adds its headers to the answers; the session stage
// passes requests on. The other providers answer 501, naming themselves.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/json/JsonSerialization.hpp"
#include "connector/api/json/JsonSerializer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/administration/Administration.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpRouter.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/http/HttpSessionManager.hpp"
#include "platform/connector/standin/StandIn.hpp"

#include <boost/regex.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace connector::http {

using RouteTable = std::vector<std::pair<std::string, Address>>;
using PatternList = std::vector<boost::basic_regex<char>>;
using HeaderRules = std::vector<std::pair<boost::basic_regex<char>, std::unordered_multimap<std::string, std::string>>>;
// URL prefix to folder, longest (by descending byte order) first.
using FolderTable = std::map<std::string, std::u16string, std::greater<std::string>>;
using FlagTable = std::map<std::string, bool, std::greater<std::string>>;

// The context attributes the HTTP layer gives each request: the peer's address (its text, such as
// "127.0.0.1"), the request's Host header and the port the request came in on (a std::uint16_t, the
// server's own: the port of its origin).
inline constexpr const char* peerAttribute = "connector.http.peer";
inline constexpr const char* hostAttribute = "connector.http.host";
inline constexpr const char* portAttribute = "connector.http.port";

// A stage that passes every request on along the chain it came through.
class VN_EXPORT PassOnServiceProvider : public HttpServiceProvider, public standin::Named {
public:
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

VN_STANDIN_CLASS(HttpCommandProvider, standin::Named, std::shared_ptr<Connector>,
                 std::shared_ptr<administration::Administration>, Address);

class VN_EXPORT HttpConstantServiceProvider final
    : public standin::StandIn<HttpConstantServiceProvider, HttpServiceProvider, std::uint16_t, std::string> {
public:
    using StandIn::StandIn;
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

class VN_EXPORT HttpPathFilterServiceProvider final
    : public standin::StandIn<HttpPathFilterServiceProvider, HttpServiceProvider, PatternList, std::uint16_t,
                              std::string> {
public:
    using StandIn::StandIn;
    // Plain path characters only, and no step up out of a folder.
    static PatternList defaultWhiteList();
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

class VN_EXPORT HttpResponseHeaderServiceProvider final
    : public standin::StandIn<HttpResponseHeaderServiceProvider, HttpServiceProvider, HeaderRules> {
public:
    using StandIn::StandIn;
    // Headers added to the answers whose request path matches each pattern (a header the answer has
    // already keeps its value).
    static HeaderRules defaultHeaderRules();
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

class VN_EXPORT HttpRouterImpl final : public standin::StandIn<HttpRouterImpl, HttpRouter, RouteTable> {
public:
    // Binds the routes in the order of the table.
    explicit HttpRouterImpl(RouteTable routes);
};

class VN_EXPORT HttpRouterServiceProvider final
    : public standin::StandIn<HttpRouterServiceProvider, HttpServiceProvider, std::shared_ptr<HttpRouter>> {
public:
    using StandIn::StandIn;
    // Sends the request along the chain of the route that serves it; 404 "Not Found." when none does.
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

VN_STANDIN_CLASS(HttpManagerJsonSerialization, json::JsonSerialization, std::shared_ptr<json::JsonSerializer>);
VN_STANDIN_CLASS(HttpSessionManagerImpl, HttpSessionManager);
VN_STANDIN_CLASS(HttpSessionServiceProvider, PassOnServiceProvider, std::shared_ptr<HttpSessionManager>);
VN_STANDIN_CLASS(DravexToolboxStaticContentServiceProvider, standin::StandInProvider);
VN_STANDIN_CLASS(PocoHttpClientServiceProvider, standin::StandInProvider);

class VN_EXPORT HttpLocalHostFilterServiceProvider final
    : public standin::StandIn<HttpLocalHostFilterServiceProvider, HttpServiceProvider,
                              std::shared_ptr<configuration::Configuration>, PatternList, std::uint16_t, std::string> {
public:
    using StandIn::StandIn;
    // The host names (with any port) of requests that come from this machine.
    static PatternList defaultWhiteList();
    // Passes on a request whose peer is a loopback address and whose Host header matches the white
    // list; answers any other with the filter's status and text.
    Future<std::unique_ptr<Message>> handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;
};

VN_STANDIN_CLASS(StaticContentServiceImpl, standin::Named, std::shared_ptr<configuration::Configuration>, FolderTable,
                 FlagTable, bool);
VN_STANDIN_CLASS(StaticContentServiceProvider, standin::StandInProvider, std::shared_ptr<StaticContentServiceImpl>);
VN_STANDIN_CLASS(StaticContentManagerServiceProviderImpl, standin::StandInProvider,
                 std::shared_ptr<StaticContentServiceImpl>);
VN_STANDIN_CLASS(StaticContentManagerJsonSerialization, json::JsonSerialization, std::shared_ptr<json::JsonSerializer>);

} // namespace connector::http
