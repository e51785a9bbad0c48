/*
 * Gives every hook that is not pure virtual an answer that leaves the fan-outs of
 * SubsystemDecoratorList unaffected: false lets a search go on to the next decorator, and an
 * unchanged task or counter passes straight through.
 */
#include "langblocks/subsys/SubsystemDecorator.hpp"

#include "messages/FileStatics.hpp"

void SubsystemDecorator::DoPostAddOps(SubsystemBlock*) {}

void SubsystemDecorator::DoPreDeleteOps(SubsystemBlock*) {}

bool SubsystemDecorator::EvalSubsystemChildren(SubsystemBlock*)
{
    return false;
}

void SubsystemDecorator::PostEvalParams(SubsystemBlock*) {}

void SubsystemDecorator::PostDoPostPropagationTasks(SubsystemBlock*) {}

bool SubsystemDecorator::PostRegisterZcSignalInfo(SubsystemBlock*, int&)
{
    return false;
}

void SubsystemDecorator::PostComputeZcSignal(SubsystemBlock*, vnSimBlock_tag*, vnZcSignalType) {}

bool SubsystemDecorator::IsCondExecSubsystem(const SubsystemBlock*) const
{
    return false;
}

SubsystemTask* SubsystemDecorator::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    // The incoming task must be returned, since the list hands this result to the next decorator.
    return task;
}

SubsystemTask* SubsystemDecorator::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    return task;
}

int SubsystemDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock*)
{
    return 2;
}

SubsystemDecorator::~SubsystemDecorator() = default;

VN_FILE_STATICS();
