#pragma once
// Builds the graphical interface record of a block diagram loaded in memory: its root ports,
// control ports, connection ports, events, functions, test points, parameter arguments and the
// models and library blocks it refers to. The loaders of referenced models call it when a model is
// in memory or has to be loaded fully.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"

#include <memory>
#include <string>

class GraphPortMap;
class VNBlock;
class VNRootBD;
namespace VnGrClasses {
class VNContext;
}

// A new record filled from the diagram. What a step throws passes through; the half-built record
// goes with it.
VN_EXPORT std::shared_ptr<vnsGraphicalInterface> vnGetGraphicalInterface(const VNRootBD* diagram);

namespace mdlref {

// Appends the entry of a root Inport block (the port map tells whether the graph has a trigger
// port); a null block appends an entry with empty texts, unit "inherit", no latch and no function
// call.
VN_EXPORT void addInportToInterface(const VNBlock* block, const GraphPortMap& ports, vnsGraphicalInterface* record);
// Appends the entry of a root Outport block; a null block appends empty texts, unit "inherit" and
// no bus as structure.
VN_EXPORT void addOutportToInterface(const VNBlock* block, VnGrClasses::VNContext& context,
                                     vnsGraphicalInterface* record);

// The text of a number in a periodic event: the decimal text of a whole number in the 32-bit range,
// otherwise the platform's shortest text of the double.
VN_EXPORT std::string periodicEventNumberText(double value);

} // namespace mdlref
