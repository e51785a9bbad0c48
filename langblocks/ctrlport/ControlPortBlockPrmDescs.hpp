#pragma once
// The base of the control-port kinds' parameter lists: what each kind's list supplies (its default
// values, its description, its help key) and the dialog registration they share.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

class ControlPortBlock;
class VNBlock;
class VNPrmDesc;

class VN_EXPORT ControlPortBlockPrmDescs : public VNPrmDescList {
public:
    ~ControlPortBlockPrmDescs() override;

    // ---- added operations, in slot order ---------------------------------------------------------
    virtual void setDefaultGrPrmValues(ControlPortBlock* block) = 0;
    virtual vnsvStringOrID getBlockDescription() const = 0;
    virtual const char* getHelpKey() const = 0;

    // The block's dialog information: description, help key, the list's descriptors and their count.
    void setStaticDialogInfo(ControlPortBlock* block);
    // The block's values record for the list's parameters; when it cannot be made the block gets an
    // out-of-memory warning and stays without one.
    void setDynamicDialogInfo(ControlPortBlock* block);
    // Static information, values record, then the kind's default values.
    void regBlockDialog(ControlPortBlock* block);
    // Enables or disables the parameter of the descriptor on the block; `changed` becomes true only
    // when the state changed (it is left alone otherwise).
    static void updateDialogForRootLevelPort(VNBlock* block, bool enable, VNPrmDesc* desc, bool& changed);

protected:
    ControlPortBlockPrmDescs();
};
