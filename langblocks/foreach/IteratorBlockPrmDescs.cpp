/*
 * Builds the parameter descriptors of the iterator blocks and attaches a finished list to a new
 * block. A list's constructor makes its descriptors through enumeration and onOff, then
 * registerDialog hands the collected array to the block's dialog information, and writeChoice
 * stores defaults through the same choice tables the descriptors use. Those tables have static
 * lifetime, so the pointers given to descriptors stay valid while blocks come and go.
 */
#include "langblocks/foreach/IteratorBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace iterblock {

std::shared_ptr<VNPrmDesc> enumeration(const char* name, const char* alias, const vnsvStringOrID& prompt,
                                       std::uint64_t attribs, const EnumMsgIds* table)
{
    return std::make_shared<VNEnumPrmDesc<VNBlock, int, VNBlock>>(
        name, alias, 0, nullptr, prompt, VNPrmAttribs(attribs), table, nullptr, nullptr, kCategory);
}

std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, std::uint64_t attribs)
{
    auto desc = std::make_shared<VNBooleanPrmDesc<VNBlock, VNBlock>>(name, nullptr, 0, nullptr, prompt,
                                                                     VNPrmAttribs(attribs), nullptr, nullptr,
                                                                     kCategory);
    // The link is made in both directions. The bridge receives a raw pointer, so ownership stays
    // with the shared_ptr returned here.
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

void writeChoice(VNBlock* block, int index, const EnumMsgIds& table, int value)
{
    // Storing the text keeps the parameter in the form the dialog shows: value 0 of
    // InitStates_EnumStr is written as "held". If the lookup gives no text, the number itself is
    // written instead.
    const char* text = EnumMsgIds_EnumValue_to_string(&table, value, false);
    if (text != nullptr) {
        block->setGrPrmValue(index, text);
    } else {
        block->setGrEnumParamValue(index, value);
    }
}

const EnumMsgIds& InitStates_EnumStr()
{
    // Built on the first call, not when the library loads, so a caller gets a finished table
    // whatever the order of static initialisation. The pairs must be declared before the table
    // that points to them.
    static EnumMsgIdPairs InitStates_values[2] = {
        {msg<Vantric::dialog::held_CB>(), 0, ENUM_STR_VISIBLE},
        {msg<Vantric::dialog::reset_CB>(), 1, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(2, InitStates_values, false);
    return table;
}

const EnumMsgIds& OutportDataType_EnumStr()
{
    return VNImplicitIteratorPrmDescList::ForOutportDataType_EnumStr();
}

} // namespace iterblock

void IteratorBlockPrmDescs::registerDialog(VNBlock* block, const vnsvStringOrID& description, const char* helpKey,
                                           int numParams)
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, description);
    DialogInfoUtilities::setHelpKey(dialog, helpKey);
    // Takes the array and count as they are now, so addPrmDesc must already have been called for
    // every descriptor; the For list does this in its constructor.
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
    DialogInfoUtilities::setPrmDescList(dialog, this);
    // The count must cover each parameter index the block writes later; the For block passes
    // NUM_PARAMS, which is 7 for indices 0 to 6.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(numParams);
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

VN_FILE_STATICS();
