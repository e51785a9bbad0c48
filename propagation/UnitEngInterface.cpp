/*
 * Defines the interface's defaulted virtual destructor out of line, in one place.
 */
#include "propagation/UnitEngInterface.hpp"

#include "messages/FileStatics.hpp"

namespace vn_propagation {

UnitEngInterface::~UnitEngInterface() = default;

} // namespace vn_propagation

VN_FILE_STATICS();
