/*
 * Answers a subsystem's questions about its enable port through one stateless shared object. The
 * port is found in a compiled record or through the subsystem, and its environment decides whether
 * execution is conditional.
 */
#include "langblocks/subsys/EnablePortDecorator.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

EnablePortDecorator* EnablePortDecorator::getInstance()
{
    static EnablePortDecorator instance;
    return &instance;
}

SubsystemDecoratorType EnablePortDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_ENABLE_PORT;
}

// Conditionally executed unless the enable port runs in a hardware (synchronous) environment.
bool EnablePortDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    const VNBlock* port =
        subsystem == nullptr ? nullptr : subsystem->getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ENABLE);
    // With no subsystem or no enable port the answer is true; only a port that is present and in a
    // hardware environment makes it false.
    return port == nullptr || !port->getIsInHardwareEnvironment();
}

ControlPortBlock* EnablePortDecorator::getCompControlPortBlock(const VnCompCtrlPortRecord* record) const
{
    // A null record, an empty slot or a block of another class all give null.
    return record == nullptr ? nullptr
                             : dynamic_cast<ControlPortBlock*>(record->blocks[CONTROLPORT_ENABLE]);
}

ControlPortBlock* EnablePortDecorator::getControlPortBlock(const SubsystemBlock* subsystem) const
{
    VNBlock* port = subsystem == nullptr ? nullptr : subsystem->getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ENABLE);
    return dynamic_cast<ControlPortBlock*>(port);
}

EnablePortDecorator::~EnablePortDecorator() = default;

VN_FILE_STATICS();
