#pragma once
// Setting a block's ports from what it stands for: its input ports from a number of data inputs and
// counts of control ports, its physical connection ports of one side with their names.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VNBlock;
struct dxArray_tag;
class vnsvDiagnosticImpl;

namespace BlockUtilities {

// The block shows `numInputs` data input ports, then one control input port per kind whose count
// (enable, trigger, action, reset, in this order) is 1. Ports that stay keep their objects and
// lines (VNRootBlock::setGrNumInputPorts). A negative number of inputs or a count other than 0 or
// 1 gives the block's diagnostic and leaves the ports as they were; null otherwise. The flag is the
// engine's.
VN_EXPORT vnsvDiagnosticImpl* SetBlockInputPortsWithControlPorts(VNBlock* block, int numInputs,
                                                                 const std::int32_t (&controlCounts)[4], int flag);

// The block shows `count` connection ports on the side (0 left, 1 right; the other side keeps its
// ports); port i takes element i of the names (a cell array of texts) as its name, an empty name
// when the element is missing or no text. A side other than 0 or 1 changes nothing. A port's name
// is kept as the port's signal name (vnPort::getSignalName).
VN_EXPORT void SetBlockConnectionPorts(VNBlock* block, int side, int count, const dxArray_tag* names);
// The names of the block's connection ports of the side, in port order.
VN_EXPORT std::vector<std::u16string> GetBlockConnectionPortNames(const VNBlock* block, int side);

// For tests: the connection-port setting after the next `succeedingFirst` ones throws the block's
// diagnostic as a foundation exception, as when the engine refuses the ports (-1: never).
VN_EXPORT void failConnectionPortSetups(int succeedingFirst) noexcept;

} // namespace BlockUtilities
