/*
 * Builds the process-wide list of parameter descriptors for the Discrete-Time Integrator's dialog
 * and sets up new blocks from it. File-level tables pair choice texts with the integers the block
 * works on; the constructor turns them into descriptors, registers these in index order and then
 * adds the cross-checks that refer to them. regBlockDialog later connects a block to the list,
 * writes its default values and records which parameters belong together. DialogCallback adjusts
 * the enabled fields as values change, while two setters fold obsolete initial-condition texts
 * into InitialCondition and leave a marker behind.
 */
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/vnpdOutputPrmDescs.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/dintg/DIntegrtInitialConditionModePrmDesc.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/VNDiscreteIntegratorSignalObjectPrmHelper.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"
#include "platform/blockdiagram/paramdesc/DataTypeCompatMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNDataTypePrmCapabilities.hpp"
#include "platform/blockdiagram/paramdesc/VNDesignMinPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNRTPValuePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimeTypePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSaturatePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalCGPropsPrmMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalPrmDescs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;
// The constructor passes each of these names together with a group number: 0 for Main, 1 for
// signal attributes, 2 for state attributes. The numbers are positions in the groups array of
// setStaticDialogInfo, so both must change together.
constexpr const char* kMain = "Vantric:dialog:Main";
constexpr const char* kSignalAttributes = "Vantric:dialog:SignalAttributes";
constexpr const char* kStateAttributes = "Vantric:dialog:StateAttributes";
constexpr std::uint32_t kSampleTimeOptions = 76;

// Builds an attribute word from bit positions: {0, 2, 4} gives 1 + 4 + 16 = 21. The one is widened
// to 64 bits before the shift because positions above 31 are used; positions must stay within 0 to
// 63.
constexpr std::uint64_t bits(std::initializer_list<int> list)
{
    std::uint64_t word = 0;
    for (int bit : list) {
        word |= std::uint64_t{1} << bit;
    }
    return word;
}

// Attribute words, by the indices they serve.
constexpr VNPrmAttribs kEnumAttribs = VNPrmAttribs::create(bits({0, 2, 4, 32, 33}), 0);            // 0, 5
constexpr VNPrmAttribs kGainAttribs = VNPrmAttribs::create(bits({0, 2, 21, 26, 32, 33}), 0);       // 1
constexpr VNPrmAttribs kChoiceAttribs = VNPrmAttribs::create(bits({0, 2, 4, 26, 32, 33}), 0);      // 2, 20-22
// The choice attributes plus bit 36, used for the two parameters that DialogCallback reacts to by
// index, the initial-condition source and the output limit.
constexpr VNPrmAttribs kCallbackAttribs = VNPrmAttribs::create(bits({0, 2, 4, 26, 32, 33, 36}), 0); // 3, 17
constexpr VNPrmAttribs kSampleTimeAttribs = VNPrmAttribs::create(bits({26, 30}), 0);               // 6
constexpr VNPrmAttribs kRndMethAttribs = VNPrmAttribs::create(bits({0, 2, 4, 21, 24, 26, 32, 33}), 0); // 15
constexpr VNPrmAttribs kLimitAttribs = VNPrmAttribs::create(bits({0, 21, 26, 32, 33, 47}), 0);     // 18, 19
constexpr VNPrmAttribs kObsoleteAttribs = VNPrmAttribs::create(bits({0, 2, 4, 12, 21, 32, 33}), 0); // 32, 33

// Validity words (each onto the base bit 30).
constexpr VNValidityAttribs kGainValidity =
    VNValidityAttribs::create(bits({0, 1, 13, 14, 15, 18, 20, 23, 24, 25}), 0);
constexpr VNValidityAttribs kICValidity = VNValidityAttribs::create(
    bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25}), 0);
constexpr VNValidityAttribs kUpperValidity =
    VNValidityAttribs::create(bits({0, 1, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25, 26}), 0);
// Equal to the upper limit's word except that bit 27 takes the place of bit 26. A change to the
// common bits belongs in both.
constexpr VNValidityAttribs kLowerValidity =
    VNValidityAttribs::create(bits({0, 1, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25, 27}), 0);

// Wraps a message by type, so a misspelt message name fails to compile instead of turning up as a
// bad text at run time.
template <class Msg>
vnsvStringOrID msg()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// Builds a check box for the Main group. The bridge is handed a raw pointer, so the returned
// shared pointer is what keeps the descriptor alive and has to be stored in the list.
std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& prompt, VNPrmAttribs attribs)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, 0, kMain, prompt, attribs, nullptr, nullptr, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

// Strips leading ASCII white space and leaves trailing space alone. A text of blanks only comes
// out empty, which is what the setters below test for.
std::u16string trimLeft(const std::u16string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                               text[i] == u'\v' || text[i] == u'\f')) {
        ++i;
    }
    return text.substr(i);
}

// The stored text of a parameter (empty when none is stored).
std::u16string storedText(const VNRootBlock* block, int index)
{
    const char* text = block->getGrParamStoredText(index);
    return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
}

// Runs one write of an upgrade setter; a foundation exception becomes a diagnostic that joins the
// result (the first one is the result, later ones are appended).
template <class Write>
void guardedWrite(vnsvDiagnosticImpl*& result, Write&& write)
{
    // Only foundation exceptions are turned into diagnostics; any other type passes through to the
    // caller. Since each write has its own guard, a failing one does not keep the following writes
    // from running.
    try {
        write();
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
        if (result == nullptr) {
            result = diagnostic;
        } else if (diagnostic != result && vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
        } else {
            VNBlock::DiscardDiagnostic(diagnostic);
        }
    }
}

// Writes the flag only when it changes, so a callback that alters nothing causes no write.
void setEnabled(VNBlock* block, int index, bool enabled)
{
    if (block->getGrParamEnabled(index) != enabled) {
        block->setGrParamEnabled(index, enabled);
    }
}

} // namespace

// ---- file statics: the marker, the mapper and the choice tables, built at load ---------------------

const std::u16string& DiscreteIntegratorBlockPrmDescs::getNeverNeededMarker()
{
    // Being local to the function, the string is built on first use, even when static
    // initialisation in another file asks for it first. The reference stays valid until the
    // program's statics are destroyed.
    static const std::u16string marker = ConvertStdStringToUString("DiscIntNeverNeededParam", true);
    return marker;
}

namespace {

// Positions of the output data-type parameters, for the data-type descriptors (10 to 13).
constexpr DataTypeCompatMapper kCompatMapper(Prm::OUT_DATA_TYPE_STR, Prm::OUT_DATA_TYPE_MODE, Prm::OUT_DATA_TYPE, -1,
                                             Prm::OUT_SCALING, Prm::OUT_MIN, Prm::OUT_MAX,
                                             Prm::UPPER_SATURATION_LIMIT, Prm::INITIAL_CONDITION,
                                             Prm::LOWER_SATURATION_LIMIT);

// In this table each row's position equals its value. The count given to the array and to
// kOutDataTypeModeTable must follow any added row.
constexpr EnumStrValue kOutDataTypeModeRows[11] = {
    {"double", 0},
    {"single", 1},
    {"int8", 2},
    {"uint8", 3},
    {"int16", 4},
    {"uint16", 5},
    {"int32", 6},
    {"uint32", 7},
    {"Specify via dialog", 8},
    {"Inherit via internal rule", 9},
    {"Inherit via back propagation", 10},
};
constexpr EnumStrs kOutDataTypeModeTable{11, kOutDataTypeModeRows};

} // namespace

VN_FILE_STATICS();

namespace {

// The marker is built with the file's statics, before any block exists.
[[maybe_unused]] const std::u16string& kMarkerAtLoad = DiscreteIntegratorBlockPrmDescs::getNeverNeededMarker();

// The rows are sorted by label and the values are not in sequence: Ceiling comes first with 2,
// Zero last with 0. Code must therefore go by the value and never by the row position.
EnumMsgIdPairs RndMeth_values[7] = {
    {msg<Vantric::dialog::Ceiling_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Convergent_CB>(), 6, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Floor_CB>(), 3, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Nearest_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Round_CB>(), 5, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Simplest_CB>(), 4, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Zero_CB>(), 0, ENUM_STR_VISIBLE},
};
// The count is passed by hand and has to match the array, here as for the other choice tables.
EnumMsgIds RndMeth_EnumStr(7, RndMeth_values, false);

// The two hidden rows repeat the values 2 and 1 of visible rows. Code that reads the integer
// cannot tell which of the texts was chosen, so both must mean the same to it.
EnumMsgIdPairs InitialConditionSetting_values[5] = {
    {msg<Vantric::dialog::State_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Output_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Compatibility_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::State_only_most_efficient_CB>(), 2, ENUM_STR_HIDDEN},
    {msg<Vantric::dialog::State_and_output_CB>(), 1, ENUM_STR_HIDDEN},
};
EnumMsgIds InitialConditionSetting_EnumStr(5, InitialConditionSetting_values, false);

// The icon's reset symbol is selected by these integers: 1 to 3 are edges, 4 is a level and 5 a
// sampled level. Renumbering a row would change the drawing without any compile error.
EnumMsgIdPairs ExternalReset_values[6] = {
    {msg<Vantric::dialog::none_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::rising_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::falling_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::either_CB>(), 3, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::level_CB>(), 4, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::sampled_level_CB>(), 5, ENUM_STR_VISIBLE},
};
EnumMsgIds ExternalReset_EnumStr(6, ExternalReset_values, false);

// DialogCallback enables the initial-condition field for 0, and the icon draws the
// initial-condition port symbol for 1.
EnumMsgIdPairs InitialConditionSource_values[2] = {
    {msg<Vantric::dialog::internal_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::external_CB>(), 1, ENUM_STR_VISIBLE},
};
EnumMsgIds InitialConditionSource_EnumStr(2, InitialConditionSource_values, false);

// The values 0 to 5 index the icon's method texts, and the fixed-point set-up tests for 0 to 2 to
// recognise integration as opposed to accumulation. The hidden rows are further texts for the
// values 0, 1 and 2.
EnumMsgIdPairs IntegratorMethod_values[11] = {
    {msg<Vantric::dialog::Integration_Forward_Euler_CB>(), 0, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Integration_Backward_Euler_CB>(), 1, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Integration_Trapezoidal_CB>(), 2, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Accumulation_Forward_Euler_CB>(), 3, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Accumulation_Backward_Euler_CB>(), 4, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::Accumulation_Trapezoidal_CB>(), 5, ENUM_STR_VISIBLE},
    {msg<Vantric::dialog::ForwardEuler_CB>(), 0, ENUM_STR_HIDDEN},
    {msg<Vantric::dialog::BackwardEuler_CB>(), 1, ENUM_STR_HIDDEN},
    {msg<Vantric::dialog::Forward_Euler_CB>(), 0, ENUM_STR_HIDDEN},
    {msg<Vantric::dialog::Backward_Euler_CB>(), 1, ENUM_STR_HIDDEN},
    {msg<Vantric::dialog::Trapezoidal_CB>(), 2, ENUM_STR_HIDDEN},
};
EnumMsgIds IntegratorMethod_EnumStr(11, IntegratorMethod_values, false);

} // namespace

// ---- the list ----------------------------------------------------------------------------------------

DiscreteIntegratorBlockPrmDescs* DiscreteIntegratorBlockPrmDescs::mpDiscreteIntegratorBlockPrmDescs = nullptr;

// Creates the list on the first call and returns the same object afterwards.
DiscreteIntegratorBlockPrmDescs* DiscreteIntegratorBlockPrmDescs::getInstance()
{
    if (mpDiscreteIntegratorBlockPrmDescs == nullptr) {
        // The unique pointer owns the list until it is complete. If the constructor throws, the
        // static pointer is still null and the next call starts again.
        auto list = std::make_unique<DiscreteIntegratorBlockPrmDescs>();
        mpDiscreteIntegratorBlockPrmDescs = list.release(); // kept for the process
    }
    return mpDiscreteIntegratorBlockPrmDescs;
}

// Works in phases that must keep their order: fill every slot, register the slots, and only then
// add the rules, the storage mapper and the signal-object helper, which refer to finished
// descriptors.
DiscreteIntegratorBlockPrmDescs::DiscreteIntegratorBlockPrmDescs()
{
    using namespace Vantric::blkprm_prompts;
    std::shared_ptr<VNPrmDesc>* p = mPrms;

    // The choice table is passed by address. It is a file-level object, so it exists for as long
    // as the list does.
    p[INTEGRATOR_METHOD] = std::make_shared<EnumDesc>("IntegratorMethod", nullptr, 0, kMain,
                                                      msg<DiscIntegratorIntMeth>(), kEnumAttribs,
                                                      &IntegratorMethod_EnumStr, nullptr, nullptr, kCategory);
    p[GAINVAL] = std::make_shared<VNNumericExprPrmDesc>("gainval", nullptr, 0, kMain, msg<DiscIntegratorGain>(),
                                                        kGainAttribs, nullptr, nullptr, kCategory, nullptr,
                                                        kGainValidity);
    p[EXTERNAL_RESET] = std::make_shared<EnumDesc>("ExternalReset", nullptr, 0, kMain, msg<IntegratorExtReset>(),
                                                   kChoiceAttribs, &ExternalReset_EnumStr, nullptr, nullptr,
                                                   kCategory);
    p[INITIAL_CONDITION_SOURCE] = std::make_shared<EnumDesc>(
        "InitialConditionSource", nullptr, 0, kMain, msg<IntegratorInitCondSrc>(), kCallbackAttribs,
        &InitialConditionSource_EnumStr, nullptr, nullptr, kCategory);
    // The vnpd factories return a raw pointer, and reset makes the slot its owner. The pointer
    // must not be put into a second shared pointer, or the descriptor would be deleted twice.
    p[INITIAL_CONDITION].reset(
        vnpdRTPValue("InitialCondition", nullptr, msg<IntegratorInitCond>(), nullptr, kICValidity, nullptr));
    p[INITIAL_CONDITION_SETTING] = std::make_shared<DIntegrtInitialConditionModePrmDesc>(
        "InitialConditionSetting", "InitialConditionMode", 0, kMain, msg<IntegratorInitCondSetting>(), kEnumAttribs,
        &InitialConditionSetting_EnumStr, nullptr, nullptr, kCategory);
    // Kept in a typed local as well as in its slot: the sample-time-type descriptor is built from
    // this pointer, and the registration loop needs it with its own type.
    auto sampleTime = std::make_shared<VNSampleTimePrmDesc>("SampleTime", nullptr, 0, kMain, msg<AllBlksSampleTime>(),
                                                            kSampleTimeAttribs, nullptr, nullptr, kCategory, true,
                                                            kSampleTimeOptions);
    p[SAMPLE_TIME] = sampleTime;
    p[SAMPLE_TIME_TYPE].reset(VNSampleTimeTypePrmDesc::getSampleTimeTypePrmDesc(sampleTime.get(), "SampleTimeType"));
    p[OUT_MIN].reset(vnpdOutputDesignMin(msg<OutputDesignMin>(), "OutMin", 1, kSignalAttributes, nullptr));
    p[OUT_MAX].reset(vnpdOutputDesignMax(msg<OutputDesignMax>(), "OutMax", 1, kSignalAttributes, nullptr));
    // This descriptor and those for data type, scaling and unified type share one mapper, which
    // tells them the positions of their related parameters. A moved enumerator reaches them
    // through the Prm names used there.
    p[OUT_DATA_TYPE_MODE].reset(vnpdOutputDataTypeMode(&kCompatMapper, &kOutDataTypeModeTable,
                                                       msg<OutputDataTypeMode>(), "OutDataTypeMode",
                                                       "OutputDataTypeScalingMode"));
    p[OUT_DATA_TYPE].reset(vnpdOutputDataType(&kCompatMapper, msg<OutputDataType_EditField>(), "OutDataType"));
    p[OUT_SCALING].reset(vnpdOutputScaling(&kCompatMapper, msg<OutputScaling_EditField>(), "OutScaling"));
    {
        // The record serves the factory only.
        const VNDataTypePrmCapabilities capabilities(
            &VNDataTypePrmCapabilities::mInherit_IR_BP_EnumStrs, &VNDataTypePrmCapabilities::mBuiltin_Num_EnumStrs,
            &VNDataTypePrmCapabilities::mScaling_BPt_SB_Best_EnumStrs, &VNDataTypePrmCapabilities::mSign_SU_EnumStrs,
            false, false);
        p[OUT_DATA_TYPE_STR].reset(vnpdOutputUnifiedDataType(&kCompatMapper, capabilities,
                                                             msg<OUTPUT_UNIFIEDDATATYPE>(), "OutDataTypeStr",
                                                             nullptr, 1, kSignalAttributes, nullptr));
    }
    p[LOCK_SCALE].reset(vnpdOutputLockScale(msg<LockScale>(), 1, kSignalAttributes, nullptr));
    p[RND_METH] = std::make_shared<EnumDesc>("RndMeth", nullptr, 1, kSignalAttributes, msg<SPP_RndMeth_ID>(),
                                             kRndMethAttribs, &RndMeth_EnumStr, nullptr, nullptr, kCategory);
    p[SATURATE_ON_INTEGER_OVERFLOW].reset(VNSaturatePrmDesc::CreateSaturateInvOvflow(1, kSignalAttributes));
    // Uses the attribute word with bit 36, unlike the three check boxes further down, since a
    // change here has to enable or disable both limit fields.
    p[LIMIT_OUTPUT] = onOff("LimitOutput", msg<IntegratorLimitOutput>(), kCallbackAttribs);
    p[UPPER_SATURATION_LIMIT] =
        std::make_shared<VNRTPValuePrmDesc>("UpperSaturationLimit", "uplimit", 0, kMain, msg<IntegratorUpperSatLim>(),
                                            kLimitAttribs, kUpperValidity, nullptr, kCategory);
    p[LOWER_SATURATION_LIMIT] =
        std::make_shared<VNRTPValuePrmDesc>("LowerSaturationLimit", "lowlimit", 0, kMain, msg<IntegratorLowerSatLim>(),
                                            kLimitAttribs, kLowerValidity, nullptr, kCategory);
    p[SHOW_SATURATION_PORT] = onOff("ShowSaturationPort", msg<IntegratorShowSatPort>(), kChoiceAttribs);
    p[SHOW_STATE_PORT] = onOff("ShowStatePort", msg<IntegratorShowStatePort>(), kChoiceAttribs);
    p[IGNORE_LIMIT] = onOff("IgnoreLimit", msg<IntegratorIgnoreLimit>(), kChoiceAttribs);
    p[STATE_IDENTIFIER] = std::make_shared<VNSignalNamePrmDesc<VNBlock>>(
        "StateIdentifier", nullptr, 2, kStateAttributes, msg<StateName>(), nullptr, kCategory, 0);
    p[STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT] = std::make_shared<VNMustResolvePrmDesc<VNBlock>>(
        "StateMustResolveToSignalObject", nullptr, 2, kStateAttributes, msg<StateResolveIdentifier>(), nullptr,
        kCategory);
    p[XCG_STATE_STORAGE_CLASS] = std::make_shared<VNStorageClassPrmDesc<VNBlock>>(
        "XCGStateStorageClass", nullptr, 2, kStateAttributes, msg<StateStorageClass>(), nullptr, kCategory, 0);
    p[STATE_STORAGE_CLASS] = std::make_shared<VNStorageClassProxyPrmDesc<VNBlock>>(
        "StateStorageClass", nullptr, 2, kStateAttributes, msg<StateStorageClass>(), nullptr, kCategory, 0);
    p[XCG_STATE_STORAGE_TYPE_QUALIFIER] = std::make_shared<VNTypeQualifierPrmDesc<VNBlock>>(
        "XCGStateStorageTypeQualifier", nullptr, 2, kStateAttributes, msg<StateTypeQualifier>(), nullptr, kCategory,
        0);
    p[STATE_SIGNAL_OBJECT_PACKAGE] = std::make_shared<VNSignalObjectPackagePrmDesc<VNBlock>>(
        "StateSignalObjectPackage", nullptr, 0, nullptr, vnsvStringOrID(), nullptr, kCategory, 0);
    p[STATE_SIGNAL_OBJECT_CLASS] = std::make_shared<VNSignalObjectFullClassnamePrmDesc<VNBlock>>(
        "StateSignalObjectClass", nullptr, 0, nullptr, vnsvStringOrID(), nullptr, kCategory, 0);
    p[STATE_SIGNAL_OBJECT] = std::make_shared<VNSignalObjectPrmDesc<VNBlock>>("StateSignalObject", nullptr, 0, nullptr,
                                                                              vnsvStringOrID(), nullptr, kCategory);
    p[PUBLIC] = std::make_shared<VNCreateEmbeddedSignalPrmDesc<VNBlock>>("Public", nullptr, 0, nullptr,
                                                                         vnsvStringOrID("Public"), nullptr, kCategory, 0);
    // Both obsolete parameters are read in the default way; only writing them is special.
    const VNStringPrmDesc::Getter storedGetter(&BlockPrmDescBridge::defaultUStringGetValue);
    // Setting this parameter does not simply store the text. The setter moves it into
    // InitialCondition, so an old model's value takes effect as soon as it is written.
    p[IC_PREV_OUTPUT] = std::make_shared<VNStringPrmDesc>(
        "ICPrevOutput", nullptr, 0, nullptr, msg<DiscreteIntegratorPrevOutput>(), kObsoleteAttribs, nullptr, nullptr,
        kCategory,
        VNStringPrmDesc::Setter([](VNBlock* b, const std::u16string& v, int i) { return setICPrevOutputValue(b, v, i); }),
        storedGetter);
    p[IC_PREV_SCALED_INPUT] = std::make_shared<VNStringPrmDesc>(
        "ICPrevScaledInput", nullptr, 0, nullptr, msg<DiscreteIntegratorPrevState>(), kObsoleteAttribs, nullptr,
        nullptr, kCategory,
        VNStringPrmDesc::Setter(
            [](VNBlock* b, const std::u16string& v, int i) { return setICPrevScaledInputValue(b, v, i); }),
        storedGetter);

    // Registers in enumerator order, so that the positions agree with the indices used throughout.
    // A new enumerator needs its slot filled above before this loop reads it.
    for (int i = 0; i < NUM_PARAMS; ++i) {
        // The sample time goes in through its own descriptor type and with an extra flag, so it
        // cannot share the generic call.
        if (i == SAMPLE_TIME) {
            addPrmDesc(sampleTime.get(), true);
        } else {
            addPrmDesc(p[i].get());
        }
    }

    // The rules find their parameters by name, so these strings must match the names given to the
    // descriptors above.
    addCrossValidationRule(CrossValidationRule::CreateDimMatchRule(
        {"InitialCondition", "gainval", "LowerSaturationLimit", "UpperSaturationLimit"},
        &DiscreteIntegratorBlock::cachePortDims));
    // The order of the names is the rule: lower limit, initial condition, upper limit. Limits of
    // -1 and 1 with an initial condition of 2 break it, while the defaults -inf, 0 and inf satisfy
    // it.
    addCrossValidationRule(CrossValidationRule::CreateLERule(
        {"LowerSaturationLimit", "InitialCondition", "UpperSaturationLimit"}, &DiscreteIntegratorBlock::cachePortDims));

    // The roles are given by argument position and not by index order: the plain storage class and
    // the Public parameter come last. Swapping two arguments of the same pointer type would still
    // compile.
    VNSignalCGPropsPrmMapper<VNBlock>::regSignalCGPropsPrms(
        p[STATE_IDENTIFIER].get(), p[STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT].get(), p[XCG_STATE_STORAGE_CLASS].get(),
        p[XCG_STATE_STORAGE_TYPE_QUALIFIER].get(), p[STATE_SIGNAL_OBJECT_PACKAGE].get(),
        p[STATE_SIGNAL_OBJECT_CLASS].get(), p[STATE_SIGNAL_OBJECT].get(), p[STATE_STORAGE_CLASS].get(),
        p[PUBLIC].get());

    // Goes through the accessor, which reads the slot, so the signal-object descriptor must
    // already be in place.
    getStateSignalObjectPrmDesc()->setSignalObjectPrmHelper(std::make_shared<VNDiscreteIntegratorSignalObjectPrmHelper>());
}

// Releases the slots from the last to the first, so later descriptors go before the earlier ones
// they may have been built from. The shared list from getInstance is never deleted, so this does
// not run for it.
DiscreteIntegratorBlockPrmDescs::~DiscreteIntegratorBlockPrmDescs()
{
    for (int i = NUM_PARAMS - 1; i >= 0; --i) {
        mPrms[i].reset();
    }
}

// The cast is unchecked, here and in the two accessors that follow. It holds only because the
// constructor puts a matching descriptor class into the slot; changing the class there means
// checking the accessor too.
VNStringPrmDesc* DiscreteIntegratorBlockPrmDescs::getStateIdentifierPrmDesc() const noexcept
{
    return static_cast<VNStringPrmDesc*>(mPrms[STATE_IDENTIFIER].get());
}

VNSignalObjectPrmDescBase* DiscreteIntegratorBlockPrmDescs::getStateSignalObjectPrmDesc() const noexcept
{
    return static_cast<VNSignalObjectPrmDescBase*>(mPrms[STATE_SIGNAL_OBJECT].get());
}

DIntegrtInitialConditionModePrmDesc* DiscreteIntegratorBlockPrmDescs::getInitialConditionSettingPrmDesc() const noexcept
{
    return static_cast<DIntegrtInitialConditionModePrmDesc*>(mPrms[INITIAL_CONDITION_SETTING].get());
}

// ---- a new block's dialog ----------------------------------------------------------------------------

void DiscreteIntegratorBlockPrmDescs::regBlockDialog(DiscreteIntegratorBlock* block)
{
    // The dialog receives the descriptor array and the block its dynamic information before
    // descriptors are looked up through the block and default values are written into it.
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    auto* unified = static_cast<VNUnifiedDataTypePrmDesc*>(mPrms[OUT_DATA_TYPE_STR].get());
    // Connects the unified data type with the five values its scaling has to represent: design
    // minimum and maximum, initial condition, and the lower and upper limits.
    unified->SetScalingAndDataTypeRegInfo(
        {block->getGrPrmDesc(OUT_MIN), block->getGrPrmDesc(OUT_MAX), block->getGrPrmDesc(INITIAL_CONDITION),
         block->getGrPrmDesc(LOWER_SATURATION_LIMIT), block->getGrPrmDesc(UPPER_SATURATION_LIMIT)},
        true, true, -1);
    setDefaultGrPrmValues(block);
    regPrmAssoc(block);
}

void DiscreteIntegratorBlockPrmDescs::setStaticDialogInfo(DiscreteIntegratorBlock* block)
{
    using BlockUtilities::DialogInfoUtilities;
    vnDialogInfo* dialog = block->getDialogInfo();
    DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
    DialogInfoUtilities::setPrmDescList(dialog, getInstance());
    // Static because the dialog is given a pointer to the array, which would otherwise end with
    // this call. The order gives the group numbers 0, 1 and 2.
    static const char* const groups[3] = {kMain, kSignalAttributes, kStateAttributes};
    DialogInfoUtilities::setArrayGroupNames(dialog, groups, 3);
}

void DiscreteIntegratorBlockPrmDescs::setDynamicDialogInfo(DiscreteIntegratorBlock* block)
{
    // Sized by the number of descriptors, so it must be created after the list is complete. Out of
    // memory is reported as a warning here and not thrown.
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

// Most values are written as the texts a user would see. The combination is consistent: limiting
// is off, and the infinite limits lie on either side of the initial condition 0.
void DiscreteIntegratorBlockPrmDescs::setDefaultGrPrmValues(DiscreteIntegratorBlock* block)
{
    block->setGrPrmValue(INTEGRATOR_METHOD, "ForwardEuler");
    block->setGrPrmValue(EXTERNAL_RESET, "None");
    block->setGrPrmValue(INITIAL_CONDITION_SOURCE, "Internal");
    block->setGrPrmValue(SHOW_STATE_PORT, "off");
    block->setGrPrmValue(INITIAL_CONDITION, "0");
    block->setGrPrmValue(INITIAL_CONDITION_SETTING, "Output");
    block->setGrPrmValue(LIMIT_OUTPUT, "off");
    block->setGrPrmValue(SHOW_SATURATION_PORT, "off");
    block->setGrPrmValue(UPPER_SATURATION_LIMIT, "inf");
    block->setGrPrmValue(LOWER_SATURATION_LIMIT, "-inf");
    block->setGrPrmValue(SAMPLE_TIME, "1");
    // The one default given as an integer instead of a text.
    block->setGrEnumParamValue(SAMPLE_TIME_TYPE, 0);
    block->setGrParamValue(STATE_IDENTIFIER, u"");
    block->setGrPrmValue(STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT, "off");
    block->setGrPrmValue(XCG_STATE_STORAGE_CLASS, "Auto");
    block->setGrParamValue(XCG_STATE_STORAGE_TYPE_QUALIFIER, u"");
    block->setGrPrmValue(PUBLIC, "No");
    // "InitialCondition" is already written, so the two obsolete texts keep the marker as it is.
    block->setGrParamValue(IC_PREV_OUTPUT, getNeverNeededMarker());
    block->setGrParamValue(IC_PREV_SCALED_INPUT, getNeverNeededMarker());
    block->setGrPrmValue(GAINVAL, "1.0");
    block->setGrPrmValue(OUT_MIN, "[]");
    block->setGrPrmValue(OUT_MAX, "[]");
    // The older data-type mode and the unified string below name the same choice. Changing one
    // default without the other would give a new block two different answers.
    block->setGrPrmValue(OUT_DATA_TYPE_MODE, "Inherit via internal rule");
    block->setGrPrmValue(OUT_DATA_TYPE, "fixdt(1,16,0)");
    block->setGrPrmValue(OUT_SCALING, "[]");
    block->setGrPrmValue(OUT_DATA_TYPE_STR, "Inherit: Inherit via internal rule");
    block->setGrPrmValue(LOCK_SCALE, "off");
    block->setGrPrmValue(RND_METH, "Floor");
    block->setGrPrmValue(SATURATE_ON_INTEGER_OVERFLOW, "off");
    block->setGrPrmValue(IGNORE_LIMIT, "off");
}

// Tells the block which parameters are to be considered together: each of the three run-time
// values with the output's range and type, and output port 0 with these and the overflow choice.
void DiscreteIntegratorBlockPrmDescs::regPrmAssoc(DiscreteIntegratorBlock* block)
{
    constexpr int kRunTimeParam = 2;
    constexpr int kOutputPort = 0;
    // The value itself comes first, followed by the six output parameters that decide its range
    // and type. The lists for the two limits have the same layout.
    const int ic[7] = {INITIAL_CONDITION, OUT_MIN, OUT_MAX, OUT_DATA_TYPE_STR, OUT_DATA_TYPE_MODE, OUT_DATA_TYPE,
                       OUT_SCALING};
    const int lower[7] = {LOWER_SATURATION_LIMIT, OUT_MIN, OUT_MAX, OUT_DATA_TYPE_STR, OUT_DATA_TYPE_MODE,
                          OUT_DATA_TYPE, OUT_SCALING};
    const int upper[7] = {UPPER_SATURATION_LIMIT, OUT_MIN, OUT_MAX, OUT_DATA_TYPE_STR, OUT_DATA_TYPE_MODE,
                          OUT_DATA_TYPE, OUT_SCALING};
    const int output[7] = {OUT_MIN,       OUT_MAX,    OUT_DATA_TYPE_STR, OUT_DATA_TYPE_MODE, OUT_DATA_TYPE,
                           OUT_SCALING, SATURATE_ON_INTEGER_OVERFLOW};
    // The fourth argument is the position of the run-time parameter. The upper limit is 3 and the
    // lower 4, which is not the order of the calls. The count of 7 must follow the array sizes.
    block->RegPrmAssoc(ic, 7, kRunTimeParam, 2, "InitialCondition");
    block->RegPrmAssoc(lower, 7, kRunTimeParam, 4, "LowerSaturationLimit");
    block->RegPrmAssoc(upper, 7, kRunTimeParam, 3, "UpperSaturationLimit");
    block->RegPrmAssoc(output, 7, kOutputPort, 0, "Output");
}

vnsvStringOrID DiscreteIntegratorBlockPrmDescs::getBlockDescription() const
{
    return msg<Vantric::dialog::VN_DSCPT_DINTEGRT>();
}

const char* DiscreteIntegratorBlockPrmDescs::getHelpKey() const
{
    return "";
}

// ---- the dialog's rules --------------------------------------------------------------------------------

void DiscreteIntegratorBlockPrmDescs::DialogCallback(DiscreteIntegratorBlock* block, int changedIndex)
{
    if (block == nullptr) {
        return;
    }
    // The open dialog shows the block's values (the stand-in keeps no separate dialog state).
    if (changedIndex == INITIAL_CONDITION_SOURCE) {
        // The field is usable only for the internal source, value 0; with an external source the
        // value comes from a port.
        setEnabled(block, INITIAL_CONDITION, block->getGrEnumPrmValue(INITIAL_CONDITION_SOURCE) == 0);
    } else if (changedIndex == LIMIT_OUTPUT) {
        // Both limits follow the check box together. They keep their texts while disabled, so
        // switching the limit on again brings the earlier values back.
        const bool limit = block->getGrParamIntValue(LIMIT_OUTPUT) != 0;
        setEnabled(block, UPPER_SATURATION_LIMIT, limit);
        setEnabled(block, LOWER_SATURATION_LIMIT, limit);
    }
    // Runs for any changed parameter: the initial-condition setting ends up enabled and visible
    // whatever state it was in, and is written only if it was not.
    if (!block->getGrParamEnabled(INITIAL_CONDITION_SETTING)) {
        block->setGrParamEnabled(INITIAL_CONDITION_SETTING, true);
    }
    if (!block->getGrParamVisible(INITIAL_CONDITION_SETTING)) {
        block->setGrParamVisible(INITIAL_CONDITION_SETTING, true);
    }
    // These general updates come last, so they work on the enable and visible flags as set above.
    VNSignalCGPropsPrmMapper<VNBlock>::updateDialogWidgets(block, changedIndex);
    blk_UpdateIntrinsicDialogEnables(block);
    blk_UpdateIntrinsicDialogVisibles(block);
}

// ---- the upgrade setters -------------------------------------------------------------------------------

vnsvDiagnosticImpl* DiscreteIntegratorBlockPrmDescs::setICPrevOutputValue(VNRootBlock* block,
                                                                          const std::u16string& value, int index)
{
    // Takes over the text of an old model: writing "5" makes InitialCondition "5" and leaves the
    // marker here. It replaces InitialCondition, whereas setICPrevScaledInputValue adds to it, so
    // this one has to run first or the added part would be lost.
    vnsvDiagnosticImpl* result = nullptr;
    // One try covers both writes: if InitialCondition rejects the text, the marker is not written
    // either, and the parameter does not claim to be converted.
    try {
        // The marker as input means there is nothing to take over, so an InitialCondition that is
        // already set stays as it is.
        if (value != getNeverNeededMarker()) {
            block->setGrParamValue(INITIAL_CONDITION, value);
        }
        // This call has to store the text directly. A route through the descriptor's setter would
        // come back into this function without end.
        block->setGrParamValue(index, getNeverNeededMarker());
    } catch (const fl::except::IException& e) {
        result = vnsvCreateDiagnosticFromIException(e, true);
    }
    return result;
}

vnsvDiagnosticImpl* DiscreteIntegratorBlockPrmDescs::setICPrevScaledInputValue(VNRootBlock* block,
                                                                               const std::u16string& value, int index)
{
    vnsvDiagnosticImpl* result = nullptr;
    // The text is stored first and read back below, so the merge works on what the block really
    // holds. If this write fails, that is the text stored before.
    guardedWrite(result, [&] { block->setGrParamValue(index, value); });
    const std::u16string ic = trimLeft(storedText(block, INITIAL_CONDITION));
    const std::u16string old = storedText(block, IC_PREV_SCALED_INPUT);
    // The marker shows that the merge was already done or was never needed. Without this test its
    // text would be added to the initial condition.
    if (old == getNeverNeededMarker()) {
        return result;
    }
    const std::u16string scaled = trimLeft(old);
    // With both texts blank there is nothing to combine; the parameter is marked as done and
    // InitialCondition is not touched.
    if (ic.empty() && scaled.empty()) {
        guardedWrite(result, [&] { block->setGrParamValue(IC_PREV_SCALED_INPUT, getNeverNeededMarker()); });
        return result;
    }
    std::u16string combined = ic;
    // A plus sign is added only between two non-empty texts when the second has no sign of its
    // own: "2" and "3" give "2 + 3", "2" and "-3" give "2-3", and an empty first text with "3"
    // gives "3".
    if (!ic.empty() && !scaled.empty() && scaled.front() != u'+' && scaled.front() != u'-') {
        combined += u" + ";
    }
    combined += scaled;
    guardedWrite(result, [&] { block->setGrParamValue(INITIAL_CONDITION, combined); });
    // Marks the text as consumed. Otherwise a further pass over the same stored text would add it
    // to the initial condition a second time.
    guardedWrite(result, [&] { block->setGrParamValue(IC_PREV_SCALED_INPUT, getNeverNeededMarker()); });
    // Null when every write succeeded; otherwise the first diagnostic, with later ones appended.
    return result;
}
