#pragma once
// The manager of the unit-configuration kind (configurator index 1): installed in the graph that
// holds a unit configuration block and inherited below it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

class VN_EXPORT UnitConfiguratorBlockMgr : public ConfiguratorBlockMgr {
public:
    ~UnitConfiguratorBlockMgr() override;
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // True when the block's type name is "UnitConfiguration".
    static bool IsUnitConfiguratorBlock(const VNBlock* block);
};
