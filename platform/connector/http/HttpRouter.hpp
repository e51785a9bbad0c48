#pragma once
// The HTTP router: binds route paths to the address chains that serve them. Paths are literal texts;
// a request path is served by the route bound to exactly that path. Adding a bound path again
// rebinds it; removing an unbound path does nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Address.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <string>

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

    // The chain bound to path, if any.
    std::optional<Address> route(const std::string& path) const;
    // Every binding, by path.
    std::map<std::string, Address> routes() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, Address> table;
};

} // namespace connector::http
