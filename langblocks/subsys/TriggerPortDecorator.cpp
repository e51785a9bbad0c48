/*
 * Answers for a trigger port: its mere presence in the list marks the subsystem as conditionally
 * executed, and the control port block is looked up under CONTROLPORT_TRIGGER, either in a control
 * port record or on the subsystem block.
 */
#include "langblocks/subsys/TriggerPortDecorator.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

TriggerPortDecorator* TriggerPortDecorator::getInstance()
{
    static TriggerPortDecorator instance;
    return &instance;
}

SubsystemDecoratorType TriggerPortDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_TRIGGER_PORT;
}

bool TriggerPortDecorator::IsCondExecSubsystem(const SubsystemBlock*) const
{
    return true;
}

ControlPortBlock* TriggerPortDecorator::getCompControlPortBlock(const VnCompCtrlPortRecord* record) const
{
    // Only the record itself is checked here; an empty slot or a block of another class gives null
    // through dynamic_cast.
    return record == nullptr ? nullptr
                             : dynamic_cast<ControlPortBlock*>(record->blocks[CONTROLPORT_TRIGGER]);
}

ControlPortBlock* TriggerPortDecorator::getControlPortBlock(const SubsystemBlock* subsystem) const
{
    VNBlock* port = subsystem == nullptr ? nullptr : subsystem->getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_TRIGGER);
    return dynamic_cast<ControlPortBlock*>(port);
}

TriggerPortDecorator::~TriggerPortDecorator() = default;

VN_FILE_STATICS();
