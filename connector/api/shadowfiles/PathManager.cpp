#include "connector/api/shadowfiles/PathManager.hpp"

namespace connector::shadow_files {

PathManager::~PathManager() = default;

} // namespace connector::shadow_files
