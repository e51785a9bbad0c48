#pragma once
// The manager of the reference-clock kind (configurator index 2): installed in the graph that holds
// an ideal clock block and inherited below it. It never refuses anything; its static queries give
// the engine the absolute time of a component and of a compiled diagram's root.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

class VNRootBD;

namespace VNDateTime {
class DateTime;
}

class VN_EXPORT ReferenceClockBlockMgr : public ConfiguratorBlockMgr {
public:
    ~ReferenceClockBlockMgr() override;
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // True when the block's type name is "IdealClock".
    static bool IsReferenceClockBlock(const VNBlock* block);
    // Whether the subsystem's content graph has a reference clock of its own: the manager of kind 2
    // of the graph is there and differs from the one last handed down to the subsystem.
    static bool SubsystemHasReferenceClockBlock(const VNBlock* subsystem) noexcept;

    // The master time of the clock in effect for the block's graph; null for none (or a scratch
    // graph).
    static VNDateTime::DateTime* BlockGetComponentAbsoluteTime(const VNBlock* block);
    // The master time of the clock of the compiled diagram's root graph; null unless status bit 30
    // of the diagram is set.
    static VNDateTime::DateTime* GetRootAbsoluteTime(const VNRootBD* bd);
    // Whether a clock is in effect in the graph.
    static bool ShowGraphBadge(const vnGraph* graph);
    // Whether the block is the outermost subsystem that carries a clock: its content graph has one,
    // the graph that holds it has none.
    static bool ShowBlockBadge(const VNBlock* block);
    // Walks the graph and every subsystem graph below; it checks and reports nothing.
    static void CompCheckComponentTimeCompliance(const vnGraph* graph);
    static void compCheckComponentTimeCompliance(const vnGraph* graph);
};
