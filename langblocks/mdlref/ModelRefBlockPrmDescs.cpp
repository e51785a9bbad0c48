#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"

static_assert(mdlref::prm::NumParams == 77);

ModelRefBlockPrmDescs& ModelRefBlockPrmDescs::getInstance()
{
    static ModelRefBlockPrmDescs instance;
    return instance;
}

bool ModelRefBlockPrmDescs::registerDialog(ModelRefBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(mdlref::prm::NumParams);
    if (info == nullptr) {
        return false;
    }
    block->setGrDynamicInfo(info);
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(block->getDialogInfo(), mTable.data(),
                                                         static_cast<int>(mTable.size()));
    return true;
}
