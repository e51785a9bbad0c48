#pragma once
// The engine's process-wide context. Each operation is named after the role the blocks give it; the
// engine installs the context (tests install a recording one). Operations that answer a diagnostic
// hand it to the caller (null: none).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <map>
#include <string>

class VNBlock;
class VNConnectionInfoToken;
class VNRootBD;
struct WinRec_tag;
struct krrect;
class vnGraph;
class vnsvDiagnosticImpl;
class vnsvString;
namespace resource_core {
class BaseMsgID;
}
namespace vnexec::execspec::sampletime {
class SampleTime;
}

namespace VnGrClasses {

class VN_EXPORT VNContext {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;
    // Reset specifications of a referenced model: reset event name to whether the reset also
    // initializes, ordered by name.
    using ResetSpecs = std::map<std::u16string, bool>;

    virtual ~VNContext() = default;

    // --- subsystem boundary
    // The block inside a subsystem that serves its input port (Inport or control-port block).
    virtual VNBlock* getSubsystemInportBlock(const VNBlock* subsystem, int port) = 0;
    // The Outport block inside a subsystem that serves its output port.
    virtual VNBlock* getSubsystemOutportBlock(const VNBlock* subsystem, int port) = 0;
    // Asked to evaluate a subsystem's children; answers whether it did.
    virtual bool evalSubsystemChildren(VNBlock* subsystem) = 0;

    // --- rates and signals
    // The compiled rate of a block's output port.
    virtual SampleTimeHandle getOutputPortRate(const VNBlock* block, int port) = 0;
    // Whether a block input takes the size-variable signal form (the two integers are the engine's).
    virtual bool getInputPortSignalForm(const VNBlock* block, int port, int a, int b) = 0;
    // The rates a block runs at, looked up in a compiled diagram's rate record (the port: -1 for the
    // block as a whole); the number of rates is what the blocks use.
    virtual int getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port) = 0;

    // --- diagnostics and port blocks
    // A diagnostic about a list of blocks.
    virtual vnsvDiagnosticImpl* createDiagnosticForBlocks(VNBlock* const* blocks, int count,
                                                          const resource_core::BaseMsgID& message, int flag) = 0;
    // Whether an Inport's diagnostics take the model-reference wording.
    virtual bool isModelRefInport(const VNBlock* inport) = 0;
    // Whether mixed values at an Outport are an error.
    virtual bool isStrictOutport(const VNBlock* outport) = 0;

    // --- names and variants
    virtual vnsvDiagnosticImpl* renameBlock(VNBlock* block, const std::u16string& newName) = 0;
    // The block a subsystem stands for under the active variant (possibly itself).
    virtual VNBlock* getVariantMapping(VNBlock* subsystem) = 0;
    // Whether a variant choice's graph is left out of port-name propagation.
    virtual bool isGraphExcludedFromPortNamePropagation(const vnGraph* graph) = 0;

    // --- block kinds
    virtual bool isPhysicalModellingBlock(const VNBlock* block) = 0;
    virtual bool projectionMethodExists(const VNBlock* block) = 0;

    // --- diagrams and referenced models
    // The further per-diagram code option (multi-instance code, member functions).
    virtual bool getDiagramCodeOption(const VNRootBD* diagram) = 0;
    virtual ResetSpecs getRefModelResetSpecs(const VNBlock* modelBlock) = 0;
    virtual bool refModelHasStates(const VNBlock* modelBlock) = 0;

    // --- initialize, terminate and reset subsystems
    // An event listener of the diagram took a new reset identifier.
    virtual void notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier) = 0;
    // --- editing scopes and drawing
    // Opens the graph's undo-preserving scope: parameter edits inside it keep the editor's undo stack.
    virtual void openUndoPreservingScope(vnGraph* graph) = 0;
    // Registers the block with the open undo-preserving scope.
    virtual void registerBlockWithUndoScope(VNBlock* block) = 0;
    // Closes the graph's undo-preserving scope.
    virtual void closeUndoPreservingScope(vnGraph* graph) = 0;
    // The block's name text as the editor draws it for the block.
    virtual std::u16string getBlockNameText(const VNBlock* block) = 0;

    // --- function-call splits and diagnostics
    // Places the ports of a function-call split block after its outputs changed.
    virtual vnsvDiagnosticImpl* positionFcnCallSplitPorts(VNBlock* split) = 0;
    // The engine's own drawing over a function-call split's icon.
    virtual void drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect) = 0;
    // The function-call walk through a split, from an output to the input or from the input to the
    // outputs: fills the token with the blocks and ports the walk continues at.
    virtual void walkThroughFcnCallSplitToInput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                bool flag) = 0;
    virtual void walkThroughFcnCallSplitToOutput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                 bool flag) = 0;
    // Reports a diagnostic to the user (taken over).
    virtual void reportDiagnostic(vnsvDiagnosticImpl* diagnostic) = 0;
};

// The installed context. Throws the diagnostic exception Vantric:General:NoEngineContext when none
// is installed.
VNContext& GetVNContext();
// Installs the context (null uninstalls); answers the one installed before. Not owned.
VNContext* setVNContext(VNContext* context) noexcept;
bool hasVNContext() noexcept;

} // namespace VnGrClasses
