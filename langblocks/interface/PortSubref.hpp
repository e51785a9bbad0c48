#pragma once
// Queries of the subsystem-reference port blocks.

#include "buildinfo/vn_export.hpp"

class VNBlock;

namespace PortSubref {

// True for the subsystem-reference Inport and Outport blocks (types 68 and 90); null gives false.
VN_EXPORT bool IsPortSubref(const VNBlock* block);

} // namespace PortSubref
