#pragma once
// Placing a block's control ports on its outline, and finding the compiled owner of a port.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnPort;

// Places the control ports of a block (a subsystem): for each registered control-port kind the
// last input port of that kind is taken; the ports found are spread along the top edge (bottom
// when flipped) for a horizontal block, along the left edge (right when flipped) for a vertical
// one, 5 units off the block, each rotated to face it. Nothing without a control port.
VN_EXPORT void PositionControlPorts(VNBlock* block);

// The block that owns a graphical port in the compiled diagram, with the matching port of that
// block in `portOut`; null for a port of kind 3 or one that no block owns. A shadow Inport answers
// its master and the master's first output; a composite port block answers through the diagram's
// compiled-port map of composite ports; any other block itself.
VN_EXPORT VNBlock* GetCompiledBlockOwnerForPort(vnPort* port, vnPort** portOut);
