#pragma once
// The configuration of mobile clients of the shadow-files service. It is a service with a lifecycle
// that runs from the moment it is built.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/common/Lifecycle.hpp"

#include <string>

namespace connector::shadow_files::v1 {

class VN_EXPORT MobileConfigurationService : public connector::common::Lifecycle {
public:
    MobileConfigurationService();
    ~MobileConfigurationService() override = 0;

    virtual std::string clientType() const = 0;
    virtual void setClientType(const std::string& clientType) = 0;
    virtual std::u16string configurationFolder() const = 0;
    virtual Future<bool> reload() = 0;
};

} // namespace connector::shadow_files::v1
