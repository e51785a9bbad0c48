#include "connector/api/session/SessionServiceProvider.hpp"

namespace connector::session::v1 {

SessionServiceProvider::~SessionServiceProvider() = default;

} // namespace connector::session::v1
