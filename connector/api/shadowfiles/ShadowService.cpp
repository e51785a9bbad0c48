#include "connector/api/shadowfiles/ShadowService.hpp"

namespace connector::shadow_files::v1 {

ShadowService::~ShadowService() = default;

} // namespace connector::shadow_files::v1
