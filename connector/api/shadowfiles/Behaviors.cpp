#include "connector/api/shadowfiles/Behaviors.hpp"

namespace connector::shadow_files {

Behaviors::~Behaviors() = default;

} // namespace connector::shadow_files
