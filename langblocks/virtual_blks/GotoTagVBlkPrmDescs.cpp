/*
 * Describes the block's single text parameter once and attaches that shared description to the
 * blocks registered with it. regBlockDialog gives a block its dialog information first and its
 * default tag second.
 */
#include "langblocks/virtual_blks/GotoTagVBlkPrmDescs.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

GotoTagVBlkPrmDescs* GotoTagVBlkPrmDescs::mpGotoTagVBlkPrmDescs = nullptr;

GotoTagVBlkPrmDescs::GotoTagVBlkPrmDescs()
{
    const VNPrmAttribs attribs =
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x100000000, 0x200000000, 0x40000000000000, 0);
    mGotoTag = std::make_unique<VNStringPrmDesc>(
        "GotoTag", nullptr, 0, nullptr, vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::FromGotoTag>()),
        attribs, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // The list is handed a plain pointer while mGotoTag owns the descriptor, so the two must live
    // equally long; both are members of this one object.
    addPrmDesc(mGotoTag.get());
}

GotoTagVBlkPrmDescs::~GotoTagVBlkPrmDescs() = default;

GotoTagVBlkPrmDescs* GotoTagVBlkPrmDescs::getInstance()
{
    if (mpGotoTagVBlkPrmDescs == nullptr) {
        mpGotoTagVBlkPrmDescs = new GotoTagVBlkPrmDescs(); // kept for the process
    }
    return mpGotoTagVBlkPrmDescs;
}

void GotoTagVBlkPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    // The description is made on the first call and reused for later blocks.
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_GOTOTAGV>());
    GotoTagVBlkPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, description);
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "GOTO/FROM");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void GotoTagVBlkPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    block->setGrParamValue(0, "A");
}

void GotoTagVBlkPrmDescs::regBlockDialog(VNBlock* block)
{
    // The descriptors go in before the default, so that parameter 0 is already described when its
    // value is written.
    setStaticDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
