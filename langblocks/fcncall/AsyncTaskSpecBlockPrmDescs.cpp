/*
 * Describes the block's single dialog parameter and attaches that description to new blocks.
 * regBlockDialog is the entry point: it gives the block's dialog information the shared descriptor
 * list, then writes the default priority into the block itself.
 */
#include "langblocks/fcncall/AsyncTaskSpecBlockPrmDescs.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

// Each argument is a bit position: attribSet<0, 2>() passes 1 and 4, then the closing 0. The shift
// is done in 64 bits because positions such as 32 and 33 do not fit a 32-bit integer.
template <int... Bits>
constexpr VNPrmAttribs attribSet()
{
    return VNPrmAttribs::create((std::uint64_t{1} << Bits)..., 0);
}

constexpr VNPrmAttribs kTaskPriorityAttribs = attribSet<0, 2, 14, 26, 32, 33>();
// Used by both the descriptor and setDefaultGrPrmValues, which keeps the declared default and the
// value of a new block the same.
constexpr const char* kDefaultPriority = "10";

} // namespace

AsyncTaskSpecBlockPrmDescs* AsyncTaskSpecBlockPrmDescs::mpAsyncTaskSpecBlockPrmDescs = nullptr;

AsyncTaskSpecBlockPrmDescs::AsyncTaskSpecBlockPrmDescs()
{
    mTaskPriority = std::make_unique<VNStringPrmDesc>(
        "TaskPriority", nullptr, 0, nullptr,
        vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::AsyncTaskPriority>()), kTaskPriorityAttribs,
        kDefaultPriority, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // The list gets a plain pointer while mTaskPriority keeps ownership. PRM_TASK_PRIORITY is
    // index 0, so this descriptor has to stay the first one added.
    addPrmDesc(mTaskPriority.get());
}

AsyncTaskSpecBlockPrmDescs::~AsyncTaskSpecBlockPrmDescs() = default;

AsyncTaskSpecBlockPrmDescs* AsyncTaskSpecBlockPrmDescs::getInstance()
{
    if (mpAsyncTaskSpecBlockPrmDescs == nullptr) {
        mpAsyncTaskSpecBlockPrmDescs = new AsyncTaskSpecBlockPrmDescs(); // kept for the process
    }
    return mpAsyncTaskSpecBlockPrmDescs;
}

const vnsvStringOrID& AsyncTaskSpecBlockPrmDescs::getBlockDescription()
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_ASYNC_TASK_SPEC>());
    return description;
}

const char* AsyncTaskSpecBlockPrmDescs::getHelpKey()
{
    return "";
}

void AsyncTaskSpecBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    AsyncTaskSpecBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void AsyncTaskSpecBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    block->setGrParamValue(PRM_TASK_PRIORITY, kDefaultPriority);
}

void AsyncTaskSpecBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    // The descriptor list goes in first, since the default value is then set by its index in that
    // list.
    setStaticDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
