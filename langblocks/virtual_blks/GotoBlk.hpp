#pragma once
// The Goto block (type 56): one input and no output; it gives its input a tag and a visibility,
// and every From block that names the tag within that visibility carries the input signal on its
// output, without a line. The block is virtual: the engine joins each From's output to the Goto's
// source through the walk-throughs, and the two blocks hand compiled attributes to each other.
//
// Visibility decides which Goto a From finds and which Froms belong to a Goto:
//   local   the Goto and its Froms lie in one graph;
//   scoped  a Goto Tag Visibility block of the tag marks the graph in which the tag is known; the
//           Goto and its Froms lie in that graph or below it;
//   global  anywhere in the model.
// Model blocks are clones of the default block the factory makes; only clones carry the compile
// record (tag and visibility caches, the set of compiled From blocks, the edit-time set).

#include "buildinfo/vn_export.hpp"
#include "langblocks/virtual_blks/GotoFromBlock.hpp"

#include <cstdint>
#include <memory>
#include <string>

class vnGraph;
struct utSet;

enum TagVisibility : std::int32_t { TAG_VISIBILITY_LOCAL = 0, TAG_VISIBILITY_SCOPED = 1, TAG_VISIBILITY_GLOBAL = 2 };

// Compares a Goto tag with a tag: 2 when a is null or cannot be stripped, 0 when the stripped a
// equals b exactly, 1 otherwise.
VN_EXPORT int doesTagMatch(const char* a, const char* b);

class VN_EXPORT GotoBlk : public GotoFromBlock {
public:
    enum Param : int {
        PRM_GOTO_TAG = 0,
        PRM_ICON_DISPLAY = 1,
        PRM_TAG_VISIBILITY = 2,
        PRM_FROM_BLOCKS = 3,
        PRM_TAG_VISIBILITY_BLOCK = 4,
        PRM_FIGURE = 5,
    };

    explicit GotoBlk(VnBlockContext* context);
    explicit GotoBlk(const GotoBlk* other);
    ~GotoBlk() override;

    // The default block: type 56, name "Goto", one signal input, no output, no compile record.
    static VNBlock* CreateCoreDefaultGotoBlock(VnBlockContext* context);

    static int sGetGotoBlockTagVisibilityFromBlockParam(const VNBlock* block);
    static int sGotoIconDisplayOpt(const VNBlock* block);
    // The label of the signal that drives the Goto's input (empty when the input is unconnected).
    static std::u16string sGotoGetIconDisplayStrLabelPart(const VNBlock* block);

    // The Goto blocks of the tag seen from a graph, in the graph's block order (tags compared
    // stripped and exactly): local ones of the graph only; scoped ones of the graph, then of its
    // subsystems (a visibility block of the tag below the first level hides what is below it);
    // global ones anywhere below the graph.
    static VNBlock* sFindNearestLocalGotoBlock(const vnGraph* graph, const char* tag);
    static VNBlock* sFindNearestScopedGotoBlock(const vnGraph* graph, const char* tag, bool nested);
    static VNBlock* sFindNearestGlobalGotoBlock(const vnGraph* graph, const char* tag);

    // The From blocks that belong to the Goto, added to the caller's set; an invalid tag answers
    // Vantric:blocks:InvGotoFromTagName and adds nothing.
    static vnsvDiagnosticImpl* sGetCorrespondingFromBlocksSet(const VNBlock* gotoBlock, utSet* set);
    // The visibility block of a scoped Goto (null otherwise); an invalid tag answers the diagnostic.
    static vnsvDiagnosticImpl* sGetCorrespondingGotoTagVisibilityBlock(const VNBlock* gotoBlock, VNBlock** out);

    // The compile record's sets (null for a block without a record). The edit-time set is replaced,
    // not destroyed, by the setter.
    static utSet* sGetGotoBlockDstSet(const VNBlock* gotoBlock);
    static utSet* sGetCorrespondingFromBlocksSetForEditTimeBusProp(const VNBlock* gotoBlock);
    static void sSetCorrespondingFromBlocksSetForEditTimeBusProp(VNBlock* gotoBlock, utSet* set);

    // The checked tag when the record holds one, else the stored GotoTag value.
    static const char* sGetGotoBlockTag(const VNBlock* gotoBlock);
    // With a record: clears the checked tag and stores the new value; without one: nothing.
    static void sSetGotoBlockTag(VNBlock* gotoBlock, const char* tag);
    static void sSetGotoBlockTag(VNBlock* gotoBlock, const std::u16string& tag);
    // The record's visibility cache (local without a record); the parameter is not touched.
    static TagVisibility sGetGotoBlockTagVisibility(const VNBlock* gotoBlock);
    static void sSetGotoBlockTagVisibility(VNBlock* gotoBlock, TagVisibility visibility);
    // Whether some compiled From block of the Goto lies outside the subsystem.
    static bool sGotoBlockAnyFromsOutsideOfSys(const VNBlock* gotoBlock, const VNBlock* subsystem);

    // Whether the block's diagram is compiled far enough that Froms are linked to their Gotos.
    static bool sIsDiagramLinked(const VNBlock* block);

    // ---- VNBlock ---------------------------------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info) override;
    // The bus type goes on to output 0 of every compiled From; each port it reaches is marked set.
    void setInputPortBusTypeFcn(int port, BusType_T busType) override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    // Leaves (a shared copy of) the bus-source record on the given port and on output 0 of every
    // compiled From, and answers those outputs in set order: the walk goes on from the Froms.
    std::vector<vnPort*> busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info,
                                               int flag) const override;
    const char* getDialogController() const override;
    const VnBlockCapabilities* getCapabilities() const override;
    // The base's Close of the block.
    virtual vnsvDiagnosticImpl* ParentClose();

    // ---- propagation -------------------------------------------------------------------------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

private:
    struct CompileRecord;
    static CompileRecord* recordOf(const VNBlock* block);

    std::unique_ptr<CompileRecord> mRecord;
};
