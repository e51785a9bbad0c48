#pragma once
// Base of the configurator blocks (state control, unit configuration, reference clock, event
// listener): blocks that configure the part of the hierarchy they sit in and never execute.

#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <memory>

class VN_EXPORT ConfiguratorBlock : public VNBlock {
public:
    ConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy never shares or copies the manager.
    explicit ConfiguratorBlock(const ConfiguratorBlock* other);
    ~ConfiguratorBlock() override;

    bool isVirtual(VNBlkVirtualQueryType query) const override;
    void InitOrCheckPreCompileData() override;
    // Refuses a second block of the kind in the graph (the duplicate check); a scratch graph takes
    // any. The flag is not used.
    void checkCanAddToGraph(bool topLevel, const vnGraph* graph) override;

    // Whether commenting or uncommenting the block withdraws or provides its manager.
    virtual bool getIsInConfiguratorEnvironment() const;
    virtual ConfiguratorBlockIndex getConfiguratorBlockIndex() const = 0;

    ConfiguratorBlockMgr* getConfiguratorBlockMgr() const noexcept { return mConfiguratorBlockMgr.get(); }
    void setConfiguratorBlockMgr(std::unique_ptr<ConfiguratorBlockMgr> mgr) noexcept
    {
        mConfiguratorBlockMgr = std::move(mgr);
    }

private:
    std::unique_ptr<ConfiguratorBlockMgr> mConfiguratorBlockMgr;
};
