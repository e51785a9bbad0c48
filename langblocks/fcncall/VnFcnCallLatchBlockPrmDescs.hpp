#pragma once
// The dialog of the function-call feedback latch: no parameters. One list serves every latch; it
// is made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

class VNBlock;
class vnsvStringOrID;

class VN_EXPORT VnFcnCallLatchBlockPrmDescs : public VNPrmDescList {
public:
    VnFcnCallLatchBlockPrmDescs();
    ~VnFcnCallLatchBlockPrmDescs() override;

    static VnFcnCallLatchBlockPrmDescs* getInstance();
    // Vantric:dialog:VN_DSCPT_FCNCALL_LATCH.
    static const vnsvStringOrID& getBlockDescription();
    // Description, help key "FCNCALL_LATCH", the (empty) descriptor list and its count.
    static void setStaticDialogInfo(VNBlock* block);

    static VnFcnCallLatchBlockPrmDescs* mFcnCallLatchBlkPrmDescs;
};
