/*
 * Runs an HTTP server when the environment asks for one. The start path parses the port setting,
 * builds a server that listens at once, publishes its port and only then stores it in the shared
 * pointer. The mutex guards that pointer alone: an old server is moved out under the lock and shut
 * down after the lock is released, since joining its threads can take long and port() would wait
 * meanwhile.
 */
#include "platform/connector/http/HttpManagerServiceProviderImpl.hpp"

#include "platform/connector/standin/ConstructionLog.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace connector::http {

namespace {

void writePortFile(const std::string& path, std::uint16_t port)
{
    // Written aside and renamed, so that a reader never sees half a number.
    const std::string aside = path + ".part";
    {
        std::ofstream file(aside, std::ios::trunc);
        file << port << '\n';
        // Buffered output may fail only when flushed, so this check must come before the rename.
        if (!file.flush()) {
            throw std::runtime_error(std::string("Cannot write the port file ") + path + ".");
        }
    }
    if (std::rename(aside.c_str(), path.c_str()) != 0) {
        // Saved first, because remove may overwrite errno.
        const int error = errno;
        std::remove(aside.c_str());
        throw std::runtime_error("Cannot write the port file " + path + ": " + std::strerror(error));
    }
}

} // namespace

HttpManagerServiceProviderImpl::HttpManagerServiceProviderImpl(std::shared_ptr<Connector> owner) : connector(owner)
{
    const std::string className = "connector::http::HttpManagerServiceProviderImpl";
    setStandInName(className);
    standin::ConstructionLog::record({className, {standin::describe(owner)}});
}

HttpManagerServiceProviderImpl::~HttpManagerServiceProviderImpl()
{
    std::unique_ptr<HttpServer> running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = std::move(server);
    }
}

std::uint16_t HttpManagerServiceProviderImpl::parsePort(const std::string& text)
{
    // Five digits at most keep stoul in range: "65535" passes, "65536" and an empty text are
    // refused, "00080" gives 80.
    const bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoul(text) > 65535) {
        throw std::runtime_error(std::string(portSetting) + " is not a port number: " + text);
    }
    return static_cast<std::uint16_t>(std::stoul(text));
}

void HttpManagerServiceProviderImpl::start()
{
    const char* setting = std::getenv(portSetting);
    if (setting == nullptr) {
        return;
    }
    const std::uint16_t wanted = parsePort(setting);
    auto started = std::make_unique<HttpServer>(connector, wanted);
    if (const char* portFile = std::getenv(portFileSetting)) {
        // The bound port is written, so a wanted 0 appears as the number the system picked.
        writePortFile(portFile, started->port());
    }
    // Declared before the lock so that it is destroyed after the unlock.
    std::unique_ptr<HttpServer> previous;
    std::lock_guard<std::mutex> lock(mutex);
    previous = std::exchange(server, std::move(started));
}

void HttpManagerServiceProviderImpl::stop()
{
    std::unique_ptr<HttpServer> running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = std::move(server);
    }
    if (running) {
        running->stop();
    }
}

std::optional<std::uint16_t> HttpManagerServiceProviderImpl::port() const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!server) {
        return std::nullopt;
    }
    return server->port();
}

} // namespace connector::http
