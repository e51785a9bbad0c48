#pragma once
// The free query interface of the model block (block type 83): what kind of model block a block is,
// which model it references, and the questions it forwards to its compile target.

#include "buildinfo/vn_export.hpp"

class VNBlock;

namespace mdlref {

// The model block's dialog parameters these queries read, by index in its parameter table.
constexpr int PRM_IDX_TRIGGER_PORT_TRIGGER_TYPE = 60;

// The trigger-type value that stands for "no trigger port" (an empty TriggerPortTriggerType).
constexpr int NO_TRIGGER_PORT = 4;

// True when the block type is 83.
VN_EXPORT bool IsModelRefBlock(const VNBlock* block);
// 4 when TriggerPortTriggerType is empty, else the trigger-type value of its text.
VN_EXPORT int get_modelref_trigport_trigger_type_enum(const VNBlock* block);
// A model block whose trigger port is a function-call trigger.
VN_EXPORT bool IsFcnCallModelRefBlock(const VNBlock* block);

} // namespace mdlref
