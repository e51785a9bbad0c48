// The Discrete-Time Integrator's parameter list: descriptors, defaults, aliases and choices, the
// two rules, associations, the dialog's rules, the Compatibility setting and the upgrade of the
// two obsolete initial-condition texts.

#include "langblocks/dintg/DIntegrtInitialConditionModePrmDesc.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalCGPropsPrmMapper.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNUnifiedDataTypePrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace dintgtest;
using BlockUtilities::DialogInfoUtilities;

// Builds a word from bit positions: {0, 2, 4} gives 1 + 4 + 16 = 21. The 64-bit one is needed
// because positions above 31 are used; a position must lie between 0 and 63, and a repeated one
// has no further effect.
constexpr std::uint64_t bits(std::initializer_list<int> list)
{
    std::uint64_t word = 0;
    for (int bit : list) {
        word |= std::uint64_t{1} << bit;
    }
    return word;
}

// The text the two obsolete initial-condition parameters hold when they carry nothing to move. It
// is their default, and a completed move writes it back.
const std::u16string kMarker = u"DiscIntNeverNeededParam";

// Checks the descriptors through the shared list as well as through blocks made from it. Each test
// makes its own blocks, while the descriptor list is a single instance used by them all.
class DiscreteIntegratorBlockPrmDescsTest : public DintgTest {
protected:
    std::u16string stored(const VNBlock& block, int index)
    {
        const char* t = block.getGrParamStoredText(index);
        return t == nullptr ? u"<none>" : fl::i18n::to_ustring(t);
    }
};

TEST_F(DiscreteIntegratorBlockPrmDescsTest, TheListHoldsTheThirtyFourParametersWithNamesAliasesAndGroups)
{
    // A group of -1 leaves the row's group unchecked. A group of 0 with a null key is checked, and
    // expects the descriptor to have no group text.
    struct Row {
        const char* name;
        const char* alias;
        int group;
        const char* groupKey;
    };
    const char* main = "Vantric:dialog:Main";
    const char* sig = "Vantric:dialog:SignalAttributes";
    const char* st = "Vantric:dialog:StateAttributes";
    const Row rows[] = {
        {"IntegratorMethod", nullptr, 0, main},
        {"gainval", nullptr, 0, main},
        {"ExternalReset", nullptr, 0, main},
        {"InitialConditionSource", nullptr, 0, main},
        {"InitialCondition", nullptr, 0, main},
        {"InitialConditionSetting", "InitialConditionMode", 0, main},
        {"SampleTime", nullptr, 0, main},
        {"SampleTimeType", nullptr, -1, nullptr},
        {"OutMin", nullptr, 1, sig},
        {"OutMax", nullptr, 1, sig},
        {"OutDataTypeMode", "OutputDataTypeScalingMode", -1, nullptr},
        {"OutDataType", nullptr, 1, sig},
        {"OutScaling", nullptr, -1, nullptr},
        {"OutDataTypeStr", nullptr, 1, sig},
        {"LockScale", nullptr, 1, sig},
        {"RndMeth", nullptr, 1, sig},
        {"SaturateOnIntegerOverflow", nullptr, 1, sig},
        {"LimitOutput", nullptr, 0, main},
        {"UpperSaturationLimit", "uplimit", 0, main},
        {"LowerSaturationLimit", "lowlimit", 0, main},
        {"ShowSaturationPort", nullptr, 0, main},
        {"ShowStatePort", nullptr, 0, main},
        {"IgnoreLimit", nullptr, 0, main},
        {"StateIdentifier", nullptr, 2, st},
        {"StateMustResolveToSignalObject", nullptr, 2, st},
        {"XCGStateStorageClass", nullptr, 2, st},
        {"StateStorageClass", nullptr, 2, st},
        {"XCGStateStorageTypeQualifier", nullptr, 2, st},
        {"StateSignalObjectPackage", nullptr, 0, nullptr},
        {"StateSignalObjectClass", nullptr, 0, nullptr},
        {"StateSignalObject", nullptr, 0, nullptr},
        {"Public", nullptr, 0, nullptr},
        {"ICPrevOutput", nullptr, 0, nullptr},
        {"ICPrevScaledInput", nullptr, 0, nullptr},
    };
    // This must stop the test on failure, because the loop below indexes both the table and the
    // descriptor array up to 33.
    ASSERT_EQ(list().getNumPrmDescs(), 34);
    for (int i = 0; i < 34; ++i) {
        const VNPrmDesc* d = list().getPrmDescs()[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(d->getName(), rows[i].name);
        // Position and id must agree, since the Prm constants are used as indices into the list
        // throughout.
        EXPECT_EQ(d->getID(), i);
        // Null is turned into an empty string on both sides, because a std::string cannot be built
        // from a null pointer.
        EXPECT_EQ(d->getAlias() == nullptr ? std::string() : d->getAlias(),
                  rows[i].alias == nullptr ? std::string() : rows[i].alias);
        if (rows[i].group >= 0) {
            EXPECT_EQ(d->getGroupId(), rows[i].group);
            EXPECT_EQ(d->getGroupStr() == nullptr ? std::string() : d->getGroupStr(),
                      rows[i].groupKey == nullptr ? std::string() : rows[i].groupKey);
        }
    }
    // The two accessors may return different static types, so the addresses are compared as plain
    // pointers.
    EXPECT_EQ(static_cast<const void*>(list().getSampleTimePrmDesc()), static_cast<const void*>(list().getPrmDesc(Prm::SAMPLE_TIME)));
    EXPECT_EQ(Prm::getInstance(), Prm::mpDiscreteIntegratorBlockPrmDescs);
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, AttributeAndValidityWordsAreTheTablesBits)
{
    // Bit 30 is set in all four validity words checked below, so it is kept apart from their
    // individual lists.
    const std::uint64_t base = std::uint64_t{1} << 30;
    struct Row {
        int index;
        std::uint64_t attribs;
    };
    const Row rows[] = {
        {Prm::INTEGRATOR_METHOD, bits({0, 2, 4, 32, 33})},
        {Prm::INITIAL_CONDITION_SETTING, bits({0, 2, 4, 32, 33})},
        {Prm::GAINVAL, bits({0, 2, 21, 26, 32, 33})},
        {Prm::EXTERNAL_RESET, bits({0, 2, 4, 26, 32, 33})},
        {Prm::SHOW_SATURATION_PORT, bits({0, 2, 4, 26, 32, 33})},
        {Prm::SHOW_STATE_PORT, bits({0, 2, 4, 26, 32, 33})},
        {Prm::IGNORE_LIMIT, bits({0, 2, 4, 26, 32, 33})},
        {Prm::INITIAL_CONDITION_SOURCE, bits({0, 2, 4, 26, 32, 33, 36})},
        {Prm::LIMIT_OUTPUT, bits({0, 2, 4, 26, 32, 33, 36})},
        {Prm::SAMPLE_TIME, bits({0, 2, 4, 26, 30, 32, 33})},
        {Prm::RND_METH, bits({0, 2, 4, 21, 24, 26, 32, 33})},
        {Prm::UPPER_SATURATION_LIMIT, bits({0, 21, 26, 32, 33, 47})},
        {Prm::LOWER_SATURATION_LIMIT, bits({0, 21, 26, 32, 33, 47})},
        {Prm::IC_PREV_OUTPUT, bits({0, 2, 4, 12, 21, 32, 33})},
        {Prm::IC_PREV_SCALED_INPUT, bits({0, 2, 4, 12, 21, 32, 33})},
    };
    for (const Row& r : rows) {
        // Whole words are compared, so an extra bit fails just as a missing one does.
        EXPECT_EQ(list().getPrmDesc(r.index)->getAttribs().word(), r.attribs) << r.index;
    }
    const auto validity = [&](int index) {
        // The cast is unchecked, so this helper may be used only for parameters whose descriptor
        // is a numeric expression, as the four below are.
        return static_cast<const VNNumericExprPrmDesc*>(list().getPrmDesc(index))->getValidityAttribs().word();
    };
    EXPECT_EQ(validity(Prm::GAINVAL), base | bits({0, 1, 13, 14, 15, 18, 20, 23, 24, 25}));
    EXPECT_EQ(validity(Prm::INITIAL_CONDITION),
              base | bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(validity(Prm::UPPER_SATURATION_LIMIT),
              base | bits({0, 1, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25, 26}));
    // The two limits differ in one bit alone: 26 for the upper and 27 for the lower. Swapping them
    // would go unnoticed in the attribute words, which are equal for both limits.
    EXPECT_EQ(validity(Prm::LOWER_SATURATION_LIMIT),
              base | bits({0, 1, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25, 27}));
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, ANewBlockReadsBackTheDefaults)
{
    DiscreteIntegratorBlock& block = dti();
    // These are stored values rather than positions in the dialog. The initial-condition setting
    // starts at 1, Output, and the output type mode at 9, which reads back below as "Inherit via
    // internal rule".
    const std::pair<int, int> choices[] = {{Prm::INTEGRATOR_METHOD, 0},     {Prm::EXTERNAL_RESET, 0},
                                           {Prm::INITIAL_CONDITION_SOURCE, 0}, {Prm::INITIAL_CONDITION_SETTING, 1},
                                           {Prm::RND_METH, 3},                {Prm::SAMPLE_TIME_TYPE, 0},
                                           {Prm::OUT_DATA_TYPE_MODE, 9}};
    for (const auto& [index, value] : choices) {
        EXPECT_EQ(block.getGrEnumPrmValue(index), value) << index;
    }
    const std::pair<int, const char*> texts[] = {
        {Prm::INITIAL_CONDITION, "0"},
        {Prm::GAINVAL, "1.0"},
        {Prm::UPPER_SATURATION_LIMIT, "inf"},
        {Prm::LOWER_SATURATION_LIMIT, "-inf"},
        {Prm::SAMPLE_TIME, "1"},
        {Prm::OUT_MIN, "[]"},
        {Prm::OUT_MAX, "[]"},
        {Prm::OUT_DATA_TYPE_MODE, "Inherit via internal rule"},
        {Prm::OUT_DATA_TYPE, "fixdt(1,16,0)"},
        {Prm::OUT_SCALING, "[]"},
        {Prm::OUT_DATA_TYPE_STR, "Inherit: Inherit via internal rule"},
        {Prm::STATE_IDENTIFIER, ""},
        {Prm::XCG_STATE_STORAGE_CLASS, "Auto"},
        {Prm::XCG_STATE_STORAGE_TYPE_QUALIFIER, ""},
        {Prm::PUBLIC, "No"},
        {Prm::IC_PREV_OUTPUT, "DiscIntNeverNeededParam"},
        {Prm::IC_PREV_SCALED_INPUT, "DiscIntNeverNeededParam"},
    };
    for (const auto& [index, value] : texts) {
        EXPECT_EQ(text(block, index), value) << index;
    }
    for (int index : {Prm::LOCK_SCALE, Prm::SATURATE_ON_INTEGER_OVERFLOW, Prm::LIMIT_OUTPUT,
                      Prm::SHOW_SATURATION_PORT, Prm::SHOW_STATE_PORT, Prm::IGNORE_LIMIT,
                      Prm::STATE_MUST_RESOLVE_TO_SIGNAL_OBJECT}) {
        EXPECT_EQ(text(block, index), "off") << index;
    }
    // Left as their descriptors start.
    for (int index : {Prm::STATE_STORAGE_CLASS, Prm::STATE_SIGNAL_OBJECT_PACKAGE, Prm::STATE_SIGNAL_OBJECT_CLASS,
                      Prm::STATE_SIGNAL_OBJECT}) {
        // Registration writes no default for these four, so their stored text must be null rather
        // than empty.
        EXPECT_EQ(block.getGrParamStoredText(index), nullptr) << index;
    }
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, AliasesReachTheirParametersAndHiddenChoicesResolve)
{
    DiscreteIntegratorBlock& block = dti();
    const vnDialogInfo* dialog = block.getDialogInfo();
    struct Alias {
        const char* alias;
        int index;
        const char* value;
    };
    for (const Alias& a : {Alias{"InitialConditionMode", Prm::INITIAL_CONDITION_SETTING, "State"},
                           Alias{"uplimit", Prm::UPPER_SATURATION_LIMIT, "5"},
                           Alias{"lowlimit", Prm::LOWER_SATURATION_LIMIT, "-5"},
                           Alias{"OutputDataTypeScalingMode", Prm::OUT_DATA_TYPE_MODE, "int16"}}) {
        const int index = DialogInfoUtilities::gdi_param_index(dialog, a.alias);
        // Stops on a wrong index, because the next line would otherwise write the value into some
        // other parameter.
        ASSERT_EQ(index, a.index) << a.alias;
        // Writes through the index found from the alias and reads back through the constant, which
        // shows that both lead to the same parameter.
        block.setGrPrmValue(index, a.value);
        EXPECT_EQ(text(block, a.index), a.value) << a.alias;
    }
    // The texts written above resolve to stored numbers: "State" to 0 and "int16" to 4.
    EXPECT_EQ(block.getGrEnumPrmValue(Prm::INITIAL_CONDITION_SETTING), 0);
    EXPECT_EQ(block.getGrEnumPrmValue(Prm::OUT_DATA_TYPE_MODE), 4);

    struct Choice {
        int index;
        const char* text;
        int value;
    };
    // Compatibility is kept where the model allows it.
    b.blockContext().rec.answer<bool>("keepsCompatibilityICSetting", true);
    // Two spellings may share one value, such as "ForwardEuler" and "Forward Euler" for 0. "State
    // only (most efficient)" resolves to 2, Compatibility, and stays there only because the
    // model's answer above keeps it.
    for (const Choice& c : {Choice{Prm::INTEGRATOR_METHOD, "ForwardEuler", 0},
                            Choice{Prm::INTEGRATOR_METHOD, "BackwardEuler", 1},
                            Choice{Prm::INTEGRATOR_METHOD, "Forward Euler", 0},
                            Choice{Prm::INTEGRATOR_METHOD, "Backward Euler", 1},
                            Choice{Prm::INTEGRATOR_METHOD, "Trapezoidal", 2},
                            Choice{Prm::INITIAL_CONDITION_SETTING, "State only (most efficient)", 2},
                            Choice{Prm::INITIAL_CONDITION_SETTING, "State and output", 1}}) {
        // 5 is none of the expected values, so a set that quietly did nothing could not pass.
        block.setGrEnumParamValue(c.index, 5);
        EXPECT_EQ(setText(block, c.index, c.text), nullptr) << c.text;
        EXPECT_EQ(block.getGrEnumPrmValue(c.index), c.value) << c.text;
    }
    // The dialog offers only the shown choices.
    const auto shown = [&](int index) {
        // Collects the values of the visible entries in table order, without sorting. The order is
        // therefore checked too, as the rounding list 2, 6, 3, 1, 5, 4, 0 shows.
        const EnumMsgIds* table = list().getPrmDesc(index)->getEnumMsgIdValues();
        std::vector<int> values;
        for (int i = 0; i < table->numEntries(); ++i) {
            if (table->entries()[i].visibility() == ENUM_STR_VISIBLE) {
                values.push_back(table->entries()[i].value());
            }
        }
        return values;
    };
    EXPECT_EQ(shown(Prm::INTEGRATOR_METHOD), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(Prm::INITIAL_CONDITION_SETTING), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown(Prm::EXTERNAL_RESET), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(Prm::INITIAL_CONDITION_SOURCE), (std::vector<int>{0, 1}));
    EXPECT_EQ(shown(Prm::RND_METH), (std::vector<int>{2, 6, 3, 1, 5, 4, 0}));
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, CompatibilityIsKeptMovedOrRefusedAsTheModelSays)
{
    // held is the value before the attempt to set 2, the three flags are the model's answers, and
    // stored is the value expected afterwards.
    struct Case {
        const char* what;
        int held;
        bool keeps;
        bool converts;
        bool consistent;
        int stored;
        bool refused;
    };
    // When the setting is converted, the consistent-initialisation answer picks the target: false
    // gives 0, State, and true gives 1, Output. The last case is not refused although converts is
    // false, because the block already holds 2; in the first case the refused block keeps its 0.
    const Case cases[] = {
        {"refused where neither query allows it", 0, false, false, false, 0, true},
        {"kept as such", 0, true, false, false, 2, false},
        {"moved to State", 0, false, true, false, 0, false},
        {"moved to Output", 1, false, true, true, 1, false},
        {"a block that holds it moves on", 2, false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiscreteIntegratorBlock& block = dti();
        // The starting value is set before the scripts and calls are cleared, so that nothing it
        // triggers appears in the list examined below.
        block.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, c.held);
        auto& rec = b.blockContext().rec;
        // The recorder belongs to the fixture and lives through all the cases; without clearing
        // it, answers and calls from the previous case would leak into this one.
        rec.clearScripts();
        rec.clearCalls();
        rec.answer<bool>("keepsCompatibilityICSetting", c.keeps);
        rec.answer<bool>("convertsCompatibilityICSetting", c.converts);
        rec.answer<bool>("getConsistentOutportInitialization", c.consistent);
        vnsvDiagnosticImpl* d =
            list().getInitialConditionSettingPrmDesc()->setEnumValue(&block, Prm::INITIAL_CONDITION_SETTING, 2, false);
        if (c.refused) {
            // Stops here on null, since the lines below follow the pointer.
            ASSERT_NE(d, nullptr);
            const auto& message = *d->items.front().message;
            EXPECT_EQ(message.getKey(), "InvParamSettingForDiscreteIntegrator");
            // The arguments are of different types: the path is UTF-16 and the parameter name is a
            // narrow string. std::get throws if an argument holds the other type, so the types are
            // checked as well.
            EXPECT_EQ(std::get<std::u16string>(message.getArguments()[0]), block.getFullPath());
            EXPECT_EQ(std::get<std::string>(message.getArguments()[1]), "InitialConditionSetting");
            // The diagnostic is returned rather than thrown, so the test has to release it.
            vnsvDiscardDiagnostic(d);
        } else {
            EXPECT_EQ(d, nullptr);
        }
        EXPECT_EQ(block.getGrEnumPrmValue(Prm::INITIAL_CONDITION_SETTING), c.stored);
        // The model is asked whether it keeps the setting first.
        ASSERT_FALSE(rec.calls().empty());
        EXPECT_EQ(rec.calls().front().op, "keepsCompatibilityICSetting");
    }
    // Other values are stored without asking.
    DiscreteIntegratorBlock& block = dti();
    // Cleared again, because the count below must cover only the one set that follows.
    b.blockContext().rec.clearCalls();
    EXPECT_EQ(setText(block, Prm::INITIAL_CONDITION_SETTING, "State"), nullptr);
    EXPECT_EQ(block.getGrEnumPrmValue(Prm::INITIAL_CONDITION_SETTING), 0);
    EXPECT_EQ(b.blockContext().rec.count("keepsCompatibilityICSetting"), 0U);
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, TheObsoleteOutputFormMovesIntoTheInitialCondition)
{
    DiscreteIntegratorBlock& block = dti();
    // The old text replaces the initial condition outright, "0" becoming "5", and the obsolete
    // parameter returns to the marker.
    EXPECT_EQ(setText(block, Prm::IC_PREV_OUTPUT, "5"), nullptr);
    EXPECT_EQ(stored(block, Prm::INITIAL_CONDITION), u"5");
    EXPECT_EQ(stored(block, Prm::IC_PREV_OUTPUT), kMarker);
    // Writing the marker must not be taken for a value to move, or the initial condition would
    // become the marker text.
    EXPECT_EQ(setText(block, Prm::IC_PREV_OUTPUT, "DiscIntNeverNeededParam"), nullptr);
    EXPECT_EQ(stored(block, Prm::INITIAL_CONDITION), u"5");
    EXPECT_EQ(stored(block, Prm::IC_PREV_OUTPUT), kMarker);
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, TheObsoleteScaledInputFormJoinsTheInitialCondition)
{
    struct Case {
        std::u16string ic;
        std::u16string old;
        std::u16string expectedIC;
    };
    // A very long expression shows that the joined text is not cut to a fixed length.
    const std::u16string longIC(5000, u'a');
    // Leading blanks are dropped from both texts before joining. An old text that begins with a
    // sign is appended as it stands, so "0" and "-x" give "0-x"; otherwise " + " goes between
    // them, so "  0" and "x" give "0 + x". When one side is blank the other is used alone.
    const Case cases[] = {
        {u"  0", u"x", u"0 + x"},
        {u"0", u"-x", u"0-x"},
        {u"0", u"+x", u"0+x"},
        {u"", u"x", u"x"},
        {u"  0", u"  ", u"0"},
        {u"  ", u" ", u"  "}, // both blank: only the marker is written back
        {longIC, u"  y", longIC + u" + y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fl::i18n::to_string(c.old));
        DiscreteIntegratorBlock& block = dti();
        block.setGrParamValue(Prm::INITIAL_CONDITION, c.ic);
        dxArray* value = dxCreateString(fl::i18n::to_string(c.old).c_str());
        // The value goes in through the descriptor, as a loaded text would, because the move is
        // part of setting this parameter. The array stays with the test and is destroyed after the
        // call.
        EXPECT_EQ(block.getGrPrmDesc(Prm::IC_PREV_SCALED_INPUT)->setInDx_Impl(&block, Prm::IC_PREV_SCALED_INPUT, value),
                  nullptr);
        dxDestroyArray(value);
        EXPECT_EQ(stored(block, Prm::INITIAL_CONDITION), c.expectedIC);
        EXPECT_EQ(stored(block, Prm::IC_PREV_SCALED_INPUT), kMarker);
    }
    // The marker itself changes nothing else.
    DiscreteIntegratorBlock& block = dti();
    // The leading blanks show that the initial condition is not rewritten: a blank old text would
    // have trimmed it to "7", while the marker leaves it untouched.
    block.setGrParamValue(Prm::INITIAL_CONDITION, u"  7");
    EXPECT_EQ(setText(block, Prm::IC_PREV_SCALED_INPUT, "DiscIntNeverNeededParam"), nullptr);
    EXPECT_EQ(stored(block, Prm::INITIAL_CONDITION), u"  7");
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, TheDialogEnablesTheInitialConditionAndLimitsAndKeepsTheSettingShown)
{
    DiscreteIntegratorBlock& block = dti();
    // Starts from disabled and hidden, so that the callback has to restore both for the checks
    // below to pass.
    block.setGrParamEnabled(Prm::INITIAL_CONDITION_SETTING, false);
    block.setGrParamVisible(Prm::INITIAL_CONDITION_SETTING, false);

    block.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "External");
    // The argument names the parameter that changed, and only the rule tied to it runs. Setting
    // the value alone does not update the enabled states.
    block.DialogCallback(Prm::INITIAL_CONDITION_SOURCE);
    EXPECT_FALSE(block.getGrParamEnabled(Prm::INITIAL_CONDITION));
    EXPECT_TRUE(block.getGrParamEnabled(Prm::INITIAL_CONDITION_SETTING));
    EXPECT_TRUE(block.getGrParamVisible(Prm::INITIAL_CONDITION_SETTING));
    block.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "Internal");
    block.DialogCallback(Prm::INITIAL_CONDITION_SOURCE);
    EXPECT_TRUE(block.getGrParamEnabled(Prm::INITIAL_CONDITION));

    // Limiting is off in a new block, so this first call has to disable both limits.
    block.DialogCallback(Prm::LIMIT_OUTPUT);
    EXPECT_FALSE(block.getGrParamEnabled(Prm::UPPER_SATURATION_LIMIT));
    EXPECT_FALSE(block.getGrParamEnabled(Prm::LOWER_SATURATION_LIMIT));
    block.setGrPrmValue(Prm::LIMIT_OUTPUT, "on");
    block.DialogCallback(Prm::LIMIT_OUTPUT);
    EXPECT_TRUE(block.getGrParamEnabled(Prm::UPPER_SATURATION_LIMIT));
    EXPECT_TRUE(block.getGrParamEnabled(Prm::LOWER_SATURATION_LIMIT));

    // Another parameter changes neither.
    block.setGrPrmValue(Prm::LIMIT_OUTPUT, "off");
    block.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "External");
    // Both choices now ask for disabled fields, yet the fields are still enabled from the earlier
    // callbacks. A callback for the gain must leave them so.
    block.DialogCallback(Prm::GAINVAL);
    EXPECT_TRUE(block.getGrParamEnabled(Prm::UPPER_SATURATION_LIMIT));
    EXPECT_TRUE(block.getGrParamEnabled(Prm::INITIAL_CONDITION));
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, TheRulesCheckDimensionsAndOrderAndCacheThePortDimensions)
{
    const auto& rules = list().crossValidationRules();
    ASSERT_EQ(rules.size(), 2U);
    EXPECT_EQ(rules[0]->getParamNames(), (std::vector<std::string>{"InitialCondition", "gainval",
                                                                   "LowerSaturationLimit", "UpperSaturationLimit"}));
    // The names are in the order of comparison: each value must not exceed the next, so lower <=
    // initial condition <= upper.
    EXPECT_EQ(rules[1]->getParamNames(),
              (std::vector<std::string>{"LowerSaturationLimit", "InitialCondition", "UpperSaturationLimit"}));
    // Builds a 1-by-n double row, so row({0, 1, 2}) has three elements and row({1}) acts as a
    // scalar.
    const auto row = [](std::initializer_list<double> values) {
        dxArray* a = dxCreateDoubleMatrix(1, values.size());
        std::size_t i = 0;
        for (double v : values) {
            dxGetPr(a)[i++] = v;
        }
        return a;
    };
    // Gives the first message key, or an empty string when the rule passes. keysOf() releases the
    // diagnostic, so it must not be used again.
    const auto keyOf = [](vnsvDiagnosticImpl* d) {
        std::vector<std::string> keys = keysOf(d);
        return keys.empty() ? std::string() : keys.front();
    };

    DiscreteIntegratorBlock& block = dti();
    // Scalars combine with the rows of three, so the common width is 3 and the gain and lower
    // limit apply to each element.
    block.setEvaledDlgPrmValue("InitialCondition", row({0, 1, 2}));
    block.setEvaledDlgPrmValue("gainval", row({1}));
    block.setEvaledDlgPrmValue("LowerSaturationLimit", row({-1}));
    block.setEvaledDlgPrmValue("UpperSaturationLimit", row({3, 3, 3}));
    EXPECT_EQ(keyOf(rules[0]->validate(&block)), "");
    // The dimension rule does more than check: validating also stores the port dimensions and
    // vector mode in the block, and these are what the test reads here.
    EXPECT_EQ(block.mOutputDims, VnDims(3));
    EXPECT_EQ(block.mInputDims, VnDims(3));
    EXPECT_EQ(block.mVectorMode, VN_VECTOR_MODE_VECTOR);
    EXPECT_EQ(keyOf(rules[1]->validate(&block)), "");

    // Two elements fit neither a scalar nor the width 3.
    block.setEvaledDlgPrmValue("LowerSaturationLimit", row({-1, -1}));
    EXPECT_EQ(keyOf(rules[0]->validate(&block)), "DimensionsDoNotMatch");
    // A scalar again, so the dimensions agree and only the order is wrong: it is compared with the
    // first initial condition, 0.
    block.setEvaledDlgPrmValue("LowerSaturationLimit", row({0.5}));
    EXPECT_EQ(keyOf(rules[1]->validate(&block)), "ValueExceedsNextValue"); // 0.5 > 0
    // The lower limit is made valid again, so the next failure can come only from the second
    // element of the upper limit.
    block.setEvaledDlgPrmValue("LowerSaturationLimit", row({-1}));
    block.setEvaledDlgPrmValue("UpperSaturationLimit", row({3, 0.5, 3}));
    EXPECT_EQ(keyOf(rules[1]->validate(&block)), "ValueExceedsNextValue"); // 1 > 0.5
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, ANewBlockRegistersItsAssociationsAndTheValuesThatFollowTheOutputType)
{
    DiscreteIntegratorBlock& block = dti();
    const auto& assocs = block.getGrPrmAssocs();
    ASSERT_EQ(assocs.size(), 4U);
    // These are descriptor positions: 8 OutMin, 9 OutMax, 13 OutDataTypeStr, 10 OutDataTypeMode,
    // 11 OutDataType and 12 OutScaling. The associations share this run in exactly this order.
    const std::vector<int> range = {8, 9, 13, 10, 11, 12};
    // Puts the parameter's own index in front of the shared run, so {4} becomes {4, 8, 9, 13, 10,
    // 11, 12}. The vector is taken by value, so the argument can be extended freely.
    const auto with = [&](std::vector<int> first) {
        first.insert(first.end(), range.begin(), range.end());
        return first;
    };
    EXPECT_EQ(assocs[0].name, "InitialCondition");
    EXPECT_EQ(assocs[0].indices, with({4}));
    EXPECT_EQ(assocs[1].name, "LowerSaturationLimit");
    EXPECT_EQ(assocs[1].indices, with({19}));
    EXPECT_EQ(assocs[2].name, "UpperSaturationLimit");
    EXPECT_EQ(assocs[2].indices, with({18}));
    EXPECT_EQ(assocs[3].name, "Output");
    // The output has no value parameter of its own in front; it ends with 16,
    // SaturateOnIntegerOverflow, instead.
    EXPECT_EQ(assocs[3].indices, (std::vector<int>{8, 9, 13, 10, 11, 12, 16}));
    // Pairs of dataDescType and index, in the order of the associations. The lower limit is
    // registered before the upper one but has the higher index, 4 against 3.
    const int kinds[4][2] = {{2, 2}, {2, 4}, {2, 3}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(assocs[static_cast<std::size_t>(i)].dataDescType, kinds[i][0]);
        EXPECT_EQ(assocs[static_cast<std::size_t>(i)].index, kinds[i][1]);
    }

    const auto& info =
        static_cast<const VNUnifiedDataTypePrmDesc*>(list().getPrmDesc(Prm::OUT_DATA_TYPE_STR))->getScalingAndDataTypeRegInfo();
    std::vector<std::string> names;
    for (const VNPrmDesc* d : info.descs) {
        names.push_back(d->getName());
    }
    // The vectors are compared whole, so the order of registration counts as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"OutMin", "OutMax", "InitialCondition", "LowerSaturationLimit",
                                               "UpperSaturationLimit"}));
    EXPECT_TRUE(info.flag1);
    EXPECT_TRUE(info.flag2);
    EXPECT_EQ(info.value, -1);

    // The state's code-generation group, and the signal-object accessor on its descriptor.
    bool found = false;
    // The group is recognised by its first element, the state identifier's descriptor. The flag is
    // needed because a loop that found no such group would otherwise pass without checking
    // anything.
    for (const auto& group : VNSignalCGPropsPrmMapper<VNBlock>::groups()) {
        if (group[0] == list().getPrmDesc(Prm::STATE_IDENTIFIER)) {
            found = true;
            EXPECT_EQ(group[6], list().getPrmDesc(Prm::STATE_SIGNAL_OBJECT));
            EXPECT_EQ(group[7], list().getPrmDesc(Prm::STATE_STORAGE_CLASS));
            EXPECT_EQ(group[8], list().getPrmDesc(Prm::PUBLIC));
        }
    }
    EXPECT_TRUE(found);
    EXPECT_NE(list().getStateSignalObjectPrmDesc()->getSignalObjectPrmHelper(), nullptr);
}

TEST_F(DiscreteIntegratorBlockPrmDescsTest, WithoutADynamicRecordTheBlockIsStillMade)
{
    // Makes the next creation of a dynamic record fail. The setting is static, so it is put back
    // to 0 straight after the block is made, before an ASSERT could end the test and leave it on
    // for later ones.
    VNRootBlock::failDynamicInfoCreations(1);
    // This block is made directly and not added to the diagram, so the test owns it and the
    // unique_ptr deletes it.
    std::unique_ptr<VNBlock> block(DiscreteIntegratorBlock::CreateDefaultBlock(&b.blockContext()));
    VNRootBlock::failDynamicInfoCreations(0);
    // The registration goes on: the defaults are written all the same.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(text(*block, Prm::GAINVAL), "1.0");
    EXPECT_EQ(block->getGrPrmAssocs().size(), 4U);
}

} // namespace
