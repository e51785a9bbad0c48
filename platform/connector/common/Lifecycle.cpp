/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "platform/connector/common/Lifecycle.hpp"

namespace connector::common {

Lifecycle::~Lifecycle() = default;

} // namespace connector::common
