#pragma once
// Exchanging two ports of a block together with the lines connected to them: each port object
// (lines, kind, records) moves to the other's index, so a line stays with the port it belongs to.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

namespace BlockUtilities {

// A diagnostic (the block's) when a port index is one the block does not have; null otherwise.
VN_EXPORT vnsvDiagnosticImpl* SwapBlockInputPorts(VNBlock* block, int a, int b);
VN_EXPORT vnsvDiagnosticImpl* SwapBlockOutputPorts(VNBlock* block, int a, int b);

// For tests: the exchange after the next `succeedingFirst` ones answers a diagnostic without
// exchanging anything, as when the engine refuses it (-1: never).
VN_EXPORT void failPortExchanges(int succeedingFirst) noexcept;

} // namespace BlockUtilities
