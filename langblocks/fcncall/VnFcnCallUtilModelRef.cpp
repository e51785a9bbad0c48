/*
 * Forwards questions about model blocks to the model-reference code. One passes the block straight
 * on; the other casts it to ModelRefBlock first, so a null or other block leaves the list empty.
 */
#include "langblocks/fcncall/VnFcnCallUtilModelRef.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"

namespace fcncallModelRef {

bool isFcnCallModelBlock(const VNBlock* modelBlock)
{
    return mdlref::IsFcnCallModelRefBlock(modelBlock);
}

void callerPortGroups(const VNBlock* modelBlock, const vn::fcncall::QualifiedFunctionName& name,
                      std::vector<int>& groups)
{
    groups.clear();
    if (const auto* block = dynamic_cast<const ModelRefBlock*>(modelBlock)) {
        block->getFunctionCallerPortGroupIdx(name, groups);
    }
}

} // namespace fcncallModelRef

VN_FILE_STATICS();
