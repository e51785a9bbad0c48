#pragma once
// The dialog parameters of the Goto block (indices GotoBlk::Param): "GotoTag", "IconDisplay",
// "TagVisibility", "FromBlocks" (computed: the corresponding From blocks), "TagVisibilityBlock"
// (computed: the path of the scoped Goto's visibility block) and "Figure". One list serves every
// Goto; made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
class VNPrmDesc;

// "FromBlocks": an N-by-1 structure (name, handle) of the Goto's corresponding From blocks, in set
// order; none for the default block. The descriptor keeps the last array it built.
class VN_EXPORT FromBlocksDxArrayPrmDesc : public VNDxArrayPrmDesc<VNBlock> {
public:
    explicit FromBlocksDxArrayPrmDesc(const char* name);
    ~FromBlocksDxArrayPrmDesc() override;
    VNPrmDesc* clone() const override;
    const dxArray_tag* const* getDxArrayPtr(VNSVKRObjectBase* object, int index) const override;

protected:
    FromBlocksDxArrayPrmDesc(const FromBlocksDxArrayPrmDesc& other);

private:
    mutable std::shared_ptr<dxArray_tag> mBuilt;
    mutable const dxArray_tag* mBuiltPtr = nullptr;
};

// "TagVisibility" of the Goto: the block's stored enumeration value, set without diagnostics.
class VN_EXPORT GotoTagVisibilityPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    using VNEnumPrmDesc<VNBlock, int, VNBlock>::VNEnumPrmDesc;
    ~GotoTagVisibilityPrmDesc() override;
    VNPrmDesc* clone() const override;
    int getEnumValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;
};

class VN_EXPORT GotoBlkPrmDescs : public VNPrmDescList {
public:
    GotoBlkPrmDescs();
    ~GotoBlkPrmDescs() override;

    static GotoBlkPrmDescs* getInstance();
    // Description, help key "GOTO/FROM", the descriptors.
    static void setStaticDialogInfo(VNBlock* block);
    // GotoTag "A", IconDisplay "Tag", TagVisibility "local".
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);

    static GotoBlkPrmDescs* mpGotoBlkPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mDescs[6];
};
