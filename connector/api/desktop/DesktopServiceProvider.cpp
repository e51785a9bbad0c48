#include "connector/api/desktop/DesktopServiceProvider.hpp"

namespace connector::desktop::v1 {

DesktopServiceProvider::~DesktopServiceProvider() = default;

} // namespace connector::desktop::v1
