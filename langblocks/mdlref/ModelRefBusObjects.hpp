#pragma once
// What a model block's referenced model says about the bus objects of its interface.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

class VNBlock;

namespace mdlref {

// The bus object the referenced model's interface gives for the outport of the index (0-based): the
// bus object its root Outport of that port number names. Empty when there is none, when the model is
// not open or the block is no model block.
VN_EXPORT vnsvString ModelRefGetOutportBusObjectName(const VNBlock* modelBlock, int outputPortIndex);

} // namespace mdlref
