#pragma once
// The dialog parameters of the state control block: its one parameter "StateControl" (0 Classic,
// 1 Synchronous). One list serves every block; it is made by its first user and kept for the
// process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class ConfiguratorEnumMsgIdPrmDesc;
class EnumMsgIds;
class VNBlock;
class vnsvStringOrID;

class VN_EXPORT StateConfiguratorBlockPrmDescs : public VNPrmDescList {
public:
    StateConfiguratorBlockPrmDescs();
    ~StateConfiguratorBlockPrmDescs() override;

    static StateConfiguratorBlockPrmDescs* getInstance();
    // The StateControl descriptor and its ID (its position in the list).
    const ConfiguratorEnumMsgIdPrmDesc* getStateControlPrmDesc() const noexcept { return mStateControl.get(); }
    static int stateControlPrmId();
    // The two choices, Classic (0) then Synchronous (1).
    static const EnumMsgIds& getStateControlChoices();
    static vnsvStringOrID getBlockDescription();

    // StateControl = 0.
    static void setDefaultGrPrmValues(VNBlock* block);
    // The block kind's dialog information: description, help key "STATECONTROL", the descriptor.
    static void setStaticDialogInfo(VNBlock* block);
    // The block's values record; throws the out-of-memory diagnostic when it cannot be made.
    static void setDynamicDialogInfo(VNBlock* block);
    static void regBlockDialog(VNBlock* block);
    static void DialogCallback(VNBlock* block, int index);

    static StateConfiguratorBlockPrmDescs* mpStateConfiguratorBlockPrmDescs;

private:
    std::shared_ptr<ConfiguratorEnumMsgIdPrmDesc> mStateControl;
};
