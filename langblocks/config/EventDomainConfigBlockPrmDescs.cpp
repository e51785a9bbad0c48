/*
 * Builds the four dialog parameter descriptors of the event-calendar block and writes dialog data
 * into a block handed in. A single shared list is made on first use. Registering a block runs
 * three steps on it: the static dialog information, a fresh values record sized to the descriptor
 * count, then the default values. The list holds no state of a particular block, so the same
 * descriptors serve them all.
 */
#include "langblocks/config/EventDomainConfigBlockPrmDescs.hpp"

#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

// Shared by both choice descriptors. This set has 0x10, which the text set lacks; the text set has
// 0x8000000000000 instead. The other values are the same.
constexpr VNPrmAttribs kEnumAttribs =
    VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0x40000000000000, 0);
constexpr VNPrmAttribs kTextAttribs =
    VNPrmAttribs::create(0x1, 0x4, 0x4000000, 0x100000000, 0x200000000, 0x8000000000000, 0x40000000000000, 0);
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

constexpr EnumStrValue kBlockingModeRows[] = {
    {"Block entity from departing", 0},
    {"Drop arrived entity", 1},
};
// The row count is written by hand and must match the array above. The table has static storage,
// so the pointer given to a descriptor stays valid.
constexpr EnumStrs kBlockingModeTable{2, kBlockingModeRows};

constexpr EnumStrValue kExecutionOrderRows[] = {
    {"FIFO", 0},
    {"Randomized", 1},
};
constexpr EnumStrs kExecutionOrderTable{2, kExecutionOrderRows};

std::shared_ptr<VNPrmDesc> choice(const char* name, const char* prompt, const EnumStrs* table)
{
    return std::make_shared<EnumDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(prompt), kEnumAttribs, table, nullptr,
                                      nullptr, kCategory);
}

std::shared_ptr<VNPrmDesc> text(const char* name, const char* prompt)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(prompt), kTextAttribs, nullptr,
                                             nullptr, kCategory);
}

void installDynamicInfo(VNBlock* block, int count)
{
    // A null record leaves the block's current one in place: the block reports an out-of-memory
    // warning and the function returns normally, so callers are not told of the failure.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(count);
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

} // namespace

EventDomainConfigBlockPrmDescs* EventDomainConfigBlockPrmDescs::mpEventDomainConfigBlockPrmDescs = nullptr;

EventDomainConfigBlockPrmDescs::EventDomainConfigBlockPrmDescs()
{
    // The order of the addPrmDesc calls must follow the Param enum, because values are set by
    // those indices: the third descriptor added is the one PRM_MAX_PER_BLOCK (2) addresses. The
    // list receives raw pointers, so the shared_ptr members must keep the descriptors alive.
    mBlockingMode = choice("BlockingMode", "Handle arriving entity when storage is full:", &kBlockingModeTable);
    addPrmDesc(mBlockingMode.get());
    mExecutionOrder =
        choice("SimultaneousEventsExecutionOrder", "Simultaneous events execution order:", &kExecutionOrderTable);
    addPrmDesc(mExecutionOrder.get());
    mMaxPerBlock = text("SimultaneousEventsMaxPerBlock", "Maximum simultaneous events per block:");
    addPrmDesc(mMaxPerBlock.get());
    mMaxPerSubsystem = text("SimultaneousEventsMaxPerSubsystem", "Maximum simultaneous events of entire subsystem:");
    addPrmDesc(mMaxPerSubsystem.get());
}

EventDomainConfigBlockPrmDescs::~EventDomainConfigBlockPrmDescs() = default;

EventDomainConfigBlockPrmDescs* EventDomainConfigBlockPrmDescs::getInstance()
{
    if (mpEventDomainConfigBlockPrmDescs == nullptr) {
        mpEventDomainConfigBlockPrmDescs = new EventDomainConfigBlockPrmDescs(); // kept for the process
    }
    return mpEventDomainConfigBlockPrmDescs;
}

void EventDomainConfigBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    const std::string helpKey = getHelpKey();
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, helpKey.c_str());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
}

void EventDomainConfigBlockPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    installDynamicInfo(block, getNumPrmDescs());
}

void EventDomainConfigBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    // The two zeros select the first rows of the tables, "Block entity from departing" and "FIFO".
    // The limits belong to string descriptors, so they are stored as text, not as numbers.
    block->setGrEnumParamValue(PRM_BLOCKING_MODE, 0);
    block->setGrEnumParamValue(PRM_EXECUTION_ORDER, 0);
    block->setGrPrmValue(PRM_MAX_PER_BLOCK, "1000");
    block->setGrPrmValue(PRM_MAX_PER_SUBSYSTEM, "100000");
}

vnsvStringOrID EventDomainConfigBlockPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID("Configure event-calendar of this discrete-event subsystem.");
}

std::string EventDomainConfigBlockPrmDescs::getHelpKey() const
{
    return std::string();
}

void EventDomainConfigBlockPrmDescs::DialogCallback(VNBlock* block, int)
{
    // Installs a new record but, unlike regBlockDialog, does not write the defaults afterwards.
    // The index argument is ignored.
    installDynamicInfo(block, getNumPrmDescs());
}

void EventDomainConfigBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    // The defaults come last so that they are written after the new values record has been
    // installed.
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
