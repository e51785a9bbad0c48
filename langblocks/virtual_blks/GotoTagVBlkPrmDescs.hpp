#pragma once
// The one dialog parameter of the Goto Tag Visibility block: "GotoTag" (index 0), a text kept in the
// block's parameter store, default "A". One list serves every block; made by its first user and
// kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
class VNPrmDesc;

class VN_EXPORT GotoTagVBlkPrmDescs : public VNPrmDescList {
public:
    GotoTagVBlkPrmDescs();
    ~GotoTagVBlkPrmDescs() override;

    static GotoTagVBlkPrmDescs* getInstance();

    // Description, help key "GOTO/FROM", the descriptors.
    static void setStaticDialogInfo(VNBlock* block);
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);

    static GotoTagVBlkPrmDescs* mpGotoTagVBlkPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mGotoTag;
};
