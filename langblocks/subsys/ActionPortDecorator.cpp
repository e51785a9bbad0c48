/*
 * Answers a subsystem's questions about its action port through one stateless shared object. Both
 * port lookups use the action slot, one in a compiled record and the other through the subsystem
 * itself, and give null when there is no such port.
 */
#include "langblocks/subsys/ActionPortDecorator.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

ActionPortDecorator* ActionPortDecorator::getInstance()
{
    static ActionPortDecorator instance;
    return &instance;
}

SubsystemDecoratorType ActionPortDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_ACTION_PORT;
}

bool ActionPortDecorator::IsCondExecSubsystem(const SubsystemBlock*) const
{
    return true;
}

ControlPortBlock* ActionPortDecorator::getCompControlPortBlock(const VnCompCtrlPortRecord* record) const
{
    // The cast also gives null for an empty slot or a block of another class.
    return record == nullptr ? nullptr
                             : dynamic_cast<ControlPortBlock*>(record->blocks[CONTROLPORT_ACTION]);
}

ControlPortBlock* ActionPortDecorator::getControlPortBlock(const SubsystemBlock* subsystem) const
{
    // A null subsystem is accepted and yields a null port.
    VNBlock* port = subsystem == nullptr ? nullptr : subsystem->getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ACTION);
    return dynamic_cast<ControlPortBlock*>(port);
}

ActionPortDecorator::~ActionPortDecorator() = default;

VN_FILE_STATICS();
