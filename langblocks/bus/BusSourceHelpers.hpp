#pragma once
// Helpers through which the engine's bus handling asks language blocks about bus objects.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class vnsvDiagnosticImpl;

namespace vnlb {

// Names the bus object in the block's data-type parameter of the index: stores "Bus: " and the name
// through the parameter's text descriptor. Answers the descriptor's diagnostic when it has items,
// else null; a parameter without a text descriptor is refused with Vantric:General:InternalError.
VN_EXPORT vnsvDiagnosticImpl* BlockSetBusObjectName(VNBlock* block, int index, const std::string& busObjectName);

} // namespace vnlb
