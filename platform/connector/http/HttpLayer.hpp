#pragma once
// The classes of the connector's HTTP layer that the host builds (its router, filters, static
// content, sessions, client and management providers), each taking the constructor inputs the host
// gives it and recording them (see standin/StandIn.hpp). The registered ones are providers of the
// layer; the router binds the routes it is given, in their order.

#include "buildinfo/vn_export.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/json/JsonSerialization.hpp"
#include "connector/api/json/JsonSerializer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/administration/Administration.hpp"
#include "platform/connector/http/HttpRouter.hpp"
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

VN_STANDIN_CLASS(HttpCommandProvider, standin::Named, std::shared_ptr<Connector>,
                 std::shared_ptr<administration::Administration>, Address);
VN_STANDIN_CLASS(HttpConstantServiceProvider, standin::StandInProvider, std::uint16_t, std::string);

class VN_EXPORT HttpPathFilterServiceProvider final
    : public standin::StandIn<HttpPathFilterServiceProvider, standin::StandInProvider, PatternList, std::uint16_t,
                              std::string> {
public:
    using StandIn::StandIn;
    // The paths a request may name.
    static PatternList defaultWhiteList();
};

class VN_EXPORT HttpResponseHeaderServiceProvider final
    : public standin::StandIn<HttpResponseHeaderServiceProvider, standin::StandInProvider, HeaderRules> {
public:
    using StandIn::StandIn;
    // Headers added to the answers whose path matches each pattern.
    static HeaderRules defaultHeaderRules();
};

class VN_EXPORT HttpRouterImpl final : public standin::StandIn<HttpRouterImpl, HttpRouter, RouteTable> {
public:
    // Binds the routes in the order of the table.
    explicit HttpRouterImpl(RouteTable routes);
};

VN_STANDIN_CLASS(HttpRouterServiceProvider, standin::StandInProvider, std::shared_ptr<HttpRouter>);
VN_STANDIN_CLASS(HttpManagerJsonSerialization, json::JsonSerialization, std::shared_ptr<json::JsonSerializer>);
VN_STANDIN_CLASS(HttpManagerServiceProviderImpl, standin::StandInProvider, std::shared_ptr<Connector>);
VN_STANDIN_CLASS(HttpSessionManagerImpl, HttpSessionManager);
VN_STANDIN_CLASS(HttpSessionServiceProvider, standin::StandInProvider, std::shared_ptr<HttpSessionManager>);
VN_STANDIN_CLASS(DravexToolboxStaticContentServiceProvider, standin::StandInProvider);
VN_STANDIN_CLASS(PocoHttpClientServiceProvider, standin::StandInProvider);

class VN_EXPORT HttpLocalHostFilterServiceProvider final
    : public standin::StandIn<HttpLocalHostFilterServiceProvider, standin::StandInProvider,
                              std::shared_ptr<configuration::Configuration>, PatternList, std::uint16_t, std::string> {
public:
    using StandIn::StandIn;
    // The host names (with any port) of requests that come from this machine.
    static PatternList defaultWhiteList();
};

VN_STANDIN_CLASS(StaticContentServiceImpl, standin::Named, std::shared_ptr<configuration::Configuration>, FolderTable,
                 FlagTable, bool);
VN_STANDIN_CLASS(StaticContentServiceProvider, standin::StandInProvider, std::shared_ptr<StaticContentServiceImpl>);
VN_STANDIN_CLASS(StaticContentManagerServiceProviderImpl, standin::StandInProvider,
                 std::shared_ptr<StaticContentServiceImpl>);
VN_STANDIN_CLASS(StaticContentManagerJsonSerialization, json::JsonSerialization, std::shared_ptr<json::JsonSerializer>);

} // namespace connector::http
