/*
 * Runs the counted loop by passing the subsystem, its run-time block and the wrapped inner task to
 * the engine context.
 */
#include "langblocks/foreach/ForIterOutputTask.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

// The base deletes the inner task.
ForIterOutputTask::~ForIterOutputTask() = default;

void ForIterOutputTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    VnGrClasses::GetVNContext().runForIteratorSubsystemOutput(subsystem, simBlock, getWrappedTask());
}

VN_FILE_STATICS();
