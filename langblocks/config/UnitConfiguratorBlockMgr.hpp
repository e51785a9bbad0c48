#pragma once
// The manager of the unit-configuration kind (configurator index 1): installed in the graph that
// holds a unit configuration block and inherited below it. It never refuses anything; its static
// queries tell the engine which unit systems a block may use: those of the unit configuration
// block in effect for the block's graph, else those of the diagram's setting.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <string>
#include <vector>

class UnitConfiguratorBlock;

namespace VNUnitSys {
class UnitSystem;
}

// Forces the engine's diagnostic checking of units (read by the engine only).
VN_DECLARE_TESTING_HOOK(VantricUnitsDiagnostics);

class VN_EXPORT UnitConfiguratorBlockMgr : public ConfiguratorBlockMgr {
public:
    using UnitSystems = std::vector<const VNUnitSys::UnitSystem*>;

    ~UnitConfiguratorBlockMgr() override;
    void GrCheckIncompatibleBlocks(const vnGraph* graph, const ConfiguratorBlock* block) const override;
    void GrCheckBlockCanAddToGraph(const VNBlock* block, const vnGraph* graph) override;
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;
    bool configuratorBlockTypeMatchesMgr(const VNBlock* block) const override;

    // True when the block's type name is "UnitConfiguration".
    static bool IsUnitConfiguratorBlock(const VNBlock* block);

    // The manager of kind 1 of the block's graph, or of that graph's root graph; null for none.
    static ConfiguratorBlockMgr* getConfiguratorBlockMgrFromBlock(const VNBlock* block);
    static ConfiguratorBlockMgr* getConfiguratorBlockMgrFromRootGraph(const VNBlock* block);
    // The unit configuration block in effect for the block's graph; null for none.
    static UnitConfiguratorBlock* GetConfiguratorBlockForBlock(const VNBlock* block);

    // The systems allowed for the block: its unit configuration block's (every system when it allows
    // all), else those named by the diagram's setting. Names the database lacks are left out.
    static UnitSystems GetAllowedUnitSystems(const VNBlock* block);
    // Their names joined by "," (never the keyword).
    static std::u16string GetAllowedUnitSystemsStr(const VNBlock* block);
    static bool IsUsingDefaultAllowedUnitSystems(const VNBlock* block);
    // True when every system is allowed or the unit table says the unit fits the allowed ones (a unit
    // id the table does not know counts as compatible).
    static bool CheckUnitCompatibleWithAllowedUnitSystems(const VNBlock* block, int unitId);
    // True when the block's graph gets its unit configuration from another block than the graph
    // above it (a top graph with a manager counts as different).
    static bool CheckAllowedUnitSystemsDifferentFromParent(const VNBlock* block);

    // The systems of the names (every system when one of them is the keyword); unknown names are
    // skipped.
    static UnitSystems UnitSystemNamesToObjects(const std::vector<std::u16string>& names);
    // The same for a comma-separated text (entries trimmed; adjacent commas give empty entries).
    static UnitSystems UnitSystemStringToObjects(const std::u16string& text);
    static UnitSystems getDefaultAllowedUnitSystems();

    static int GetUnitDisplayFormat(const VNBlock* block);
    static int getDefaultUnitDisplayFormat();
    static int getDefaultUnitMismatchMode();
};
