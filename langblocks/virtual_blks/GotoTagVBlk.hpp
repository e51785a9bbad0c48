#pragma once
// The Goto Tag Visibility block (type 57): no ports; by its place in the model it marks the graph in
// which a scoped Goto tag is known. Scoped Goto blocks of its tag in its graph or below it, and the
// From blocks that read them, belong to it. Model blocks are clones of the default block made by the
// factory; only clones carry the record of the checked tag and the visibility source.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <memory>
#include <string>

class vnGraph;

class VN_EXPORT GotoTagVBlk : public VNBlock {
public:
    explicit GotoTagVBlk(VnBlockContext* context);
    explicit GotoTagVBlk(const GotoTagVBlk* other);
    ~GotoTagVBlk() override;

    // The default block: type 57, name "GotoTagVisibility", no ports, GotoTag "A".
    static VNBlock* CreateCoreDefaultGotoTagVBlock(VnBlockContext* context);

    // The nearest visibility block of the tag seen from the graph: the first block of type 57 in the
    // graph's block order whose stored GotoTag equals the tag exactly (a null tag is empty text), else
    // the same search in the graph holding the graph's owner block, up to the model's root graph.
    static VNBlock* sFindNearestGotoTagBlock(const vnGraph* graph, const char* tag);
    // The stored GotoTag text (empty text when none).
    static const char* sGetGotoTagVisibilityBlockTagNameParameter(const VNBlock* block);
    // The tag the last successful parameter check kept (empty before, and for the default block).
    static const char* sGetGotoTagVisibilityBlockTagName(const VNBlock* block);
    static VNBlock* sGetGotoTagVisibilitySrc(const VNBlock* block);
    static void sSetGotoTagVisibilitySrc(VNBlock* block, VNBlock* source);
    // True when a visibility source is recorded, else whether the block's graph holds any Goto block.
    static bool sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(const VNBlock* block);

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void PrepareIconData(VNBlockIcon::IconData* data) override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;
    // Strips the tag and keeps it; an invalid tag throws Vantric:blocks:InvGotoFromTagName(path, 63)
    // and keeps the previous one.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // The constant rate (period and offset infinite, rate kind 6).
    void InitOrCheckPreCompileData() override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;

    // The classic icon text of a stored tag: "{" + at most 63 characters after the leading white
    // space, trailing white space removed, + "}".
    static std::u16string classicIconText(const std::u16string& storedTag);

private:
    struct Record {
        char tagName[64] = {};
        VNBlock* visibilitySource = nullptr;
    };
    static Record* recordOf(const VNBlock* block);

    std::unique_ptr<Record> mRecord;
};
