#pragma once
// What the function-call utilities ask of a model block (a block that references another model):
// whether it is called through a function-call trigger, and which of its port groups call a
// function.

#include "langblocks/fcncall/QualifiedFunctionName.hpp"

#include <vector>

class VNBlock;

namespace fcncallModelRef {

// The model block's trigger port is a function-call trigger.
bool isFcnCallModelBlock(const VNBlock* modelBlock);
// The indices of the model block's port groups whose caller list holds the name.
void callerPortGroups(const VNBlock* modelBlock, const vn::fcncall::QualifiedFunctionName& name,
                      std::vector<int>& groups);

} // namespace fcncallModelRef
