/*
 * Registers a control-port block's dialog by combining what the kind's list supplies with steps
 * shared by the kinds. regBlockDialog is the entry point: it fills the block's dialog information,
 * attaches a values record sized to the same descriptor list, then lets the kind write its
 * defaults.
 */
#include "langblocks/ctrlport/ControlPortBlockPrmDescs.hpp"

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

ControlPortBlockPrmDescs::ControlPortBlockPrmDescs() = default;

ControlPortBlockPrmDescs::~ControlPortBlockPrmDescs() = default;

void ControlPortBlockPrmDescs::setStaticDialogInfo(ControlPortBlock* block)
{
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
}

void ControlPortBlockPrmDescs::setDynamicDialogInfo(ControlPortBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    // A failed creation ends in a warning on the block, not an exception, so regBlockDialog
    // carries on to the defaults step either way.
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

void ControlPortBlockPrmDescs::regBlockDialog(ControlPortBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void ControlPortBlockPrmDescs::updateDialogForRootLevelPort(VNBlock* block, bool enable, VNPrmDesc* desc,
                                                            bool& changed)
{
    if (block == nullptr || desc == nullptr) {
        return;
    }
    // Writing only on a difference lets a caller pass one flag through several calls and learn at
    // the end whether at least one parameter changed.
    if (block->getGrParamEnabled(desc->getID()) != enable) {
        block->setGrParamEnabled(desc->getID(), enable);
        changed = true;
    }
}

VN_FILE_STATICS();
