/*
 * Builds the one shared list of parameter descriptors for the reference clock block and attaches
 * it to blocks. The constructor creates the descriptors and adds them to the base list,
 * getInstance hands out the single list, and regBlockDialog equips a block in three steps: static
 * dialog information, a record for the values, then the default values. The static setters take
 * the list from getInstance, so they may be called before anything else has made it.
 */
#include "langblocks/config/ReferenceClockBlockPrmDescs.hpp"

#include "langblocks/config/ReferenceClockBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/DateTime.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/datetime/AbsTimePrmDescUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"

namespace {

// Wraps a default-constructed message of the given type in the form that the descriptor
// constructors and factories take for their prompts.
template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

} // namespace

ReferenceClockBlockPrmDescs* ReferenceClockBlockPrmDescs::mpReferenceClockBlockPrmDescs = nullptr;

ReferenceClockBlockPrmDescs::ReferenceClockBlockPrmDescs()
{
    using VNDateTime::AbsTimePrmDescUtils;
    mTimeScale = AbsTimePrmDescUtils::createTimeScalePrmDesc("TimeScale", prompt<Vantric::DateTime::TimeStandard>());
    mEpoch = AbsTimePrmDescUtils::createTimePointPrmDesc("Epoch", prompt<Vantric::DateTime::ReferenceTime>());
    mSimulationStartTime = AbsTimePrmDescUtils::createTimePointPrmDesc(
        "SimulationStartTime", prompt<Vantric::DateTime::ReferenceBlkSimStartTime>());
    mTimeZone = AbsTimePrmDescUtils::createTimeZonePrmDesc("TimeZone", prompt<Vantric::DateTime::TimeZone>());
    mSampleTime = std::make_shared<VNSampleTimePrmDesc>(
        "SampleTime", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::AllSrcBlksSampleTime>(),
        VNPrmAttribs::create(0x4000000, 0x1000, 0x40000000, 0), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG, true,
        12);
    // The order of these calls has to agree with ReferenceClockBlock::Param, because
    // setDefaultGrPrmValues addresses the values by those indices. The list is given raw pointers;
    // the shared pointers in the members keep the descriptors alive.
    addPrmDesc(mTimeScale.get());
    addPrmDesc(mEpoch.get());
    addPrmDesc(mSimulationStartTime.get());
    addPrmDesc(mTimeZone.get());
    addPrmDesc(mSampleTime.get(), true);
}

ReferenceClockBlockPrmDescs::~ReferenceClockBlockPrmDescs()
{
    // These resets run before the base list is destroyed, so the base destructor must not follow
    // the raw pointers it was given by addPrmDesc.
    mSampleTime.reset();
    mTimeZone.reset();
    mSimulationStartTime.reset();
    mEpoch.reset();
    mTimeScale.reset();
}

ReferenceClockBlockPrmDescs* ReferenceClockBlockPrmDescs::getInstance()
{
    if (mpReferenceClockBlockPrmDescs == nullptr) {
        // The pointer is assigned only after the constructor has returned; if that throws, it
        // stays null and the next call tries again.
        mpReferenceClockBlockPrmDescs = new ReferenceClockBlockPrmDescs(); // kept for the process
    }
    return mpReferenceClockBlockPrmDescs;
}

const vnsvStringOrID& ReferenceClockBlockPrmDescs::getBlockDescription()
{
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_TIMECONFIG>());
    return description;
}

const VNPrmDesc* ReferenceClockBlockPrmDescs::getTimeScaleDesc() const noexcept
{
    return mTimeScale.get();
}

const VNPrmDesc* ReferenceClockBlockPrmDescs::getSimulationStartTimeDesc() const noexcept
{
    return mSimulationStartTime.get();
}

const VNPrmDesc* ReferenceClockBlockPrmDescs::getTimeZoneDesc() const noexcept
{
    return mTimeZone.get();
}

void ReferenceClockBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    // The time scale is set by the number of its choice, the other four as text.
    block->setGrEnumParamValue(ReferenceClockBlock::PRM_TIME_SCALE, 0);
    block->setGrPrmValue(ReferenceClockBlock::PRM_EPOCH, "[1970 7 1 0 0 0]");
    block->setGrPrmValue(ReferenceClockBlock::PRM_SIMULATION_START_TIME, "[2015 9 21 0 0 0]");
    block->setGrPrmValue(ReferenceClockBlock::PRM_TIME_ZONE, "[0 0]");
    block->setGrPrmValue(ReferenceClockBlock::PRM_SAMPLE_TIME, "1");
}

void ReferenceClockBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    ReferenceClockBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "IDEALLOCK");
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(dialog, nullptr, 0);
    // The array and its count are taken as they stand at this moment. That works because the
    // constructor has added every descriptor before getInstance returns the list.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
    BlockUtilities::DialogInfoUtilities::setPrmDescList(dialog, list);
}

void ReferenceClockBlockPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    // The size comes from the list, so a further descriptor needs no change here, though it does
    // need its own default value above.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getInstance()->getNumPrmDescs());
    if (info == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    block->setGrDynamicInfo(info);
}

void ReferenceClockBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    // The order matters: the defaults come last, when the descriptors and the values record are
    // already attached to the block.
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void ReferenceClockBlockPrmDescs::DialogCallback(VNBlock*, int) {}

VN_FILE_STATICS();
