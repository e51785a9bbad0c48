#include "platform/connector/http/HttpLayer.hpp"

#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"

#include <boost/any.hpp>
#include <boost/asio/ip/address.hpp>

#include <exception>
#include <stdexcept>

namespace connector::http {

namespace {

using Answer = Future<std::unique_ptr<Message>>;

Answer passOn(std::unique_ptr<HttpRequest>&& request, Address&& address, const std::shared_ptr<Context>& context)
{
    if (!context) {
        return makeFailedFuture<std::unique_ptr<Message>>(std::runtime_error("No context to pass the request on."));
    }
    return context->handle(std::move(request), std::move(address));
}

std::string pathOf(const HttpRequest& request)
{
    const std::string& target = request.getPath();
    return target.substr(0, target.find('?'));
}

bool matchesAny(const PatternList& patterns, const std::string& text)
{
    for (const auto& pattern : patterns) {
        if (boost::regex_match(text, pattern)) {
            return true;
        }
    }
    return false;
}

bool fromLoopback(const Context& context)
{
    const boost::any peer = context.attribute(peerAttribute);
    const std::string* text = boost::any_cast<std::string>(&peer);
    if (text == nullptr) {
        return false;
    }
    boost::system::error_code error;
    const boost::asio::ip::address address = boost::asio::ip::make_address(*text, error);
    if (error) {
        return false;
    }
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return address.to_v6().to_v4().is_loopback();
    }
    return address.is_loopback();
}

} // namespace

Answer PassOnServiceProvider::handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                     std::shared_ptr<Context>&& context)
{
    return passOn(std::move(request), std::move(address), context);
}

Answer HttpConstantServiceProvider::handle(std::unique_ptr<HttpRequest>&&, Address&&, std::shared_ptr<Context>&&)
{
    return makeReadyHttpResponse(input<0>(), input<1>());
}

PatternList HttpPathFilterServiceProvider::defaultWhiteList()
{
    PatternList patterns;
    patterns.emplace_back(R"(^(?!.*(^|/)\.\.(/|$))[-A-Za-z0-9_.~/%+]*$)");
    return patterns;
}

Answer HttpPathFilterServiceProvider::handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                             std::shared_ptr<Context>&& context)
{
    if (!matchesAny(input<0>(), pathOf(*request))) {
        return makeReadyHttpResponse(input<1>(), input<2>());
    }
    return passOn(std::move(request), std::move(address), context);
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

Answer HttpResponseHeaderServiceProvider::handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                                 std::shared_ptr<Context>&& context)
{
    std::unordered_multimap<std::string, std::string> added;
    const std::string path = pathOf(*request);
    for (const auto& rule : input<0>()) {
        if (boost::regex_search(path, rule.first)) {
            added.insert(rule.second.begin(), rule.second.end());
        }
    }
    return passOn(std::move(request), std::move(address), context).attachContinuation([added](Answer&& resolved) {
        std::unique_ptr<Message> answer = resolved.get();
        if (auto* response = dynamic_cast<HttpResponse*>(answer.get())) {
            auto& headers = response->getHeaders();
            for (const auto& header : added) {
                if (headers.count(header.first) == 0) {
                    headers.insert(header);
                }
            }
        }
        return answer;
    });
}

HttpRouterImpl::HttpRouterImpl(RouteTable routes) : StandIn(std::move(routes))
{
    for (const auto& route : input<0>()) {
        addRoute(route.first, route.second);
    }
}

Answer HttpRouterServiceProvider::handle(std::unique_ptr<HttpRequest>&& request, Address&&,
                                         std::shared_ptr<Context>&& context)
{
    const auto& router = input<0>();
    auto route = router ? router->match(request->getPath()) : std::nullopt;
    if (!route) {
        return makeReadyHttpResponse(404, "Not Found.");
    }
    return passOn(std::move(request), std::move(route->second), context);
}

PatternList HttpLocalHostFilterServiceProvider::defaultWhiteList()
{
    PatternList patterns;
    patterns.emplace_back(R"(^localhost(:[0-9]{1,5})?$)", boost::regex::icase);
    patterns.emplace_back(R"(^127\.0\.0\.1(:[0-9]{1,5})?$)");
    patterns.emplace_back(R"(^\[::1\](:[0-9]{1,5})?$)");
    return patterns;
}

Answer HttpLocalHostFilterServiceProvider::handle(std::unique_ptr<HttpRequest>&& request, Address&& address,
                                                  std::shared_ptr<Context>&& context)
{
    const auto& headers = request->getHeaders();
    const auto host = headers.find("host");
    const bool local =
        context && fromLoopback(*context) && headers.count("host") == 1 && matchesAny(input<1>(), host->second);
    if (!local) {
        return makeReadyHttpResponse(input<2>(), input<3>());
    }
    return passOn(std::move(request), std::move(address), context);
}

} // namespace connector::http
