/*
 * Builds the one shared list of dialog parameters for the function-call split and ties it to a
 * block. The first getInstance call constructs the descriptors, and setStaticDialogInfo then
 * points a block's dialog at that shared list. setDefaultGrPrmValues writes the starting values
 * into the block itself, so values are per block while descriptors are common. The choice tables
 * at the end supply the two enumerated parameters with their labels and numbers.
 */
#include "langblocks/fcncall/VnFcnCallSplitBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/fcncall/VnFcnCallSplitBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

// Turns bit numbers into masks and passes them to create, followed by a 0: attribSet<0, 2, 4>
// passes 1, 4, 16 and 0. The shifted one must be 64 bits wide, because the sets below use bits up
// to 54.
template <int... Bits>
constexpr VNPrmAttribs attribSet()
{
    return VNPrmAttribs::create((std::uint64_t{1} << Bits)..., 0);
}

constexpr VNPrmAttribs kEnumAttribs = attribSet<0, 2, 4, 26, 31, 32, 33, 54>();
// The same bits as kEnumAttribs except 31.
constexpr VNPrmAttribs kNumOutputsAttribs = attribSet<0, 2, 4, 26, 32, 33, 54>();
constexpr const char* kGroup = "Vantric:dialog:Main";

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

} // namespace

VnFcnCallSplitBlockPrmDescs* VnFcnCallSplitBlockPrmDescs::mFcnCallSplitBlk_PrmDescs = nullptr;

VnFcnCallSplitBlockPrmDescs::VnFcnCallSplitBlockPrmDescs()
{
    mIconShape = std::make_unique<EnumDesc>("IconShape", nullptr, 0, kGroup,
                                            prompt<Vantric::blkprm_prompts::SumIconShape>(), kEnumAttribs,
                                            &getIconShapeChoices(), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // Held as text rather than as a number, so that numOutputPortsSetter can check an entry and
    // change the port count along with it.
    mNumOutputPorts = std::make_unique<VNStringPrmDesc>(
        "NumOutputPorts", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::NumOutputPorts>(), kNumOutputsAttribs,
        nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG,
        VNStringPrmDesc::Setter(&VnFcnCallSplitBlock::numOutputPortsSetter),
        VNStringPrmDesc::Getter(&BlockPrmDescBridge::defaultUStringGetValue));
    mOutputPortLayout = std::make_unique<EnumDesc>("OutputPortLayout", nullptr, 0, kGroup,
                                                   prompt<Vantric::blkprm_prompts::OutputPortLayout>(), kEnumAttribs,
                                                   &getOutputPortLayoutChoices(), nullptr, nullptr,
                                                   PARAM_CATEGORY_BLOCK_DIALOG);
    // The order must follow VnFcnCallSplitBlock::Param, since the block reads and writes values by
    // those indices: the count is added second and is PRM_NUM_OUTPUT_PORTS = 1. The list receives
    // raw pointers; the unique_ptr members keep ownership.
    for (VNPrmDesc* desc : {mIconShape.get(), mNumOutputPorts.get(), mOutputPortLayout.get()}) {
        addPrmDesc(desc);
    }
}

VnFcnCallSplitBlockPrmDescs::~VnFcnCallSplitBlockPrmDescs() = default;

VnFcnCallSplitBlockPrmDescs* VnFcnCallSplitBlockPrmDescs::getInstance()
{
    // The object is never deleted, so the descriptor array that setStaticDialogInfo hands to
    // dialogs stays valid however long a block lives.
    if (mFcnCallSplitBlk_PrmDescs == nullptr) {
        mFcnCallSplitBlk_PrmDescs = new VnFcnCallSplitBlockPrmDescs(); // kept for the process
    }
    return mFcnCallSplitBlk_PrmDescs;
}

const vnsvStringOrID& VnFcnCallSplitBlockPrmDescs::getBlockDescription()
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_FCNCALL_SPLIT>());
    return description;
}

void VnFcnCallSplitBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    VnFcnCallSplitBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "functioncallsplit");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void VnFcnCallSplitBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    block->setGrEnumParamValue(VnFcnCallSplitBlock::PRM_ICON_SHAPE, VnFcnCallSplitBlock::ICON_SHAPE_ROUND);
    // Must match the two output ports that createDefaultBlock gives the block.
    block->setGrParamValue(VnFcnCallSplitBlock::PRM_NUM_OUTPUT_PORTS, "2");
    block->setGrEnumParamValue(VnFcnCallSplitBlock::PRM_OUTPUT_PORT_LAYOUT, VnFcnCallSplitBlock::LAYOUT_ALTERNATE);
}

VN_FILE_STATICS();

namespace {

// The numbers are the stored parameter values and must equal ICON_SHAPE_DISTINCTIVE and
// ICON_SHAPE_ROUND, which the block compares against.
EnumMsgIdPairs gIconShapeChoices[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::distinctive_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::round_CB>()), 1),
};
// The first argument is the number of entries in the array and must change with it. The array
// stands above the table because objects in one source file are initialised in order of
// definition.
const EnumMsgIds gIconShapeChoiceTable(2, gIconShapeChoices, false);

// These numbers correspond to LAYOUT_DEFAULT and LAYOUT_ALTERNATE in the same way.
EnumMsgIdPairs gOutputPortLayoutChoices[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::OutputPortLayout_Default_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::OutputPortLayout_Alternate_CB>()), 1),
};
const EnumMsgIds gOutputPortLayoutChoiceTable(2, gOutputPortLayoutChoices, false);

} // namespace

const EnumMsgIds& VnFcnCallSplitBlockPrmDescs::getIconShapeChoices()
{
    return gIconShapeChoiceTable;
}

const EnumMsgIds& VnFcnCallSplitBlockPrmDescs::getOutputPortLayoutChoices()
{
    return gOutputPortLayoutChoiceTable;
}
