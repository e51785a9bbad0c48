#pragma once
// Placing a block's control ports on its outline.

#include "buildinfo/vn_export.hpp"

class VNBlock;

// For each control-port kind (enable, trigger, action, reset) the block's last input port of that
// kind is placed on the middle of the top edge of the block's location; other ports stay where they
// are. Nothing for a null block.
VN_EXPORT void PositionControlPorts(VNBlock* block);
