#include "langblocks/ctrlport/ActionPortBlock.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "messages/FileStatics.hpp"

#include <memory>

ActionPortBlock::ActionPortBlock(VnBlockContext* context) : ControlPortBlock(ACTIONPORT_BLOCK, context) {}

ActionPortBlock::ActionPortBlock(const ActionPortBlock* other) : ControlPortBlock(*other) {}

ActionPortBlock::~ActionPortBlock() = default;

VNBlock* ActionPortBlock::Clone() const
{
    return new ActionPortBlock(this);
}

VNEnumPrmDesc<VNBlock, int, VNBlock>* ActionPortBlock::GetPropagateVarSizePrmDesc()
{
    static const std::unique_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> desc = [] {
        std::unique_ptr<VNEnumPrmDesc<VNBlock, int, VNBlock>> made(CreateVarSizeTypePrmDesc(CONTROLPORT_ACTION));
        made->setID(PRM_PROPAGATE_VAR_SIZE);
        return made;
    }();
    return desc.get();
}

// The action port's label belongs to the action port's own drawing, which is not part of this
// library yet: nothing is drawn.
void ActionPortBlock::drawIconInRect(WinRec_tag*, const krrect*) const {}

int ActionPortBlock::getDlgPrmVarSizeType() const
{
    // Reading through the descriptor changes nothing on the block.
    return GetPropagateVarSizePrmDesc()->getBlockEnumValue(const_cast<ActionPortBlock*>(this), 1);
}

VN_FILE_STATICS();
