#pragma once
// The manager of the state-control kind (configurator index 0). A synchronous state control block
// owns one; it is installed in the block's graph and inherited below it, and a graph whose manager
// of kind 0 serves a block runs under synchronous state semantics ("hardware" in the names). The
// manager refuses, while the model is edited, the block kinds synchronous semantics does not
// support and classic state controls inside it; before compilation the engine has the whole model
// checked against the rules of synchronous semantics (CompCheckHardwareSemanticCompliance). Every
// refusal is thrown as a diagnostic on the refused block, and the operation asked for leaves the
// graph stores as they were.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include <string>
#include <vector>

struct WinRec_tag;
struct krrect;
struct vnSimBlock_tag;

class VN_EXPORT StateConfiguratorBlockMgr : public ConfiguratorBlockMgr {
public:
    ~StateConfiguratorBlockMgr() override;
    // GrCheckHardwareIncompatibleBlocks with the same arguments.
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    // An uncommented block added to a graph under synchronous semantics is checked by its kind.
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    // A block uncommented in a synchronous environment is checked (a state control for classic
    // nesting, any other by its kind).
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // ---- edit-time checks -------------------------------------------------------------------------
    // Walks the graph and the subsystems below it (not into charts), skipping the configurator
    // block, commented blocks and, while the diagram's load-save flag bit 1 is set, linked blocks;
    // nothing is checked while bit 0 (loading) is set. Throws the first refusal.
    static void GrCheckHardwareIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block);
    static void grCheckHardwareUnsupportedBlocks(const VNBlock* block);
    // In this order: a kind marked in its type record, a block that says it is unsupported
    // (BlocksNotSupportedByHardwareSemantics); a trigger port (TriggerPortBlockNotCompliant); a From
    // Workspace block (FromWorkSpaceBlockNotCompliant); a continuous-time kind
    // (ContinuousBlocksNotSupportedByHardwareSemantics).
    static void grCheckHardwareUnsupportedBlockType(const VNBlock* block);
    // A classic state control: NoClassicInsideHardwareSemantics with its own path.
    static void grCheckNestedClassicInsideSynchronous(const VNBlock* block);
    static void GrCheckClassicNestedInsideSynchronous(const vnGraph* graph, const VNBlock* block);
    // The graph's manager of kind 0 serves a block.
    static bool grUseHardwareSemantics(const vnGraph* graph);

    // ---- queries ------------------------------------------------------------------------------
    // True when the block's type name is "StateControl".
    static bool IsStateConfiguratorBlock(const VNBlock* block);
    // Whether the subsystem's content graph has a state-control block of its own: the manager of
    // kind 0 of the graph is there and differs from the one last handed down to the subsystem.
    static bool SubsystemHasHardwareConfiguratorBlock(const VNBlock* subsystem) noexcept;
    // The synchronous badge: on the outermost subsystem at which synchronous semantics starts, and
    // on a (non-scratch) graph with a manager of kind 0.
    static bool ShowBlockHardwareBadge(const VNBlock* block);
    static bool ShowGraphHardwareBadge(const vnGraph* graph);
    // False while VNFEAT_StateControl is 0 (each call reads it once); otherwise whether the graph
    // that holds the block runs under synchronous semantics.
    static bool BlockIsInHardwareEnvironment(const VNBlock* block);

    // Whether the block has a reset (enable) parameter port fed by an input port.
    static bool blockHasResetPrmPort(const VNBlock* block);
    static bool blockHasEnablePrmPort(const VNBlock* block);
    static bool BlockHasControlPrmPorts(const VNBlock* block);

    // Whether an enable value is high: a boolean that is nonzero, a double or single above zero,
    // any other type by the block's data-type table (its is-positive test of one element). Raises
    // no diagnostic: a failing test reads as low.
    static bool CheckEnableHigh(const vnSimBlock_tag* simBlock, const void* value, int dataType);

    // Marks the block's enable and reset parameter ports beside their input ports (nothing for a
    // block without them or too small for the symbols).
    static void DrawControlPortIcon(const VNBlock* block, WinRec_tag* window);
    // The square in which the symbol of the control parameter port at that input is drawn.
    static krrect controlPortIconRect(const VNBlock* block, WinRec_tag* window, int portIndex);

    // ---- compliance walk before compilation ---------------------------------------------------
    // Checks the model below the root graph against the rules of synchronous semantics and marks the
    // compiled diagram (0x20000: synchronous semantics is used; 0x10000: a block with states lies
    // under it). Throws the first violation.
    static void CompCheckHardwareSemanticCompliance(const vnGraph* graph);
    // The walk of one graph: whether an enclosing subsystem runs output and update combined, and
    // whether the first enclosing conditionally executed subsystem that supports a choice of state
    // semantics is classic or synchronous.
    static void compCheckHardwareCompliance(const vnGraph* graph, bool combined, bool classicCondExec,
                                            bool syncCondExec);
    static void compCheckVarDimsFrameModeAndSampleTime(const VNBlock* block);
    static void compCheckStatesForHardwareCompliance(const VNBlock* block, bool combined, bool syncCondExec);
    static void compCheckActionSubsysConsistency(const VNBlock* actionSubsystem);
    static bool compCheckBlockHasStates(const VNBlock* block);
    static bool compDetectBlockHasStates(const VNBlock* block);
    static bool compDetectBlockHasPotentialStates(const VNBlock* block);
    static bool useConservativeCheckStates(const VNBlock* block);
};

// The nearest enclosing subsystem that runs output and update combined, and the nearest enclosing
// subsystem whose graph supports a choice of state semantics; null when the search reaches the top
// of the model without finding one.
VN_EXPORT const VNBlock* findCombinedOutputUpdateSubsys(const VNBlock* block);
VN_EXPORT const VNBlock* findCondExecSubsysWithDiffStateSemantics(const VNBlock* block);
