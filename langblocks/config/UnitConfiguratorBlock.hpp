#pragma once
// The unit configuration block ("UnitConfiguration", default name "Unit System Configuration"): the
// configurator of kind 1. Placed in a graph it states which unit systems the units of that graph,
// and of every subsystem below without a block of its own, may belong to. It has no ports and never
// executes. It keeps its list of unit-system names here; the text form "UnitSystemsStr" and the
// flag "AllowAllUnitSystems" are its dialog values (UnitConfiguratorBlockPrmDescs).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"

#include <string>
#include <vector>

class vnsvDiagnosticImpl;
struct dxArray_tag;

class VN_EXPORT UnitConfiguratorBlock : public ConfiguratorBlock {
public:
    // Dialog parameters, in dialog order.
    enum Param : int {
        PRM_UNIT_SYSTEMS = 0,
        PRM_UNIT_SYSTEMS_STR = 1,
        PRM_ALLOW_ALL_UNIT_SYSTEMS = 2,
        NUM_DIALOG_PARAMS = 3,
    };

    UnitConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // The list of the other block, without a manager.
    explicit UnitConfiguratorBlock(const UnitConfiguratorBlock* other);
    ~UnitConfiguratorBlock() override;

    // The default block, owned by the caller: every unit system allowed, its icon registered.
    static UnitConfiguratorBlock* CreateCoreDefaultUnitConfiguratorBlock(VnBlockContext* context);

    // ---- operations of the block base ----------------------------------------------------------
    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    // "unitSys1" to "unitSys4": the keyword when every system is allowed, else the first names
    // ("..." in the fourth when there are more than four).
    void PrepareIconData(VNBlockIcon::IconData* data) override;
    void DialogCallback(int index) override;
    const char* getDialogController() const override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;

    // ---- the settings ------------------------------------------------------------------------
    const std::vector<std::u16string>& getAllowedUnitSys() const noexcept { return mAllowedUnitSys; }
    // Replaces the list (no lookup, no parameter changes).
    void setAllowedUnitSys(const std::vector<std::u16string>& names);
    bool getAllUnitSystemsAllowed() const;
    // The "AllowAllUnitSystems" setter; its diagnostic is thrown.
    void setAllUnitSystemsAllowed(bool allowed);

    // ---- the descriptors' callbacks: a diagnostic instead of a throw; null on success ----------
    // A cell array of names: refuses what is no non-empty cell array of texts, and a list of empty
    // names only; names the database lacks are kept and warned about once.
    static vnsvDiagnosticImpl* setUnitSystemsValue(VNBlock* block, const dxArray_tag* value, int index);
    // The list (every database system for an empty one) as a new n-by-1 cell array of texts.
    static dxArray_tag* getUnitSystemsValue(const VNBlock* block, int index);
    // The text form, split at commas and trimmed; the keyword among the entries turns the flag on.
    // Any text is taken, stored as given.
    static vnsvDiagnosticImpl* setUnitSystemsStr(VNBlock* block, const std::u16string& text);
    static std::u16string getUnitSystemsStr(const VNBlock* block);
    static vnsvDiagnosticImpl* setAllowAllUnitSystems(VNBlock* block, bool allowed);
    static bool getAllowAllUnitSystems(const VNBlock* block);

    // Makes the list empty (the defaults).
    void clearAllowedUnitSys() noexcept { mAllowedUnitSys.clear(); }

private:
    std::vector<std::u16string> mAllowedUnitSys;
};
