#include "connector/host/HostSettings.hpp"

#include "connector/host/HostState.hpp"

#include <iostream>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace connhost {

const char* const defaultRemoteFileServiceEndpoint = "https://cfs.invalid/";
const char* const defaultLoginEndpoint = "https://login.invalid/";

namespace {

struct Settings {
    std::mutex mutex;
    std::string remoteFiles = defaultRemoteFileServiceEndpoint;
    std::string login = defaultLoginEndpoint;
    bool insecureLogin = false;
};

Settings& settings()
{
    static Settings instance;
    return instance;
}

bool hasScheme(const std::string& url, const char* scheme)
{
    const std::string prefix = std::string(scheme) + "://";
    if (url.size() <= prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string remoteFileServiceEndpoint()
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().remoteFiles;
}

void setRemoteFileServiceEndpoint(std::string endpoint)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().remoteFiles = std::move(endpoint);
}

std::string loginEndpoint()
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().login;
}

void setLoginEndpoint(std::string endpoint)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().login = std::move(endpoint);
}

bool insecureLoginEndpointAllowed()
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().insecureLogin;
}

void setInsecureLoginEndpointAllowed(bool allowed)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().insecureLogin = allowed;
}

std::string checkedLoginEndpoint()
{
    const std::string endpoint = loginEndpoint();
    if (hasScheme(endpoint, "https")) {
        return endpoint;
    }
    if (hasScheme(endpoint, "http") && insecureLoginEndpointAllowed()) {
        // The URL itself stays out of both: it may carry credentials.
        std::cerr << "Warning: the login endpoint is a plain http URL; sign-in traffic is not encrypted." << std::endl;
        log("Warning: the login endpoint is a plain http URL");
        return endpoint;
    }
    throw std::runtime_error("The login endpoint must be an https URL.");
}

} // namespace connhost
