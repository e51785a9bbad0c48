#include "platform/connector/http/HttpLayer.hpp"

namespace connector::http {

PatternList HttpPathFilterServiceProvider::defaultWhiteList()
{
    // Plain path characters only, and no step up out of a folder.
    PatternList patterns;
    patterns.emplace_back(R"(^(?!.*(^|/)\.\.(/|$))[-A-Za-z0-9_.~/%+]*$)");
    return patterns;
}

HeaderRules HttpResponseHeaderServiceProvider::defaultHeaderRules()
{
    HeaderRules rules;
    rules.emplace_back(boost::regex(".*"), std::unordered_multimap<std::string, std::string>{
                                               {"x-content-type-options", "nosniff"},
                                               {"cache-control", "no-store"},
                                           });
    return rules;
}

HttpRouterImpl::HttpRouterImpl(RouteTable routes) : StandIn(std::move(routes))
{
    for (const auto& route : input<0>()) {
        addRoute(route.first, route.second);
    }
}

PatternList HttpLocalHostFilterServiceProvider::defaultWhiteList()
{
    PatternList patterns;
    patterns.emplace_back(R"(^localhost(:[0-9]+)?$)", boost::regex::icase);
    patterns.emplace_back(R"(^127\.0\.0\.1(:[0-9]+)?$)");
    patterns.emplace_back(R"(^\[::1\](:[0-9]+)?$)");
    return patterns;
}

} // namespace connector::http
