#include "platform/connector/http/PocoHttpsServer.hpp"

#include <atomic>

namespace connector::http {

namespace {

std::atomic<std::size_t> count{0};

} // namespace

void PocoHttpsServer::initializeConnectorSSL()
{
    ++count;
}

std::size_t PocoHttpsServer::initializations()
{
    return count.load();
}

} // namespace connector::http
