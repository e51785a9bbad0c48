#pragma once
// The per-kind manager of a configurator block: it checks what may be added to, or uncommented in,
// the part of the hierarchy the block configures. The block owns its manager; graph stores and
// subsystem caches only point at it.

#include "buildinfo/vn_export.hpp"

class ConfiguratorBlock;
class SubsystemBlock;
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

    // ---- handing managers down the hierarchy -------------------------------------------------
    // Installs newMgr in the graph in place of oldMgr (the kind is newMgr's, else oldMgr's; one of
    // them must be given) and hands it down to the graph's uncommented subsystems whose cache held
    // oldMgr, which are redrawn. The graph is redrawn when a manager comes or goes. Scratch graphs
    // keep no managers.
    static void GrPropagateConfigCache(vnGraph* graph, const ConfiguratorBlockMgr* newMgr,
                                       const ConfiguratorBlockMgr* oldMgr);
    // Stores the manager (or null) in the subsystem's cache of the kind and, when the subsystem's
    // graph was inheriting the cache's previous manager, into that graph; a graph with a manager of
    // its own stops the descent.
    static void GrPropagateConfigCache(const SubsystemBlock* subsystem, ConfiguratorBlockIndex index,
                                       const ConfiguratorBlockMgr* mgr);
    // Makes a manager for the configurator block, checks the graph with it and installs it in the
    // graph (the block owns it); a commented block gets none unless forced. A refusal of the check
    // passes on and changes nothing.
    static void GrCreateConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block, bool force);
    // Takes the manager of the block's kind out of the graph (it inherits again from the graph that
    // holds its owner, or has none at the top) and destroys the block's manager.
    static void GrRemoveConfiguratorAndPropagateCache(vnGraph* graph, ConfiguratorBlock* block);
};
