#pragma once
// The From block (type 51): no input and one output, which carries the input signal of the Goto
// block whose tag it names (see GotoBlk for the visibilities). The block is virtual: the engine
// links it to its Goto during compilation (SetGotoBlock) and joins its output to the Goto's source
// through the walk-throughs; compiled attributes reaching its output go on to the linked Goto.

#include "buildinfo/vn_export.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"

#include <memory>
#include <string>

class vnGraph;
struct dxArray_tag;
struct utSet;

class VN_EXPORT FromBlk : public GotoFromBlock {
public:
    enum Param : int {
        PRM_GOTO_TAG = 0,
        PRM_ICON_DISPLAY = 1,
        PRM_GOTO_BLOCK = 2,
        PRM_FIGURE = 3,
        PRM_GOTO_TAG_LIST = 4,
        PRM_TAG_VISIBILITY = 5,
    };

    explicit FromBlk(VnBlockContext* context);
    explicit FromBlk(const FromBlk* other);
    ~FromBlk() override;

    // The default block: type 51, name "From", no input, one signal output.
    static VNBlock* CreateCoreDefaultFromBlock(VnBlockContext* context);

    // The Goto block the engine linked this From block to (null before linking).
    VNBlock* GetGotoBlock() const noexcept { return mGotoBlock; }
    // Links the Goto; a Goto also gives the From its TagVisibility value.
    void SetGotoBlock(VNBlock* gotoBlock);
    // The Goto this From resolves to now: local, then scoped, then global (null: none). The From's
    // tag is taken as stored.
    VNBlock* GetBestGuessGotoBlock() const;
    // The checked tag when there is one, else the stored GotoTag value.
    const char* GetTag() const;
    void SetTag(const char* tag);
    void SetTag(const std::u16string& tag);
    TagVisibility GetTagVisibility() const;
    void SetTagVisibility(TagVisibility visibility);
    int GetIconDisplayOpt() const;
    // The label of the signal at the From's output.
    std::u16string GetSignalLabelFromIconDisplayStr() const;

    // "GotoBlock": a 1-by-1 structure (name, handle) of the best-guess Goto; none for the default block.
    static dxArray_tag* GetGotoBlockNameAndHandleInfo(VNBlock* block, int index);
    // "Figure": always -1; a write stores nothing.
    static double get_figure_handle(VNBlock* block, int index);
    static vnsvDiagnosticImpl* set_figure_handle(VNBlock* block, double value, int index);
    // "GotoTagList": the array kept with the block (null: none); a null or empty array clears it.
    static const dxArray_tag* GetGotoTagList(VNBlock* block, int index);
    static vnsvDiagnosticImpl* SetGotoTagList(VNBlock* block, const dxArray_tag* list, int index);

    // The From blocks of the tag for a Goto: local ones of the graph (no subsystem entered), scoped
    // ones in the graph and its virtual subsystems, global ones anywhere below the graph. Commented-out
    // blocks never count; scoped and global ones only when their Goto is this one. A null set returns
    // at once; a failed insertion answers the out-of-memory diagnostic.
    static vnsvDiagnosticImpl* FindLocalFromBlocks(utSet* set, const vnGraph* graph, const char* tag);
    static vnsvDiagnosticImpl* FindScopedFromBlocks(utSet* set, const vnGraph* graph, const VNBlock* gotoBlock,
                                                    const char* tag);
    static vnsvDiagnosticImpl* FindGlobalFromBlocks(utSet* set, const vnGraph* graph, const VNBlock* gotoBlock,
                                                    const char* tag);

    // ---- VNBlock ---------------------------------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void CloseChildren() override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // The bus source of the output is the linked Goto's input 0 (none without a linked Goto).
    std::vector<vnPort*> busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info,
                                               int flag) const override;
    const VnBlockCapabilities* getCapabilities() const override;
    int getCGIRSupportLevel() const override;

    // ---- propagation -------------------------------------------------------------------------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

private:
    char* mTagCache = nullptr; // utStrdup; the stripped tag of the last successful check
    VNBlock* mGotoBlock = nullptr;
    double mFigureHandle = -1.0;
    std::shared_ptr<dxArray_tag> mGotoTagList;
};
