/*
 * Defines the container interface's virtual destructor out of line.
 */
#include "platform/modeling/opc/IPhysicalPackage.hpp"

namespace opc::interfaces {

IPhysicalPackage::~IPhysicalPackage() = default;

} // namespace opc::interfaces
