#pragma once
// The manager of the state-control kind (configurator index 0): installed in the graph that holds a
// state control block and inherited below it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

struct vnSimBlock_tag;

class VN_EXPORT StateConfiguratorBlockMgr : public ConfiguratorBlockMgr {
public:
    ~StateConfiguratorBlockMgr() override;
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // True when the block's type name is "StateControl".
    static bool IsStateConfiguratorBlock(const VNBlock* block);
    // Whether the subsystem's content graph has a state-control block of its own: the manager of
    // kind 0 of the graph differs from the one last handed down to the subsystem.
    static bool SubsystemHasHardwareConfiguratorBlock(const VNBlock* subsystem) noexcept;
    // Whether an enable value is high: a boolean that is nonzero, a double or single above zero,
    // any other type by the block's data-type table (its is-positive test of one element). Raises
    // no diagnostic: a failing test reads as low.
    static bool CheckEnableHigh(const vnSimBlock_tag* simBlock, const void* value, int dataType);
};
