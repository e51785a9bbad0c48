#include "connector/api/shadowfiles/MobileConfigurationService.hpp"

namespace connector::shadow_files::v1 {

MobileConfigurationService::MobileConfigurationService()
{
    setRunning(true);
}

MobileConfigurationService::~MobileConfigurationService() = default;

} // namespace connector::shadow_files::v1
