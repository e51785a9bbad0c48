#include "langblocks/subsys/OutportBlock.hpp"

#include "messages/FileStatics.hpp"

OutportBlock::OutportBlock(VnBlockContext* context, InternalBlockTypeEnum type) : NumberedPortBlock(type, context) {}

OutportBlock::OutportBlock(const OutportBlock* other) : NumberedPortBlock(other) {}

OutportBlock::~OutportBlock() = default;

void OutportBlock::SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    vn_propagation::PropMgr::TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue,
                                                                                     run);
}

VN_FILE_STATICS();
