#pragma once
// The manager of the reference-clock kind (configurator index 2): installed in the graph that holds
// an ideal clock block and inherited below it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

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
    // of the graph differs from the one last handed down to the subsystem.
    static bool SubsystemHasReferenceClockBlock(const VNBlock* subsystem) noexcept;
};
