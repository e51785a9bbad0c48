/*
 * Builds the shared list of parameter descriptors for event listener blocks and sets blocks up to
 * use it. The constructor makes each descriptor with small helpers, keeps it in a member and adds
 * its raw pointer to the inherited list; getInstance makes that list on first use. regBlockDialog
 * then gives a block the shared descriptors, a values record of its own and the default values, in
 * that order. The choices offered for the event type sit in a static table of their own, which the
 * first descriptor refers to.
 */
#include "langblocks/config/EventListenerBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace {

using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

// Bits are positions, not masks: attribSet<22, 54>() passes 1 << 22 and 1 << 54, followed by a
// closing 0. The shift is done in 64 bits because positions such as 32, 36 and 54 do not fit a
// 32-bit integer.
template <int... Bits>
constexpr VNPrmAttribs attribSet()
{
    return VNPrmAttribs::create((std::uint64_t{1} << Bits)..., 0);
}

// The attributes shared by all six parameters; "Variant" uses them as they are and the others add
// bits through a bitwise or of the words.
constexpr VNPrmAttribs kCommon = attribSet<0, 2, 4, 26, 32, 33, 36>();
// Serves both "EventType" and "EventName", so a change here affects the two together.
constexpr VNPrmAttribs kEvent = VNPrmAttribs(kCommon.word() | attribSet<22, 54>().word());
constexpr VNPrmAttribs kImplicitInitialize = VNPrmAttribs(kCommon.word() | attribSet<22>().word());
constexpr VNPrmAttribs kVariantControl = VNPrmAttribs(kCommon.word() | attribSet<31>().word());
constexpr VNPrmAttribs kConditionals = VNPrmAttribs(kCommon.word() | attribSet<21>().word());

constexpr const char* kGroup = "Vantric:dialog:Main";
constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

// Makes an on/off descriptor that reads and writes through the common bridge. The bridge is handed
// a raw pointer while the caller gets the ownership; moving the unique_ptr into a member does not
// move the descriptor, so that pointer stays good as long as the member holds it.
std::unique_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs, VnFeature* feature)
{
    auto desc = std::make_unique<OnOffDesc>(name, nullptr, 0, kGroup, p, attribs, nullptr, feature, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// Makes a string descriptor. Unlike onOff it attaches no bridge here: reading goes through the
// bridge's default getter, and each caller supplies its own setter.
std::unique_ptr<VNPrmDesc> text(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs, VnFeature* feature,
                                const VNStringPrmDesc::Setter& setter)
{
    return std::make_unique<VNStringPrmDesc>(name, nullptr, 0, kGroup, p, attribs, nullptr, feature, kCategory, setter,
                                             VNStringPrmDesc::Getter(&BlockPrmDescBridge::defaultUStringGetValue));
}

} // namespace

// Null until the first getInstance call.
EventListenerBlockPrmDescs* EventListenerBlockPrmDescs::mpEventListenerBlockPrmDescs = nullptr;

EventListenerBlockPrmDescs::EventListenerBlockPrmDescs()
{
    mEventType = std::make_unique<EnumDesc>(
        "EventType", nullptr, 0, kGroup, prompt<Vantric::blkprm_prompts::EventType>(), kEvent, &getEventTypeChoices(),
        nullptr, VNFEAT_InitTermSubsystems, kCategory, EnumDesc::Setter(&EventListenerBlock::eventTypeSetter),
        EnumDesc::Getter(&BlockPrmDescBridge::defaultIntGetValue), prmdesc::UndefinedDefGetter<VNBlock, int>());
    // Writing the name goes through the listener block's own setter, not a plain store, as does
    // writing "EventType" and "VariantControl".
    mEventName = text("EventName", prompt<Vantric::blkprm_prompts::EventName>(), kEvent, VNFEAT_InitTermSubsystems,
                      VNStringPrmDesc::Setter(&EventListenerBlock::resetIdentifierSetter));
    // The only parameter tied to VNFEAT_SupportResetWithInit; the other five depend on
    // VNFEAT_InitTermSubsystems.
    mIncludeImplicitInitialize =
        onOff("IncludeImplicitInitialize", prompt<Vantric::blkprm_prompts::IncludeImplicitInitialize>(),
              kImplicitInitialize, VNFEAT_SupportResetWithInit);
    mVariant = onOff("Variant", prompt<Vantric::blkprm_prompts::EnableVariant>(), kCommon, VNFEAT_InitTermSubsystems);
    mVariantControl =
        text("VariantControl", prompt<Vantric::blkprm_prompts::SubsysVariantObject>(), kVariantControl,
             VNFEAT_InitTermSubsystems, VNStringPrmDesc::Setter(&EventListenerBlock::variantControlSetter));
    mGeneratePreprocessorConditionals =
        onOff("GeneratePreprocessorConditionals", prompt<Vantric::blkprm_prompts::GeneratePreprocessorConditionals>(),
              kConditionals, VNFEAT_InitTermSubsystems);
    // The order of this list sets the parameter indices, and setDefaultGrPrmValues writes by
    // EventListenerBlock::Param. "EventName" is second and so has index 1; swapping two entries
    // without changing the enumeration would put values under the wrong parameters.
    for (VNPrmDesc* desc : {mEventType.get(), mEventName.get(), mIncludeImplicitInitialize.get(), mVariant.get(),
                            mVariantControl.get(), mGeneratePreprocessorConditionals.get()}) {
        addPrmDesc(desc);
    }
}

EventListenerBlockPrmDescs::~EventListenerBlockPrmDescs() = default;

EventListenerBlockPrmDescs* EventListenerBlockPrmDescs::getInstance()
{
    if (mpEventListenerBlockPrmDescs == nullptr) {
        mpEventListenerBlockPrmDescs = new EventListenerBlockPrmDescs(); // kept for the process
    }
    return mpEventListenerBlockPrmDescs;
}

const vnsvStringOrID& EventListenerBlockPrmDescs::getBlockDescription()
{
    // Made on the first call and then shared, so the returned reference stays valid after the
    // call.
    static const vnsvStringOrID description(std::make_shared<Vantric::dialog::VN_DSCPT_IRTCONFIG>());
    return description;
}

void EventListenerBlockPrmDescs::setStaticDialogInfo(VNBlock* block)
{
    EventListenerBlockPrmDescs* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "EVENTLISTENER");
    BlockUtilities::DialogInfoUtilities::setArrayGroupNames(dialog, nullptr, 0);
    // The array and its count come from the same list, which is not deleted here, so the
    // descriptors outlast the blocks that use them.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void EventListenerBlockPrmDescs::setDynamicDialogInfo(VNBlock* block)
{
    // The record gets one place for each descriptor in the shared list, six at present, so a
    // parameter added in the constructor is counted without a change here.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getInstance()->getNumPrmDescs());
    if (info == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    block->setGrDynamicInfo(info);
}

void EventListenerBlockPrmDescs::setDefaultGrPrmValues(VNBlock* block)
{
    // Values are stored by index, so the values record must already be in place. The reset name
    // and the variant control get text even though the default event is initialize and variants
    // are off.
    block->setGrEnumParamValue(EventListenerBlock::PRM_EVENT_TYPE, EventListenerBlock::EVENT_INITIALIZE);
    block->setGrParamValue(EventListenerBlock::PRM_EVENT_NAME, "reset");
    block->setGrBooleanParamValue(EventListenerBlock::PRM_INCLUDE_IMPLICIT_INITIALIZE, false);
    block->setGrBooleanParamValue(EventListenerBlock::PRM_VARIANT, false);
    block->setGrParamValue(EventListenerBlock::PRM_VARIANT_CONTROL, "Variant");
    block->setGrBooleanParamValue(EventListenerBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, false);
}

void EventListenerBlockPrmDescs::regBlockDialog(VNBlock* block)
{
    // The order matters: the defaults are written last because they need the values record made by
    // the step before.
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();

namespace {

// The numbers are the stored values of the event type, not positions in the list: choosing the
// third entry stores 9, not 2.
EnumMsgIdPairs gEventTypeChoices[] = {
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Startup_Exec_CB>()), 7),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Shutdown_Exec_CB>()), 8),
    EnumMsgIdPairs(vnsvStringOrID(std::make_shared<Vantric::dialog::Reset_Exec_CB>()), 9),
};

// Refers to the array above and so must follow it, since statics of one file are initialized in
// order of definition. The count 3 is written by hand and must change with the array.
const EnumMsgIds gEventTypeChoiceTable(3, gEventTypeChoices, false);

} // namespace

const EnumMsgIds& EventListenerBlockPrmDescs::getEventTypeChoices()
{
    return gEventTypeChoiceTable;
}
