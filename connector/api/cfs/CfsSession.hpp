#pragma once
// The session of the connector with the remote file service, shared by its other clients.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"

#include <string>

namespace connector::cfs {

class VN_EXPORT CfsSession {
public:
    CfsSession();
    virtual ~CfsSession() = 0;

    virtual Future<bool> startSession() = 0;
    virtual Future<bool> endSession() = 0;
    virtual Future<bool> renewSession() = 0;
    virtual bool isActive() const = 0;
    virtual std::string sessionId() const = 0;
    virtual std::string clientName() const = 0;
    virtual std::string locale() const = 0;
    virtual void setLocale(const std::string& locale) = 0;
    virtual std::string endpoint() const = 0;
    virtual void setEndpoint(const std::string& endpoint) = 0;
    virtual Future<std::string> userId() = 0;
    virtual Future<std::u16string> userDisplayName() = 0;
    virtual Future<std::u16string> homeFolder() = 0;
    virtual connector::Address address() const = 0;
};

} // namespace connector::cfs
