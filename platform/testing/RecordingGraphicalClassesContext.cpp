#include "platform/testing/RecordingGraphicalClassesContext.hpp"

namespace vntest {

vnsvDiagnosticImpl* RecordingGraphicalClassesContext::blockHook(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("blockHook", nullptr, block);
}

void RecordingGraphicalClassesContext::notifyArgumentBlock(VNBlock* block, vnGraph* graph)
{
    rec.call<void>("notifyArgumentBlock", none, block, graph);
}

void RecordingGraphicalClassesContext::handOffLoadedTrigger(VNBlock* triggerPort, vnGraph* graph)
{
    rec.call<void>("handOffLoadedTrigger", none, triggerPort, graph);
}

void RecordingGraphicalClassesContext::updateResetSubsystem(VNBlock* subsystem)
{
    rec.call<void>("updateResetSubsystem", none, subsystem);
}

void RecordingGraphicalClassesContext::callableFunctionNameChanged(VNBlock* triggerPort, vnGraph* graph)
{
    rec.call<void>("callableFunctionNameChanged", none, triggerPort, graph);
}

VNBlock* RecordingGraphicalClassesContext::getSubsystemInputDriver(const VNBlock* subsystem, int port)
{
    return rec.call<VNBlock*>("getSubsystemInputDriver", nullptr, subsystem, port);
}

VNBlock* RecordingGraphicalClassesContext::getBlockCounterpart(const VNBlock* block)
{
    return rec.call<VNBlock*>("getBlockCounterpart", nullptr, block);
}

void RecordingGraphicalClassesContext::finishBlockOutputStep(vnSimBlock_tag* record)
{
    rec.call<void>("finishBlockOutputStep", none, record);
}

void RecordingGraphicalClassesContext::updateBlockDisplay(VNBlock* block)
{
    rec.call<void>("updateBlockDisplay", none, block);
}

// --- graphical interface and logging

double RecordingGraphicalClassesContext::getFunctionObjectHandle(const VNBlock* definingBlock)
{
    return rec.call<double>("getFunctionObjectHandle", 0.0, definingBlock);
}

std::vector<std::u16string> RecordingGraphicalClassesContext::getFunctionPrototypes(double handle)
{
    return rec.call<std::vector<std::u16string>>("getFunctionPrototypes", std::vector<std::u16string>(), handle);
}

// --- library links

void RecordingGraphicalClassesContext::refreshLinkDisplay(VNBlock* block)
{
    rec.call<void>("refreshLinkDisplay", none, block);
}

} // namespace vntest
