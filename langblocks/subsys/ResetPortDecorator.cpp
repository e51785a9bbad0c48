#include "langblocks/subsys/ResetPortDecorator.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

ResetPortDecorator* ResetPortDecorator::getInstance()
{
    static ResetPortDecorator instance;
    return &instance;
}

SubsystemDecoratorType ResetPortDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_RESET_PORT;
}

ControlPortBlock* ResetPortDecorator::getCompControlPortBlock(const VnCompCtrlPortRecord* record) const
{
    return record == nullptr ? nullptr
                             : dynamic_cast<ControlPortBlock*>(record->blocks[CONTROLPORT_RESET]);
}

ControlPortBlock* ResetPortDecorator::getControlPortBlock(const SubsystemBlock* subsystem) const
{
    VNBlock* port = subsystem == nullptr ? nullptr : subsystem->getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_RESET);
    return dynamic_cast<ControlPortBlock*>(port);
}

ResetPortDecorator::~ResetPortDecorator() = default;

VN_FILE_STATICS();
