/*
 * Keeps a path-to-address table behind one mutex. Lookups return copies, so results stay valid
 * when another thread changes the routes.
 */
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

std::optional<std::pair<std::string, Address>> HttpRouter::match(const std::string& target) const
{
    // Without a "?" find gives npos, and substr keeps the whole target.
    const std::string path = target.substr(0, target.find('?'));
    std::lock_guard<std::mutex> lock(mutex);
    const std::pair<const std::string, Address>* best = nullptr;
    for (const auto& entry : table) {
        const std::string& route = entry.first;
        // The empty test comes first because back() needs a character, and the strict size test
        // keeps path[route.size()] inside the path. For route "/a" and path "/a/x", index 2 is
        // "/", so it serves; "/ab" has "b" there.
        const bool serves = route.empty() || path == route ||
                            (path.size() > route.size() && path.compare(0, route.size(), route) == 0 &&
                             (route.back() == '/' || path[route.size()] == '/'));
        // No ties arise: two serving routes of equal length would be the same prefix.
        if (serves && (best == nullptr || route.size() > best->first.size())) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return *best;
}

std::map<std::string, Address> HttpRouter::routes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return table;
}

} // namespace connector::http
