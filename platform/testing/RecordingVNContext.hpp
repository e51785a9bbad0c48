#pragma once
// The recording engine context: every operation is logged in `rec` and answered by its script, or
// by the default noted here.
//   getSubsystemInportBlock   the subsystem graph's Inport of a data port, or the control-port block
//                             of a control port's kind
//   getSubsystemOutportBlock  the subsystem graph's Outport of the port
//   getOutputPortRate         the port's registered rate, else the block's rate
//   createDiagnosticForBlocks a diagnostic about the blocks
//   renameBlock               renames the block, no diagnostic
//   getVariantMapping         the block itself
//   reportDiagnostic          keeps the diagnostic in `reported`
//   anything else             false, null, empty
//
// Adding an operation: declare it in VnGrClasses::VNContext, then add its one-line override here,
// `return rec.call<R>("name", default, args...);`, and note a non-trivial default above.

#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/CallRecorder.hpp"

#include <memory>
#include <vector>

namespace vntest {

class RecordingVNContext : public VnGrClasses::VNContext {
public:
    CallRecorder rec;

    VNBlock* getSubsystemInportBlock(const VNBlock* subsystem, int port) override;
    VNBlock* getSubsystemOutportBlock(const VNBlock* subsystem, int port) override;
    bool evalSubsystemChildren(VNBlock* subsystem) override;
    SampleTimeHandle getOutputPortRate(const VNBlock* block, int port) override;
    bool getInputPortSignalForm(const VNBlock* block, int port, int a, int b) override;
    vnsvDiagnosticImpl* createDiagnosticForBlocks(VNBlock* const* blocks, int count, const resource_core::BaseMsgID& message,
                                                  int flag) override;
    bool isModelRefInport(const VNBlock* inport) override;
    bool isStrictOutport(const VNBlock* outport) override;
    vnsvDiagnosticImpl* renameBlock(VNBlock* block, const std::u16string& newName) override;
    VNBlock* getVariantMapping(VNBlock* subsystem) override;
    bool isGraphExcludedFromPortNamePropagation(const vnGraph* graph) override;
    bool isPhysicalModellingBlock(const VNBlock* block) override;
    bool projectionMethodExists(const VNBlock* block) override;
    bool getDiagramCodeOption(const VNRootBD* diagram) override;
    // Answers 1 (a single rate) unless scripted.
    int getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port) override;
    ResetSpecs getRefModelResetSpecs(const VNBlock* modelBlock) override;
    bool refModelHasStates(const VNBlock* modelBlock) override;
    void notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier) override;
    void openUndoPreservingScope(vnGraph* graph) override;
    void registerBlockWithUndoScope(VNBlock* block) override;
    void closeUndoPreservingScope(vnGraph* graph) override;
    // By default the block's name.
    std::u16string getBlockNameText(const VNBlock* block) override;
    vnsvDiagnosticImpl* positionFcnCallSplitPorts(VNBlock* split) override;
    void drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect) override;
    void walkThroughFcnCallSplitToInput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                        bool flag) override;
    void walkThroughFcnCallSplitToOutput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                         bool flag) override;
    // Logged with the diagnostic's text; the diagnostic is kept in `reported`.
    void reportDiagnostic(vnsvDiagnosticImpl* diagnostic) override;
    std::vector<std::unique_ptr<vnsvDiagnosticImpl>> reported;
};

// The block inside a subsystem that serves an input port (Inport by index for a data port, else the
// control-port block of the port's kind), and the Outport that serves an output port; null when
// there is none. What the recording contexts answer by default.
VNBlock* subsystemInportBlock(const VNBlock* subsystem, int port);
VNBlock* subsystemOutportBlock(const VNBlock* subsystem, int port);

} // namespace vntest
