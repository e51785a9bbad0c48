#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <algorithm>

VNBlock* ModelRefBlock::CreateDefaultBlock(VnBlockContext* context)
{
    return new ModelRefBlock(context);
}

ModelRefBlock::ModelRefBlock(VnBlockContext* context) : PortGroupedBlock(MODELREFERENCE_BLOCK, context) {}

ModelRefBlock::ModelRefBlock(const ModelRefBlock* other) : PortGroupedBlock(*other) {}

ModelRefBlock::~ModelRefBlock() = default;

VNBlock* ModelRefBlock::Clone() const
{
    return new ModelRefBlock(this);
}

void ModelRefBlock::getFunctionCallerPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name,
                                                  std::vector<int>& out) const
{
    out.clear();
    for (std::size_t i = 0; i < mFcnCallPortGroups.size(); ++i) {
        const auto& callers = mFcnCallPortGroups[i].mFcnCallersInside;
        if (std::find(callers.begin(), callers.end(), name) != callers.end()) {
            out.push_back(static_cast<int>(i));
        }
    }
}
