#pragma once
// The recording graphical-classes context: every operation is logged in `rec` and answered by its
// script, or by null / nothing.
//
// Adding an operation: declare it in VNGraphicalClasses::GraphicalClassesContext, then add its
// one-line override here, `return rec.call<R>("name", default, args...);`.

#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingGraphicalClassesContext : public VNGraphicalClasses::GraphicalClassesContext {
public:
    CallRecorder rec;

    vnsvDiagnosticImpl* blockHook(VNBlock* block) override;
    void notifyArgumentBlock(VNBlock* block, vnGraph* graph) override;
    void handOffLoadedTrigger(VNBlock* triggerPort, vnGraph* graph) override;
    void updateResetSubsystem(VNBlock* subsystem) override;
    void callableFunctionNameChanged(VNBlock* triggerPort, vnGraph* graph) override;
    // Null unless scripted.
    VNBlock* getSubsystemInputDriver(const VNBlock* subsystem, int port) override;
    VNBlock* getBlockCounterpart(const VNBlock* block) override;
    void finishBlockOutputStep(vnSimBlock_tag* record) override;
    void updateBlockDisplay(VNBlock* block) override;
    // --- graphical interface and logging
    double getFunctionObjectHandle(const VNBlock* definingBlock) override;
    std::vector<std::u16string> getFunctionPrototypes(double handle) override;
    // --- library links
    void refreshLinkDisplay(VNBlock* block) override;
};

} // namespace vntest
