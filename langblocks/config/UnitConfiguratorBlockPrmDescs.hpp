#pragma once
// The dialog parameters of the unit configuration block, in dialog order (their indices are
// UnitConfiguratorBlock::Param): "UnitSystems" (the list as a cell array, built from the block's
// list), "UnitSystemsStr" (the text form) and "AllowAllUnitSystems". One list serves every block; it
// is made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
class VNPrmDesc;
class vnsvStringOrID;

class VN_EXPORT UnitConfiguratorBlockPrmDescs : public VNPrmDescList {
public:
    UnitConfiguratorBlockPrmDescs();
    // Releases "AllowAllUnitSystems", then "UnitSystemsStr", then "UnitSystems".
    ~UnitConfiguratorBlockPrmDescs() override;

    static UnitConfiguratorBlockPrmDescs* getInstance();
    static const vnsvStringOrID& getBlockDescription();

    const VNPrmDesc* getUnitSystemsDesc() const noexcept { return mUnitSystems.get(); }

    // Description, help key "UNITCONFIGURATION", the descriptors and their count, the list.
    static void setStaticDialogInfo(VNBlock* block);
    // The values record of the three parameters; throws the out-of-memory diagnostic when it cannot
    // be made.
    static void setDynamicDialogInfo(VNBlock* block);
    // An empty list, no "UnitSystems" text, "UnitSystemsStr" the keyword, "AllowAllUnitSystems" on.
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);
    static void DialogCallback(VNBlock* block, int index);

    static UnitConfiguratorBlockPrmDescs* mpUnitConfiguratorBlockPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mUnitSystems;
    std::unique_ptr<VNPrmDesc> mUnitSystemsStr;
    std::unique_ptr<VNPrmDesc> mAllowAllUnitSystems;
};
