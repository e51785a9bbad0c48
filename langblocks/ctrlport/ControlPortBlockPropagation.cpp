// How a control-port block takes the attributes its subsystem's control input passes inward.

#include "langblocks/ctrlport/ControlPortBlock.hpp"

#include "messages/FileStatics.hpp"

void ControlPortBlock::postSubsysSetCompInputPortSymbolicDimsFcn(int id)
{
    if (getGrNumOutputPorts() > 0) {
        setCompOutputPortSymbolicDims(0, id);
    }
}

void ControlPortBlock::postSubsysSetCompInputPortUnitFcn(SubsystemBlock* subsystem, int unit)
{
    if (getGrNumOutputPorts() == 1 && outputPortMustHaveSameUnitAsSubsysCtrlPort(subsystem, unit)) {
        setCompOutputPortUnit(0, unit);
    }
}

bool ControlPortBlock::outputPortMustHaveSameUnitAsSubsysCtrlPort(const SubsystemBlock*, int) const
{
    return true;
}

void ControlPortBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                    vn_propagation::PropMgr::BlocksQ* queue,
                                                    vn_propagation::PropMgr& run)
{
    vn_propagation::PropMgr::TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue,
                                                                                     run);
}

void ControlPortBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void ControlPortBlock::SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                           vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                           vn_propagation::PropMgr::BlocksQ* queue,
                                                           vn_propagation::PropMgr& run)
{
    vn_propagation::PropMgr::TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue,
                                                                                      run);
}

VN_FILE_STATICS();
