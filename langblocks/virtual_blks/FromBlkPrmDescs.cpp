/*
 * Builds the six parameter descriptors of the From dialog and attaches them, a values record and
 * default values to a block. regBlockDialog is the entry point and runs the three steps in that
 * order. The descriptors live in one shared list made by getInstance, so a block holds only its
 * own values, while descriptors with a getter compute theirs through static methods of FromBlk.
 * The visibility choices at the end of the file back the TagVisibility descriptor and are also
 * handed out through TagVisibility_EnumStr.
 */
#include "langblocks/virtual_blks/FromBlkPrmDescs.hpp"

#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VNRealPrmDesc.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoFromIcon.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNDravexIdentifierPrmDesc.hpp"

namespace {

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using RealDesc = VNRealPrmDesc<VNBlock, VNBlock>;

// Wraps a message type as a prompt. Descriptors built with an empty vnsvStringOrID instead carry
// no prompt.
template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

} // namespace

FromBlkPrmDescs* FromBlkPrmDescs::mpFromBlkPrmDescs = nullptr;

FromBlkPrmDescs::FromBlkPrmDescs()
{
    // Shared by Figure and GotoTagList. Each create call here closes its list with 0, so a new
    // attribute goes before that 0.
    const VNPrmAttribs hidden =
        VNPrmAttribs::create(0x1, 0x10, 0x40, 0x1000, 0x4000000, 0x80000000, 0x100000000, 0x200000000, 0);
    mDescs[FromBlk::PRM_GOTO_TAG] = std::make_unique<VNDravexIdentifierPrmDesc>(
        "GotoTag", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::FromGotoTag>(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0x40000000000000, 0), nullptr,
        nullptr, kCategory);
    // Held in its concrete type until setAttrib has run, then moved into its slot, which knows
    // only the base class.
    auto icon = std::make_unique<EnumDesc>(
        "IconDisplay", "IconDisplayOpt", 0, nullptr, prompt<Vantric::blkprm_prompts::IconDisplay>(),
        VNPrmAttribs::create(0x1, 0x10, 0x8000, 0x4000000, 0x80000000, 0x100000000, 0x200000000, 0),
        &IconDisplay_EnumStr(), nullptr, nullptr, kCategory);
    icon->setAttrib(0x40000000000000);
    mDescs[FromBlk::PRM_ICON_DISPLAY] = std::move(icon);
    // The setter is empty and the getter works out the Goto on each read, so this parameter has no
    // value of its own to store.
    mDescs[FromBlk::PRM_GOTO_BLOCK] = std::make_unique<ArrayDesc>(
        "GotoBlock", nullptr, 0, nullptr, vnsvStringOrID(),
        VNPrmAttribs::create(0x2, 0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0), nullptr, nullptr, kCategory,
        ArrayDesc::Setter(), ArrayDesc::Getter(&FromBlk::GetGotoBlockNameAndHandleInfo));
    mDescs[FromBlk::PRM_FIGURE] =
        std::make_unique<RealDesc>("Figure", nullptr, 0, nullptr, vnsvStringOrID(), hidden, nullptr, nullptr,
                                   kCategory, RealDesc::Setter(&FromBlk::set_figure_handle),
                                   RealDesc::Getter(&FromBlk::get_figure_handle), RealDesc::DefGetter());
    mDescs[FromBlk::PRM_GOTO_TAG_LIST] = std::make_unique<ArrayDesc>(
        "GotoTagList", nullptr, 0, nullptr, vnsvStringOrID(), hidden, nullptr, nullptr, kCategory,
        ArrayDesc::Setter(&FromBlk::SetGotoTagList), ArrayDesc::Getter(&FromBlk::GetGotoTagList));
    // No getter or setter is given, so the value sits in the block's own record, where
    // setDefaultGrPrmValues puts the first one.
    mDescs[FromBlk::PRM_TAG_VISIBILITY] = std::make_unique<EnumDesc>(
        "TagVisibility", nullptr, 0, nullptr, vnsvStringOrID(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x80, 0x1000, 0x8000, 0x4000000, 0x100000000, 0x200000000, 0),
        &TagVisibility_EnumStr(), nullptr, nullptr, kCategory);
    // Runs from slot 0 to 5, the order of FromBlk::Param. The list receives raw pointers while
    // mDescs keeps ownership, so each slot must be filled before this loop.
    for (auto& desc : mDescs) {
        addPrmDesc(desc.get());
    }
}

FromBlkPrmDescs::~FromBlkPrmDescs() = default;

// Dialogs are given this list's descriptor array by setStaticDialogInfo, so the object must
// outlive every block that uses it.
FromBlkPrmDescs* FromBlkPrmDescs::getInstance()
{
    if (mpFromBlkPrmDescs == nullptr) {
        mpFromBlkPrmDescs = new FromBlkPrmDescs(); // kept for the process
    }
    return mpFromBlkPrmDescs;
}

void FromBlkPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_FROM>());
    FromBlkPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, description);
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "GOTO/FROM");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void FromBlkPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    // The record is sized by the descriptor count, so an index such as PRM_TAG_VISIBILITY (5) has
    // its place in it.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getInstance()->getNumPrmDescs());
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

// Covers just the three stored parameters; GotoBlock, Figure and GotoTagList answer through their
// getters.
void FromBlkPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    block->setGrParamValue(FromBlk::PRM_GOTO_TAG, "A");
    block->setGrEnumParamValue(FromBlk::PRM_ICON_DISPLAY, 0);
    block->setGrEnumParamValue(FromBlk::PRM_TAG_VISIBILITY, TAG_VISIBILITY_LOCAL);
}

// The defaults come last because they are values of the record that setDynamicDialogInfo attaches.
void FromBlkPrmDescs::regBlockDialog(VNBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();

namespace {

// The numbers must equal the TagVisibility enumerators, since block code compares the stored value
// with them directly.
EnumMsgIdPairs gTagVisibilityValues[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::local_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::scoped_CB>()), 1),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::global_CB>()), 2),
};

// The count must match the array above, and the array must stay defined first so that it is
// constructed before the table reads it.
const EnumMsgIds gTagVisibilityTable(3, gTagVisibilityValues, false);

} // namespace

const EnumMsgIds& FromBlkPrmDescs::TagVisibility_EnumStr()
{
    return gTagVisibilityTable;
}
