#pragma once
// The dialog parameters of the From block (indices FromBlk::Param): "GotoTag", "IconDisplay",
// "GotoBlock" (computed: the best-guess Goto), "Figure" (always -1), "GotoTagList" (an array kept
// with the block) and "TagVisibility". One list serves every From; made by its first user and kept
// for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class EnumMsgIds;
class VNBlock;
class VNPrmDesc;

class VN_EXPORT FromBlkPrmDescs : public VNPrmDescList {
public:
    FromBlkPrmDescs();
    ~FromBlkPrmDescs() override;

    static FromBlkPrmDescs* getInstance();
    // Description, help key "GOTO/FROM", the descriptors.
    static void setStaticDialogInfo(VNBlock* block);
    // The block's values record for the dialog parameters; when it cannot be made the block reports
    // an out-of-memory warning and keeps none.
    static void setDynamicDialogInfo(VNBlock* block);
    // GotoTag "A", IconDisplay 0 (tag), TagVisibility 0 (local).
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);

    // The visibility choices: local 0, scoped 1, global 2.
    static const EnumMsgIds& TagVisibility_EnumStr();

    static FromBlkPrmDescs* mpFromBlkPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mDescs[6];
};
