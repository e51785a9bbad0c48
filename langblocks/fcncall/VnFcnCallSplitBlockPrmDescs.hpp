#pragma once
// The dialog parameters of the function-call split, in dialog order (indices are
// VnFcnCallSplitBlock::Param): "IconShape", "NumOutputPorts" and "OutputPortLayout". One list
// serves every split; it is made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class EnumMsgIds;
class VNBlock;
class VNPrmDesc;
class vnsvStringOrID;

class VN_EXPORT VnFcnCallSplitBlockPrmDescs : public VNPrmDescList {
public:
    VnFcnCallSplitBlockPrmDescs();
    ~VnFcnCallSplitBlockPrmDescs() override;

    static VnFcnCallSplitBlockPrmDescs* getInstance();
    // The icon shapes: distinctive (0), round (1); the layouts: default (0), alternate (1).
    static const EnumMsgIds& getIconShapeChoices();
    static const EnumMsgIds& getOutputPortLayoutChoices();
    static const vnsvStringOrID& getBlockDescription();

    // Description, help key "functioncallsplit", the descriptors and their count (3).
    static void setStaticDialogInfo(VNBlock* block);
    // Round icon, "2" outputs, alternate layout.
    static void setDefaultGrPrmValues(VNBlock* block);

    static VnFcnCallSplitBlockPrmDescs* mFcnCallSplitBlk_PrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mIconShape;
    std::unique_ptr<VNPrmDesc> mNumOutputPorts;
    std::unique_ptr<VNPrmDesc> mOutputPortLayout;
};
