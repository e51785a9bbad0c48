/*
 * Fills a latch block's dialog data from objects shared by the whole process. The descriptor list
 * is made on the first getInstance call, the description on the first getBlockDescription call,
 * and setStaticDialogInfo triggers both, so it needs no setup beforehand.
 */
#include "langblocks/fcncall/VnFcnCallLatchBlockPrmDescs.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"

VnFcnCallLatchBlockPrmDescs* VnFcnCallLatchBlockPrmDescs::mFcnCallLatchBlkPrmDescs = nullptr;

VnFcnCallLatchBlockPrmDescs::VnFcnCallLatchBlockPrmDescs() = default;

VnFcnCallLatchBlockPrmDescs::~VnFcnCallLatchBlockPrmDescs() = default;

VnFcnCallLatchBlockPrmDescs* VnFcnCallLatchBlockPrmDescs::getInstance()
{
    if (mFcnCallLatchBlkPrmDescs == nullptr) {
        mFcnCallLatchBlkPrmDescs = new VnFcnCallLatchBlockPrmDescs(); // kept for the process
    }
    return mFcnCallLatchBlkPrmDescs;
}

const vnsvStringOrID& VnFcnCallLatchBlockPrmDescs::getBlockDescription()
{
    // A function-local static is built once, on first use, which keeps the returned reference
    // valid for later callers.
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_FCNCALL_LATCH>());
    return description;
}

void VnFcnCallLatchBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    VnFcnCallLatchBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "FCNCALL_LATCH");
    // Pointer and count come from the same list, so they stay in step if descriptors are added.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

VN_FILE_STATICS();
