#pragma once
// The graphical classes' process-wide context. Each operation is named after the role the blocks
// give it; the engine installs the context (tests install a recording one).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNBlock;
class vnGraph;
struct vnSimBlock_tag;
class vnsvDiagnosticImpl;

namespace VNGraphicalClasses {

class VN_EXPORT GraphicalClassesContext {
public:
    virtual ~GraphicalClassesContext() = default;

    // The hook run when a block has been evaluated; answers its diagnostic.
    virtual vnsvDiagnosticImpl* blockHook(VNBlock* block) = 0;
    // An argument block was added to or removed from a graph.
    virtual void notifyArgumentBlock(VNBlock* block, vnGraph* graph) = 0;
    // A loaded callable-function trigger port and the subsystem graph that holds it.
    virtual void handOffLoadedTrigger(VNBlock* triggerPort, vnGraph* graph) = 0;
    // The reset identifier of the event listener in the subsystem changed (null: the listener lies
    // in no subsystem).
    virtual void updateResetSubsystem(VNBlock* subsystem) = 0;
    // The function name of the trigger port of a callable-function subsystem's graph changed.
    virtual void callableFunctionNameChanged(VNBlock* triggerPort, vnGraph* graph) = 0;
    // The block that drives the subsystem's input port (null: none).
    virtual VNBlock* getSubsystemInputDriver(const VNBlock* subsystem, int port) = 0;
    // The counterpart the diagram's table of block counterparts holds for the block (null: none).
    virtual VNBlock* getBlockCounterpart(const VNBlock* block) = 0;
    // Finishes the output step of the block behind the simulation record once its output method ran.
    virtual void finishBlockOutputStep(vnSimBlock_tag* record) = 0;
    // The block's shown state changed (a mismatch mark, a refresh): redraw it.
    virtual void updateBlockDisplay(VNBlock* block) = 0;

    // --- graphical interface and logging
    // The handle of the object a callable function's entry refers to (its defining block).
    virtual double getFunctionObjectHandle(const VNBlock* definingBlock) = 0;
    // The candidate prototype texts of the function object of that handle.
    virtual std::vector<std::u16string> getFunctionPrototypes(double handle) = 0;

    // --- library links
    // The block's link changed (refreshed, locked, no longer stale): redraw its link badge.
    virtual void refreshLinkDisplay(VNBlock* block) = 0;
};

// The installed context. Throws the diagnostic exception Vantric:General:NoEngineContext when none
// is installed.
GraphicalClassesContext& getGraphicalClassesContext();
// Installs the context (null uninstalls); answers the one installed before. Not owned.
GraphicalClassesContext* setGraphicalClassesContext(GraphicalClassesContext* context) noexcept;

} // namespace VNGraphicalClasses
