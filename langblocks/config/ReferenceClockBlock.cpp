/*
 * Implements a clock block that holds an absolute time and moves it on as the simulation runs.
 * EvalDlgPrms builds the time from the dialog parameters, refreshIfStale decides whether it must
 * be built again before it is read, and updateOneStepMasterTime adds one fixed step. The execution
 * block made by CreateExecutionBlock drives that last method from its Output. Drawing and
 * getMasterTime both go through refreshIfStale, so they follow the same rule on when the time
 * restarts.
 */
#include "langblocks/config/ReferenceClockBlock.hpp"

#include "langblocks/config/ReferenceClockBlockPrmDescs.hpp"
#include "langblocks/config/ReferenceClockXCGCG.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DateTime.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/datetime/AbsTimePrmDescUtils.hpp"
#include "platform/blockdiagram/datetime/DateTime.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace {

constexpr InternalBlockTypeEnum kTypeCode = NAMED_BLOCK;
// Status setting 3 of the simulation: the absolute time is live.
constexpr int kSimStatusMasterTime = 3;

// Looked up on the first call and kept, so all clocks made through the first constructor share one
// record.
const VNBlockTypeRecord* typeRecord()
{
    static const VNBlockTypeRecord* record = VNBlockTypeRecord::get(kTypeCode, vnsvString(u"IdealClock"));
    return record;
}

} // namespace

ReferenceClockBlock::ReferenceClockBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : ConfiguratorBlock(type, context)
{
    setTypeRecord(typeRecord());
}

// Only the base part is copied. The stale flag takes its initial value true, so the copy's first
// refresh outside a simulation evaluates its parameters.
ReferenceClockBlock::ReferenceClockBlock(const ReferenceClockBlock* other) : ConfiguratorBlock(other) {}

ReferenceClockBlock::~ReferenceClockBlock() = default;

ReferenceClockBlock* ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(VnBlockContext* context)
{
    static const std::u16string defaultName(u"Ideal Clock");

    // Held by a unique_ptr while it is set up, so an exception from a later step frees the block;
    // release hands it to the caller at the end.
    auto block = std::unique_ptr<ReferenceClockBlock>(new ReferenceClockBlock(kTypeCode, context));
    block->setGrName(defaultName);
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(0, nullptr);
    ReferenceClockBlockPrmDescs::regBlockDialog(block.get());
    // The or keeps the attribute bits already set and adds bits 1 and 16.
    block->setAttribWord(block->getAttribWord() | 0x10002);
    block->setBlockTypeFlag(0x4000, true);
    return block.release();
}

// ---- operations of the block base ----------------------------------------------------------------

VNExecBlock* ReferenceClockBlock::CreateExecutionBlock()
{
    return new ReferenceClockExecBlock(this);
}

VNBlock* ReferenceClockBlock::Clone() const
{
    return new ReferenceClockBlock(this);
}

void ReferenceClockBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // This may evaluate the parameters, so drawing can change the master time and can pass on an
    // evaluation error. The time can still be null afterwards, since no evaluation takes place
    // while a simulation uses it.
    refreshIfStale();
    if (mMasterTime == nullptr) {
        return;
    }
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 4);
    // With any value other than 2 or 3 just the frame is drawn.
    if (VNFEAT_VNBlockIconSVG->value() == 2) {
        blk_wm_MoveTo(window, h_center(rect), static_cast<std::int16_t>(rect->bottom - 3));
        blk_wm_DrawString(window, mMasterTime->getDateTimeStr());
    } else if (VNFEAT_VNBlockIconSVG->value() == 3) {
        blk_wm_MoveTo(window, h_center(rect), static_cast<std::int16_t>(v_center(rect) + 18));
        blk_wm_DrawString(window, mMasterTime->toDateTimeStruct().getDateStr());
    }
}

void ReferenceClockBlock::DialogCallback(int)
{
    // Only makes sure that the shared descriptor list exists; the index is not used.
    ReferenceClockBlockPrmDescs::getInstance();
}

bool ReferenceClockBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return false;
}

void ReferenceClockBlock::XCGCG(void* context)
{
    // The untyped context must point to an XCG::BuilderContext, as the cast does not check it.
    XCG::construct_code_for_builtin_block<ReferenceClockXCGCG>(nullptr, static_cast<XCG::BuilderContext*>(context));
}

void ReferenceClockBlock::EvalDlgPrms(int mode)
{
    VNBlock::EvalDlgPrms(mode);
    const ReferenceClockBlockPrmDescs* list = ReferenceClockBlockPrmDescs::getInstance();
    // Built into a local first, so an exception leaves the member untouched.
    std::unique_ptr<VNDateTime::DateTime> made(VNDateTime::AbsTimePrmDescUtils::createDateTime(
        this, list->getSimulationStartTimeDesc(), list->getTimeScaleDesc(), list->getTimeZoneDesc()));
    mMasterTime = std::move(made);
    // Set even though the time is fresh: the next refresh outside a simulation evaluates once
    // more, and refreshIfStale then clears the flag itself.
    mMasterTimeStale = true;
}

void ReferenceClockBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) {}

const char* ReferenceClockBlock::getDialogController() const
{
    return "Vantric.UIFSource";
}

std::string ReferenceClockBlock::getBlockIconKey() const
{
    return VNFEAT_VNBlockIconSVG->value() != 0 ? "BlockIcon.AbsTimeClock" : "";
}

ConfiguratorBlockIndex ReferenceClockBlock::getConfiguratorBlockIndex() const
{
    return CONFIGURATOR_REFERENCE_CLOCK;
}

// ---- the master time -----------------------------------------------------------------------------

bool ReferenceClockBlock::masterTimeInUse() const
{
    return QuerySimStatusSetting(kSimStatusMasterTime, true);
}

// While the time is in use it must not be rebuilt, or the steps added so far would be lost; the
// flag is cleared instead. After the simulation the last advanced time therefore stays readable
// until EvalDlgPrms runs again.
void ReferenceClockBlock::refreshIfStale()
{
    if (masterTimeInUse()) {
        mMasterTimeStale = false;
    } else if (mMasterTimeStale) {
        EvalDlgPrms(0);
        // Must follow the evaluation, which sets the flag to true. Cleared earlier, it would end
        // up true and every read outside a simulation would evaluate again.
        mMasterTimeStale = false;
    }
}

VNDateTime::DateTime* ReferenceClockBlock::getMasterTime()
{
    refreshIfStale();
    return mMasterTime.get();
}

void ReferenceClockBlock::updateOneStepMasterTime()
{
    // A clock whose parameters never evaluated has no master time to advance yet: it starts from
    // the start time (a value that does not parse passes out).
    if (mMasterTime == nullptr) {
        EvalDlgPrms(0);
    }
    // The step is converted to the master time's own fixed-point type before it is added. The
    // conversion happens on each call, so ten steps of 0.1 add ten converted durations, not one
    // converted 1.0.
    const double step = getCompFixedStepSize();
    const VNDateTime::DurationTime duration =
        VNDateTime::DurationTime::fromDouble(mMasterTime->getFixptDataType(), step, VNDateTime::MathMode{1, 1});
    // Only the addition is guarded; an error from the evaluation or the conversion above passes
    // out unchanged.
    try {
        *mMasterTime += duration;
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(e, true);
        vnsvDiagnosticImpl* diagnostic =
            CreateDiagnostic(Vantric::DateTime::BlockOutOfSupportedTimeRange(getFullPath(false)), "");
        // The library's cause is attached only when it has items, so the error naming this block's
        // path comes first with the detail behind it.
        if (vnsvGetNumItemsInDiagnostic(cause) > 0 && cause != diagnostic) {
            vnsvConcatenateDiagnosticsNoCheck(diagnostic, cause, false);
        } else {
            vnsvDiscardDiagnostic(cause);
        }
        ThrowException(diagnostic);
    }
}

// ---- the execution block -------------------------------------------------------------------------

ReferenceClockExecBlock::ReferenceClockExecBlock(VNBlock* owner) : VNExecBlock(owner) {}

ReferenceClockExecBlock::~ReferenceClockExecBlock() = default;

void ReferenceClockExecBlock::Output(int)
{
    // The cast relies on the owner being a ReferenceClockBlock, which holds because
    // CreateExecutionBlock passes its own block. Each call adds a step, so a repeated call for the
    // same time would move the clock twice.
    static_cast<ReferenceClockBlock*>(block)->updateOneStepMasterTime();
}

VN_FILE_STATICS();
