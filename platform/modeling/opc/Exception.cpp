#include "platform/modeling/opc/Exception.hpp"

namespace opc {

Exception::~Exception() = default;

namespace model {

PackagePermissionDenied::~PackagePermissionDenied() = default;

} // namespace model
} // namespace opc
