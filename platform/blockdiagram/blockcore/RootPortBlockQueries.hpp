#pragma once
// Whether a block is an Inport or Outport block of a diagram's root graph. The flag is the
// engine's and is not used.

class VNBlock;

bool IS_ROOT_INPORT_BLOCK(const VNBlock* block, int flag);
bool IS_ROOT_OUTPORT_BLOCK(const VNBlock* block, int flag);
