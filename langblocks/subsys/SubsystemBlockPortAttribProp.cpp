#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"

// Until the subsystem takes lists to its boundary itself, it keeps them as the run keeps those of a
// block that decides nothing: on its own ports.

void SubsystemBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                  vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                  vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run)
{
    vn_propagation::PropMgr::TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue,
                                                                                     run);
}

void SubsystemBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                   vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                   vn_propagation::PropMgr::BlocksQ* queue,
                                                   vn_propagation::PropMgr& run)
{
    vn_propagation::PropMgr::TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue,
                                                                                      run);
}

VN_FILE_STATICS();
