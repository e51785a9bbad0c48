#include "platform/connector/http/HttpRouter.hpp"

namespace connector::http {

HttpRouter::HttpRouter() = default;

HttpRouter::~HttpRouter() = default;

void HttpRouter::addRoute(const std::string& path, const Address& address)
{
    std::lock_guard<std::mutex> lock(mutex);
    table[path] = address;
}

void HttpRouter::removeRoute(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    table.erase(path);
}

std::optional<Address> HttpRouter::route(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = table.find(path);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::map<std::string, Address> HttpRouter::routes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return table;
}

} // namespace connector::http
