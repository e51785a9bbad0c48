#pragma once
// The per-kind manager of a configurator block: it checks what may be added to, or uncommented in,
// the part of the hierarchy the block configures. The block owns its manager; graph stores and
// subsystem caches only point at it.

#include "buildinfo/vn_export.hpp"

class ConfiguratorBlock;
class VNBlock;
class vnGraph;

enum ConfiguratorBlockIndex : int {
    CONFIGURATOR_STATE_CONTROL = 0,
    CONFIGURATOR_UNIT_CONFIGURATION = 1,
    CONFIGURATOR_REFERENCE_CLOCK = 2,
    CONFIGURATOR_EVENT_LISTENER = 3,
};

class VN_EXPORT ConfiguratorBlockMgr {
public:
    virtual ~ConfiguratorBlockMgr();
    // Called before the manager is installed in the graph; throws a diagnostic to refuse. A null block
    // means a manager handed to a newly added subsystem.
    virtual void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const = 0;
    virtual void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) = 0;
    virtual void GrCheckBlockCanUncommentInGraph(const VNBlock* block) = 0;
    virtual ConfiguratorBlockIndex getConfiguratorBlockIndex() const = 0;
    virtual bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const = 0;

    // The block this manager serves; null until the manager is installed.
    ConfiguratorBlock* mConfiguratorBlock = nullptr;

    // The manager of a kind last handed down to a subsystem block (its information record's cache);
    // null when there is none, the index lies past the cache or the block has no record.
    static ConfiguratorBlockMgr* getSubsystemCacheEntry(const VNBlock* subsystem, int index) noexcept;
    // The manager of a kind in force in a subsystem block's content graph, or null.
    static ConfiguratorBlockMgr* getContentGraphMgr(const VNBlock* subsystem, int index) noexcept;
};
