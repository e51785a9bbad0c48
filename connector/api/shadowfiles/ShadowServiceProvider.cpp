#include "connector/api/shadowfiles/ShadowServiceProvider.hpp"

namespace connector::shadow_files::v1 {

ShadowServiceProvider::~ShadowServiceProvider() = default;

} // namespace connector::shadow_files::v1
