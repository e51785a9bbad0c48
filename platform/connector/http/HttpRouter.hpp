#pragma once
// The HTTP router: binds route paths to the address chains that serve them. Adding a bound path
// again rebinds it; removing an unbound path does nothing.
//
// A request path (what comes before any "?") is served by the longest route that equals it or is a
// prefix of it ending where the path has a "/" (or ending in "/" itself): "/dravex/toolbox" serves
// "/dravex/toolbox/x" but not "/dravex/toolboxx". The empty route serves what no other route does.
// Routes may change while requests are being matched.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Address.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace connector::http {

class VN_EXPORT HttpRouter {
public:
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.http.HttpRouter/1.0";

    HttpRouter();
    HttpRouter(const HttpRouter&) = delete;
    HttpRouter& operator=(const HttpRouter&) = delete;
    virtual ~HttpRouter();

    virtual void addRoute(const std::string& path, const Address& address);
    virtual void removeRoute(const std::string& path);

    // The chain bound to exactly path, if any.
    std::optional<Address> route(const std::string& path) const;
    // The route that serves a request for target, with its chain; nothing when no route does.
    std::optional<std::pair<std::string, Address>> match(const std::string& target) const;
    // Every binding, by path.
    std::map<std::string, Address> routes() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, Address> table;
};

} // namespace connector::http
