#pragma once
// Port names for printing and tracing ("Gain:out", "Gain1:in(0)", "Controller:Speed"), the component
// test of a block, and the UUIDs of new architecture elements.

#include "buildinfo/vn_export.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>

class VNBlock;
class vnPort;

namespace vn::sysarch::helpers {

// The owner block's name, ":", "in" for an input port and "out" for any other, then with the flag
// the port's index in parentheses. A null port has no name.
VN_EXPORT std::u16string getSimplePortName(const vnPort* port, bool withIndex);
// The name of the port block inside a component (subsystem) that stands for the port: its Outport
// block for an output port, its Inport block otherwise; empty when the subsystem has none there.
VN_EXPORT std::u16string getComponentPortName(const vnPort* port);
// "<component>:<port block>" for a port of a component, else the simple name, with the index when
// the owner has more than one output port. A null port has no name.
VN_EXPORT std::u16string getPortName(const vnPort* port);
// The same name appended to the text (nothing for a null port): a caller that keeps many names
// builds each in one buffer of its own rather than in a string of its own.
VN_EXPORT void appendPortName(std::u16string& text, const vnPort* port);
// The same for the port with the handle; a handle that finds no port gives no name.
VN_EXPORT std::u16string getPortName(double portHandle);

// Whether the block is a Subsystem block, the architecture's component.
VN_EXPORT bool blockIsComponent(const VNBlock* block);

// A new random (version 4) UUID from the process's one generator.
VN_EXPORT boost::uuids::uuid generateNewUuid();

// The derivation runs bottom-up only; there is nothing to check.
VN_EXPORT void assertBottomUpWorkflow();

} // namespace vn::sysarch::helpers
