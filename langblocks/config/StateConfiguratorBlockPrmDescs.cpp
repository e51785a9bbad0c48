/*
 * Describes the single StateControl parameter of the state-control block and ties it to a block's
 * dialog. One descriptor list, built on first use, serves every block, and the dialog setup, the
 * parameter ID and the dynamic info all draw on it. regBlockDialog is the entry that prepares a
 * block: static dialog data, then dynamic info, then the default value. The choice table at the
 * end of the file supplies the values the parameter can take.
 */
#include "langblocks/config/StateConfiguratorBlockPrmDescs.hpp"

#include "langblocks/config/ConfiguratorEnumMsgIdPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace {

constexpr VNPrmAttribs kStateControlAttribs =
    VNPrmAttribs::create(0x1, 0x4, 0x100000000, 0x200000000, 0x4000000, 0x10, 0x1000000000, 0);

// Declared ahead because the constructor needs the table's address, while the table is defined at
// the end of the file.
const EnumMsgIds& choices();

} // namespace

StateConfiguratorBlockPrmDescs* StateConfiguratorBlockPrmDescs::mpStateConfiguratorBlockPrmDescs = nullptr;

StateConfiguratorBlockPrmDescs::StateConfiguratorBlockPrmDescs()
{
    mStateControl = std::make_shared<ConfiguratorEnumMsgIdPrmDesc>(
        "StateControl", nullptr, 0, "Vantric:dialog:Main",
        vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::StateControlSemantics>()), kStateControlAttribs,
        &choices(), nullptr, VNFEAT_StateControl, PARAM_CATEGORY_BLOCK_DIALOG);
    // The list receives a raw pointer; ownership stays with mStateControl, which must therefore
    // live as long as the list is used.
    addPrmDesc(mStateControl.get());
}

StateConfiguratorBlockPrmDescs::~StateConfiguratorBlockPrmDescs()
{
    mStateControl.reset();
}

StateConfiguratorBlockPrmDescs* StateConfiguratorBlockPrmDescs::getInstance()
{
    if (mpStateConfiguratorBlockPrmDescs == nullptr) {
        mpStateConfiguratorBlockPrmDescs = new StateConfiguratorBlockPrmDescs(); // kept for the process
    }
    return mpStateConfiguratorBlockPrmDescs;
}

int StateConfiguratorBlockPrmDescs::stateControlPrmId()
{
    // Goes through getInstance, so asking for the ID builds the list if no block has been
    // registered yet.
    return getInstance()->mStateControl->getID();
}

const EnumMsgIds& StateConfiguratorBlockPrmDescs::getStateControlChoices()
{
    return choices();
}

vnsvStringOrID StateConfiguratorBlockPrmDescs::getBlockDescription()
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_HARDWARECONFIG>());
}

void StateConfiguratorBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    // 0 is the value paired with Classic_CB in the choice table, so a block starts out classic.
    // Renumbering the table would change this default.
    block->setGrEnumParamValue(stateControlPrmId(), 0);
}

void StateConfiguratorBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    StateConfiguratorBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "STATECONTROL");
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(dialog, nullptr, 0);
    // Array and count must come from the same list, or the dialog would read past the descriptors.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
    BlockUtilities::DialogInfoUtilities::setPrmDescList(dialog, list);
}

void StateConfiguratorBlockPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getInstance()->getNumPrmDescs());
    // A failed allocation becomes a thrown out-of-memory diagnostic, so the block is not handed a
    // null pointer.
    if (info == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    block->setGrDynamicInfo(info);
}

void StateConfiguratorBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void StateConfiguratorBlockPrmDescs::DialogCallback(VNBlock*, int) {}

VN_FILE_STATICS();

namespace {

EnumMsgIdPairs gStateControlChoices[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Classic_CB>()), 0),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Synchronous_CB>()), 1),
};

// The count must equal the number of entries above. The array has to stay defined before this
// table, since objects in one file are initialised in order of definition.
const EnumMsgIds gStateControlChoiceTable(2, gStateControlChoices, false);

const EnumMsgIds& choices()
{
    return gStateControlChoiceTable;
}

} // namespace
