/*
 * Hands the subsystem's output step to the engine's while-loop runner, with the wrapped inner task
 * as the work to repeat.
 */
#include "langblocks/foreach/WhileIterOutputTask.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

// The base deletes the inner task.
WhileIterOutputTask::~WhileIterOutputTask() = default;

void WhileIterOutputTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    VnGrClasses::GetVNContext().runWhileIteratorSubsystemOutput(subsystem, simBlock, getWrappedTask());
}

VN_FILE_STATICS();
