/*
 * Forwards a subsystem's hooks to its control-port block, which the derived decorator finds
 * through two lookups. Most hooks use the block in the graph, while PostComputeZcSignal uses the
 * one in the compiled record. The zero-crossing hooks also depend on the block's signal count,
 * which postSubsysEvalParams resets.
 */
#include "langblocks/ctrlport/ControlPortDecorator.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

// Every hook does nothing when the subsystem has no port block of the kind (or none that is a
// control-port block).

void ControlPortDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                                        const krrect*)
{
    if (ControlPortBlock* port = getControlPortBlock(subsystem)) {
        port->postSubsysDrawIcon(subsystem, window, blockRect);
    }
}

void ControlPortDecorator::PostEvalParams(SubsystemBlock* subsystem)
{
    // With this setting on, the port block keeps its compiled members as they are instead of
    // having them reset.
    if (subsystem->QuerySimStatusSetting(3, true)) {
        return;
    }
    if (ControlPortBlock* port = getControlPortBlock(subsystem)) {
        port->postSubsysEvalParams(subsystem);
    }
}

void ControlPortDecorator::PostDoPostPropagationTasks(SubsystemBlock* subsystem)
{
    if (ControlPortBlock* port = getControlPortBlock(subsystem)) {
        port->postSubsysDoPostPropagationTasks(subsystem);
    }
}

bool ControlPortDecorator::PostRegisterZcSignalInfo(SubsystemBlock* subsystem, int& zcSignalCount)
{
    ControlPortBlock* port = getControlPortBlock(subsystem);
    if (port == nullptr || port->getNumZcSignals() < 1) {
        return false;
    }
    // The registration hook runs before the index is assigned. The block takes the counter's value
    // before it is advanced: a count of 4 on entry gives index 4 and leaves 5 for the next
    // decorator.
    port->postSubsysRegisterZcSignalInfo(subsystem);
    port->setZcSignalIdx(zcSignalCount);
    ++zcSignalCount;
    return true;
}

void ControlPortDecorator::PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind)
{
    // The lookup goes through the compiled record, so this hook does not search the graph.
    ControlPortBlock* port = getCompControlPortBlock(subsystem->getCompCtrlPortRecord());
    if (port != nullptr && port->getNumZcSignals() >= 1) {
        port->postSubsysComputeZcSignal(subsystem, simBlock, kind);
    }
}

SubsystemTask* ControlPortDecorator::DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag)
{
    const ControlPortBlock* port = getControlPortBlock(subsystem);
    // Without a port block the caller gets its own task back, so the result can be used the same
    // way in both cases.
    return port == nullptr ? task : port->DecorateOutputTask(task, subsystem, flag);
}

SubsystemTask* ControlPortDecorator::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag)
{
    const ControlPortBlock* port = getControlPortBlock(subsystem);
    return port == nullptr ? task : port->DecorateUpdateTask(task, subsystem, flag);
}

ControlPortDecorator::~ControlPortDecorator() = default;

VN_FILE_STATICS();
