/*
 * Builds the six dialog parameters of the Goto block and puts them on a block's dialog.
 * regBlockDialog attaches the shared descriptor list, which the first request creates, and then
 * writes the default values by parameter index. Two parameters are computed through GotoBlk's
 * static lookups: the array of From blocks and the path of the visibility block. Since one list
 * serves all Goto blocks, whatever a descriptor keeps between calls is shared too.
 */
#include "langblocks/virtual_blks/GotoBlkPrmDescs.hpp"

#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNDravexIdentifierPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

#include <vector>

namespace {

const EnumMsgIds& gotoVisibilityTable();

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

// The value of "TagVisibilityBlock": the visibility block's full path, or empty.
std::u16string tagVisibilityBlockPath(VNBlock* block, int)
{
    // Stays null for a Goto that is not scoped, and the value is then an empty string; an invalid
    // tag gives a diagnostic, which is thrown on the block.
    VNBlock* found = nullptr;
    vnsvDiagnosticImpl* d = GotoBlk::sGetCorrespondingGotoTagVisibilityBlock(block, &found);
    if (d != nullptr) {
        block->ThrowException(d);
    }
    return found == nullptr ? std::u16string() : found->getFullPath();
}

} // namespace

// ---- FromBlocks ------------------------------------------------------------------------------------

FromBlocksDxArrayPrmDesc::FromBlocksDxArrayPrmDesc(const char* name)
    : VNDxArrayPrmDesc<VNBlock>(name, nullptr, 0, nullptr, vnsvStringOrID(),
                                VNPrmAttribs::create(0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0), nullptr,
                                nullptr, kCategory, Setter(), Getter())
{
}

FromBlocksDxArrayPrmDesc::FromBlocksDxArrayPrmDesc(const FromBlocksDxArrayPrmDesc& other) = default;

FromBlocksDxArrayPrmDesc::~FromBlocksDxArrayPrmDesc() = default;

VNPrmDesc* FromBlocksDxArrayPrmDesc::clone() const
{
    return new FromBlocksDxArrayPrmDesc(*this);
}

// Builds the array anew on each call and answers the address of mBuiltPtr, so the result holds
// only until the next call on this descriptor, even one for another Goto. For the default block
// that address is not null, but the pointer stored there is.
const dxArray_tag* const* FromBlocksDxArrayPrmDesc::getDxArrayPtr(VNSVKRObjectBase* object, int) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    std::shared_ptr<dxArray_tag> built;
    if (block != nullptr && block->getIsClone()) {
        std::vector<VNBlock*> froms;
        if (utSet* set = utCreateSet()) {
            vnsvDiagnosticImpl* d = GotoBlk::sGetCorrespondingFromBlocksSet(block, set);
            // The diagnostic is dropped, so an invalid tag reads as an array with no rows instead
            // of an error.
            vnsvDiscardDiagnostic(d);
            // The elements are copied out first because the matrix needs their number when it is
            // created, and the set can then be destroyed before the allocations below.
            for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
                froms.push_back(static_cast<VNBlock*>(e));
            }
            utDestroySet(set);
        }
        const char* fields[] = {"name", "handle"};
        built.reset(dxCreateStructMatrix(froms.size(), 1, 2, fields), dxDestroyArray);
        bool ok = built != nullptr;
        // Stops at the first failure. With two Froms the array is 2-by-1, and element i takes the
        // full path and the handle of froms[i].
        for (std::size_t i = 0; ok && i < froms.size(); ++i) {
            dxArray_tag* name = dxCreateString_UTF16(froms[i]->getFullPath());
            dxArray_tag* handle = dxCreateDoubleScalar(froms[i]->getHandle());
            ok = name != nullptr && handle != nullptr && dxSetField(built.get(), i, "name", name) &&
                 dxSetField(built.get(), i, "handle", handle);
        }
        // The throw comes before mBuilt is assigned, so after a failure the descriptor still has
        // its former array.
        if (!ok) {
            built.reset();
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
        // Kept by the descriptor until it builds the next one: off the call's allocation list.
        dxSetArrayScope(built.get(), DX_SCOPE_PERSISTENT);
    }
    mBuilt = std::move(built);
    mBuiltPtr = mBuilt.get();
    return &mBuiltPtr;
}

// ---- TagVisibility ----------------------------------------------------------------------------------

GotoTagVisibilityPrmDesc::~GotoTagVisibilityPrmDesc() = default;

VNPrmDesc* GotoTagVisibilityPrmDesc::clone() const
{
    return new GotoTagVisibilityPrmDesc(*this);
}

int GotoTagVisibilityPrmDesc::getEnumValue(VNSVKRObjectBase* object, int index, bool) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? 0 : block->getGrEnumPrmValue(index);
}

vnsvDiagnosticImpl* GotoTagVisibilityPrmDesc::setEnumValue(VNSVKRObjectBase* object, int index, int value, bool) const
{
    if (auto* block = dynamic_cast<VNBlock*>(object)) {
        block->setGrEnumParamValue(index, value);
    }
    return nullptr;
}

// ---- the list -----------------------------------------------------------------------------------------

GotoBlkPrmDescs* GotoBlkPrmDescs::mpGotoBlkPrmDescs = nullptr;

// Each slot of mDescs is filled at its GotoBlk::Param index and added in that order, so that a
// descriptor's place agrees with the index its value is stored under: TagVisibility is slot 2 and
// its default is written to 2. A new parameter needs an enum entry, a larger mDescs and a slot
// filled here.
GotoBlkPrmDescs::GotoBlkPrmDescs()
{
    const VNPrmAttribs tagAttribs =
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0x40000000000000, 0);
    mDescs[GotoBlk::PRM_GOTO_TAG] =
        std::make_unique<VNDravexIdentifierPrmDesc>("GotoTag", nullptr, 0, nullptr,
                                                    prompt<Vantric::blkprm_prompts::GotoTag>(), tagAttribs, nullptr,
                                                    nullptr, kCategory);
    auto icon = std::make_unique<VNEnumPrmDesc<VNBlock, int, VNBlock>>(
        "IconDisplay", "IconDisplayOpt", 0, nullptr, prompt<Vantric::blkprm_prompts::IconDisplay>(),
        VNPrmAttribs::create(0x1, 0x10, 0x8000, 0x4000000, 0x80000000, 0x100000000, 0x200000000, 0),
        &IconDisplay_EnumStr(), nullptr, nullptr, kCategory);
    // Gives IconDisplay the flag that tagAttribs already holds for the tag and the visibility;
    // done before the move, which leaves icon empty.
    icon->setAttrib(0x40000000000000);
    mDescs[GotoBlk::PRM_ICON_DISPLAY] = std::move(icon);
    mDescs[GotoBlk::PRM_TAG_VISIBILITY] = std::make_unique<GotoTagVisibilityPrmDesc>(
        "TagVisibility", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::GotoTagVis>(), tagAttribs,
        &gotoVisibilityTable(), nullptr, nullptr, kCategory);
    mDescs[GotoBlk::PRM_FROM_BLOCKS] = std::make_unique<FromBlocksDxArrayPrmDesc>("FromBlocks");
    mDescs[GotoBlk::PRM_TAG_VISIBILITY_BLOCK] = std::make_unique<VNStringPrmDesc>(
        "TagVisibilityBlock", nullptr, 0, nullptr, vnsvStringOrID(),
        VNPrmAttribs::create(0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000, 0), nullptr, nullptr,
        kCategory, VNStringPrmDesc::Setter(), VNStringPrmDesc::Getter(&tagVisibilityBlockPath));
    mDescs[GotoBlk::PRM_FIGURE] = std::make_unique<VNStringPrmDesc>(
        "Figure", nullptr, 0, nullptr, vnsvStringOrID(),
        VNPrmAttribs::create(0x1, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000, 0x200000000, 0), nullptr,
        nullptr, kCategory);
    // The list receives plain pointers while mDescs keeps ownership, so the descriptors live as
    // long as this object.
    for (auto& desc : mDescs) {
        addPrmDesc(desc.get());
    }
}

GotoBlkPrmDescs::~GotoBlkPrmDescs() = default;

GotoBlkPrmDescs* GotoBlkPrmDescs::getInstance()
{
    if (mpGotoBlkPrmDescs == nullptr) {
        mpGotoBlkPrmDescs = new GotoBlkPrmDescs(); // kept for the process
    }
    return mpGotoBlkPrmDescs;
}

// The dialog is handed the shared list's own descriptor array, not one made for the block, so the
// list must outlive every dialog that was given it.
void GotoBlkPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_GOTO>());
    GotoBlkPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, description);
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "GOTO/FROM");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void GotoBlkPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    block->setGrParamValue(GotoBlk::PRM_GOTO_TAG, "A");
    // "Tag" and "local": the choices of value 0 of both tables.
    block->setGrEnumParamValue(GotoBlk::PRM_ICON_DISPLAY, 0);
    block->setGrEnumParamValue(GotoBlk::PRM_TAG_VISIBILITY, TAG_VISIBILITY_LOCAL);
}

void GotoBlkPrmDescs::regBlockDialog(VNBlock* block)
{
    setStaticDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();

namespace {

// The Goto's own visibility table: the same three choices as the From's, in the same order.
EnumMsgIdPairs gVisibilityPairs[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::local_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::scoped_CB>()), 1),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::global_CB>()), 2),
};

// Defined after the pairs, since statics of one file are constructed in order of definition. The
// count 3 must equal the number of pairs, and the values must match TagVisibility, whose numbers
// GotoFromIconText turns into brackets.
const EnumMsgIds gVisibilityTable(3, gVisibilityPairs, false);

const EnumMsgIds& gotoVisibilityTable()
{
    return gVisibilityTable;
}

} // namespace
