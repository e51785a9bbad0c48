// The subsystem block's parameter table and the accessors bound into its descriptors, driven on
// factory-made subsystems in built diagrams.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubSysMiscPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using S = SubsystemBlock;

// Reads the class-wide table afresh on each call instead of keeping a pointer, because a factory
// run rewrites the host entries. The result is null for an entry that the context did not supply.
VNPrmDesc* entry(int index)
{
    return SubsystemBlock::GetSubsystemPrmDescTable()[index];
}

// The identifier of a returned diagnostic's first item ("" for none); the diagnostic is released.
std::string idOf(vnsvDiagnosticImpl* diagnostic)
{
    // No diagnostic means the setter accepted the value, so the tests compare with "" to express
    // success.
    if (diagnostic == nullptr) {
        return {};
    }
    // Ownership is taken before the items are looked at, so the diagnostic is released on both
    // outcomes of the next line.
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    // A diagnostic without items gives "(empty)" and not "", so it cannot pass for success in a
    // comparison.
    return owned->items.empty() ? std::string("(empty)") : owned->items.at(0).identifier();
}

// Every test gets a new fixture and so a new subsystem, but the descriptor table belongs to the
// SubsystemBlock class and is shared by them all. The helpers set values through the descriptors,
// so that the checks and notices bound into them run; tests that only need a starting value write
// it straight to the block.
class SubsystemParametersTest : public lbtest::LangBlocksTest {
protected:
    SubsystemBlock& S_() { return sstest::subsystemOf(ss); }
    VNBlock* blk() { return ss.block; }

    // The index is used twice: it picks the descriptor, and it tells the descriptor which
    // parameter of the block is meant. It must name an entry of this descriptor class, since the
    // result of the cast is used directly.
    vnsvDiagnosticImpl* setEnum(int index, int value)
    {
        auto* desc = dynamic_cast<VNEnumPrmDesc<VNBlock, int, VNBlock>*>(entry(index));
        return desc->setEnumValue(blk(), index, value, false);
    }
    vnsvDiagnosticImpl* setOnOff(int index, bool value)
    {
        auto* desc = dynamic_cast<VNBooleanPrmDesc<VNBlock, VNBlock>*>(entry(index));
        return desc->setBooleanValue(blk(), index, value, false);
    }
    // Takes UTF-16 text, while the tests read the stored value back as narrow text through
    // getGrParamStoredText.
    vnsvDiagnosticImpl* setText(int index, const std::u16string& text)
    {
        auto* desc = dynamic_cast<VNStringPrmDesc*>(entry(index));
        return desc->setUStringValue(blk(), index, text, false);
    }
    // Makes the subsystem a callable function, which takes three things together: a trigger port
    // of the function-call type, its function flag switched on, and the port registered with the
    // subsystem's graph.
    TriggerPortBlock& makeCallable()
    {
        auto& t = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", ss.graph);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
        // Registers the trigger under the graph's trigger slot as a separate step after the block
        // has been adopted into that graph.
        ss.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &t);
        return t;
    }
    void setStatus(int status) { b.diagram().setSimulationStatus(status); }
    void scriptStatusSetting(int wanted)
    {
        // Answers by looking at the query's argument at index 1, so one script says yes to the
        // wanted setting and no to the others, whichever of them the setter asks about.
        b.blockContext().rec.answerWith("querySimStatusSetting",
                                        [wanted](const vntest::RecordedCall& c) { return c.arg<int>(1) == wanted; });
    }

    // Initialised after the base class, which owns the builder b, so the subsystem with its one
    // input and one output exists before a test body starts.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"Sub", 1, 1);
};

// ---- the table ------------------------------------------------------------------------------------

TEST_F(SubsystemParametersTest, TheLibraryDescribesFiftySevenEntriesAndLeavesTheHostOnesToTheContext)
{
    // Sixteen indices are left to the context. With the 57 described ones that makes 73 entries,
    // numbered 0 to 72; a new parameter has to be added to one of the two groups.
    const std::vector<int> host = {1, 23, 24, 25, 26, 27, 36, 37, 38, 39, 47, 48, 50, 51, 66, 68};
    int described = 0;
    for (int i = 0; i < S::NUM_DIALOG_PARAMS; ++i) {
        const bool isHost = std::find(host.begin(), host.end(), i) != host.end();
        if (isHost) {
            // The recording context supplies none, and the factory stored what it supplied.
            EXPECT_EQ(entry(i), nullptr) << i;
        } else {
            EXPECT_NE(entry(i), nullptr) << i;
            // Counts what is really there and not what the list predicts, so the total below is a
            // check of its own.
            described += entry(i) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(described, 57);
    // The block's dialog holds the table.
    EXPECT_EQ(S_().getGrPrmDesc(S::PRM_XCG_SYSTEM_CODE), entry(S::PRM_XCG_SYSTEM_CODE));
}

// The table is written anew by each factory run, null results included: entry 23 takes the
// supplied descriptor in the first run and goes back to null in the second.
TEST_F(SubsystemParametersTest, AFactoryRunStoresWhatTheContextSuppliesInTheHostEntries)
{
    static VNPrmDesc supplied("MemSecFuncInitTerm", VN_PRM_STRING); // outlives every table entry
    ssContext.rec.answer<VNPrmDesc*>("getPrmDesc23", &supplied);
    std::unique_ptr<VNRootBlock> made(SubsystemBlock::CreateDefaultBlock(&b.blockContext(), &ssContext));
    EXPECT_EQ(entry(23), &supplied);
    EXPECT_EQ(entry(24), nullptr);
    // Without its scripted answer the context supplies nothing for entry 23. The run that follows
    // also takes the test's own descriptor out of the shared table, which other tests expect to
    // hold null there.
    ssContext.rec.clearScript("getPrmDesc23");
    made.reset(SubsystemBlock::CreateDefaultBlock(&b.blockContext(), &ssContext));
    EXPECT_EQ(entry(23), nullptr);
}

// One expected descriptor. A null alias or groupKey means that the descriptor has none, and
// attribs is the complete attribute word, so an extra bit fails the row just as a missing one
// does.
struct RowCase {
    int index;
    const char* name;
    const char* alias;
    int type;
    int groupId;
    const char* groupKey;
    std::uint64_t attribs;
};

// Turns a C string into a comparable value: two const char pointers would be compared by address,
// and a std::string cannot be built from null.
std::string text(const char* s)
{
    return s == nullptr ? std::string("(null)") : std::string(s);
}

// Builds a word from bit numbers, which must lie between 0 and 63. For example {0, 2, 4} gives 1 +
// 4 + 16 = 21; the order of the numbers and repeats make no difference.
std::uint64_t bitsOf(std::initializer_list<int> numbers)
{
    std::uint64_t word = 0;
    for (int n : numbers) {
        // The one is widened to 64 bits before the shift, because the rows use bit numbers up to
        // 54 and shifting a plain int that far is undefined.
        word |= std::uint64_t{1} << n;
    }
    return word;
}

TEST_F(SubsystemParametersTest, DescriptorsCarryTheirNamesGroupsAndAttributeWords)
{
    // The rows are a sample across the descriptor kinds: message-id enums, booleans, strings and
    // an array, with and without an alias, and with and without a dialog group.
    const RowCase cases[] = {
        {0, "ShowPortLabels", nullptr, VN_PRM_ENUM_MSGIDS, 0, "Vantric:dialog:Main",
         bitsOf({0, 2, 4, 21, 26, 31, 32, 33, 54})},
        {9, "PropExecContextOutsideSubsystem", nullptr, VN_PRM_BOOLEAN, 0, nullptr, bitsOf({0, 2, 4, 22, 26, 32, 33})},
        {11, "ExecutionMode", "SubsystemExecutionMode", VN_PRM_ENUM_MSGIDS, 0, "Vantric:dialog:Main",
         bitsOf({0, 2, 4, 6, 12, 22, 26, 32, 33, 36, 54})},
        {16, "XCGSystemCode", nullptr, VN_PRM_ENUM_MSGIDS, 1, "Vantric:dialog:CodeGeneration",
         bitsOf({0, 2, 4, 22, 26, 32, 33, 36})},
        {20, "XCGFileName", nullptr, VN_PRM_STRING, 1, "Vantric:dialog:CodeGeneration", bitsOf({0, 2, 4, 22, 32, 33})},
        {45, "CompiledFunctionCallInports", nullptr, VN_PRM_DXARRAY, 0, nullptr, bitsOf({0, 4, 6, 12, 26, 31, 32})},
        {57, "VariantControl", "VariantObject", VN_PRM_STRING, 0, nullptr, bitsOf({0, 2, 4, 20, 26, 31, 32, 33, 36})},
        {72, "TreatAsComponent", nullptr, VN_PRM_BOOLEAN, 0, "Vantric:dialog:Main", bitsOf({0, 2, 4, 12, 26, 32, 33})},
    };
    for (const RowCase& c : cases) {
        const VNPrmDesc* d = entry(c.index);
        // Ends the test on a missing entry, because the lines below dereference the descriptor.
        ASSERT_NE(d, nullptr) << c.index;
        EXPECT_EQ(d->getName(), c.name) << c.index;
        EXPECT_EQ(text(d->getAlias()), text(c.alias)) << c.index;
        EXPECT_EQ(d->getPrmType(), c.type) << c.index;
        EXPECT_EQ(d->getGroupId(), c.groupId) << c.index;
        EXPECT_EQ(text(d->getGroupStr()), text(c.groupKey)) << c.index;
        EXPECT_EQ(d->getAttribs().word(), c.attribs) << c.index;
        EXPECT_EQ(d->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG) << c.index;
    }
    EXPECT_EQ(entry(11)->getFeature(), VNFEAT_InitTermSubsystems);
    // Pins the order of two neighbours with similar names: the sample time is entry 13 and its
    // type is entry 14. Entries are addressed by index, so swapping them would redirect their
    // users.
    EXPECT_EQ(entry(14)->getName(), "SystemSampleTimeType");
    EXPECT_EQ(entry(13)->getName(), "SystemSampleTime");
}

// ---- the choice tables ----------------------------------------------------------------------------

struct Choice {
    // The message key in the catalogue, not the text shown to a user or written to a model file.
    const char* key;
    int value;
    int visibility;
};

// Compares entry by entry in table order, so reordering a table fails as well as changing it. The
// fatal checks in here leave this helper and not the calling test, which then carries on.
void expectChoices(const EnumMsgIds* table, const std::vector<Choice>& expected)
{
    ASSERT_NE(table, nullptr);
    // Must come before the loop, which indexes the table and the expected list with the same
    // counter.
    ASSERT_EQ(table->numEntries(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const EnumMsgIdPairs& e = table->entries()[i];
        const auto* handle = e.text().getID();
        ASSERT_NE(handle, nullptr) << i;
        const resource_core::BaseMsgID* id = handle->get();
        EXPECT_EQ(id->getCatalog(), "Vantric:dialog") << i;
        EXPECT_EQ(id->getKey(), expected[i].key) << i;
        EXPECT_EQ(e.value(), expected[i].value) << i;
        EXPECT_EQ(e.visibility(), expected[i].visibility) << i;
    }
}

// Eight spellings share four values. The last four have visibility 2 and repeat values 0 and 1:
// "off" and "no" mean 0, the same as "none", while "on" and "yes" mean 1, the same as
// "FromPortIcon".
TEST_F(SubsystemParametersTest, ShowPortLabelsKeepsTheOldOnOffSpellingsWithANotice)
{
    const EnumMsgIds* table = entry(S::PRM_SHOW_PORT_LABELS)->getEnumMsgIdValues();
    expectChoices(table, {{"none_CB", 0, 0},
                          {"FromPortIcon_CB", 1, 0},
                          {"FromPortBlockName_CB", 2, 0},
                          {"SignalName_CB", 3, 0},
                          {"off_CB", 0, 2},
                          {"on_CB", 1, 2},
                          {"no_CB", 0, 2},
                          {"yes_CB", 1, 2}});
    for (int i = 0; i < 8; ++i) {
        const EnumMsgIdPairs& e = table->entries()[i];
        // The current spellings must carry no notice at all; only entries 4 to 7 go on to the text
        // checks.
        if (i < 4) {
            EXPECT_EQ(e.noticeId(), nullptr);
            continue;
        }
        ASSERT_NE(e.noticeId(), nullptr);
        EXPECT_STREQ(e.noticeId(), "Vantric:ObsoleteShowPortLabelsValue");
        const std::string text = e.noticeText();
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(text.rfind("The use of boolean 'on' and 'off' for the ShowPortLabels property\n", 0), 0u);
        EXPECT_NE(text.find("'FromPortIcon', \nbut will issue"), std::string::npos);
        EXPECT_TRUE(text.ends_with("your usage of this property at the earliest convenience.")) << text;
    }
}

TEST_F(SubsystemParametersTest, SystemCodeAndDataTypeOverrideTablesHaveTheirAlternateSpellings)
{
    // Value 2 has three keys. The first has visibility 0 and the two other spellings have
    // visibility 1, so the key cannot be told from the value alone.
    expectChoices(entry(S::PRM_XCG_SYSTEM_CODE)->getEnumMsgIdValues(), {{"Auto_CB", 0, 0},
                                                                          {"Inline_CB", 1, 0},
                                                                          {"NonreusableNew_Function_CB", 2, 0},
                                                                          {"Nonreusable_Function_CB", 2, 1},
                                                                          {"Function_CB", 2, 1},
                                                                          {"Reusable_function_CB", 3, 0}});
    // Here the doubled spellings have visibility 0 like the main ones, unlike the system code
    // table: "ScaledDouble" and "ScaledDoubles" both stand for 1, and "Off" and "ForceOff" both
    // for 4.
    expectChoices(entry(S::PRM_DATA_TYPE_OVERRIDE)->getEnumMsgIdValues(), {{"UseLocalSettings_CB", 0, 0},
                                                                             {"ScaledDouble_CB", 1, 0},
                                                                             {"ScaledDoubles_CB", 1, 0},
                                                                             {"Double_CB", 2, 0},
                                                                             {"TrueDoubles_CB", 2, 0},
                                                                             {"Single_CB", 3, 0},
                                                                             {"TrueSingles_CB", 3, 0},
                                                                             {"Off_CB", 4, 0},
                                                                             {"ForceOff_CB", 4, 0}});
    // These values run from 6 to 10 and do not start at 0, so an entry's position in the table
    // must not be used as its value.
    expectChoices(entry(S::PRM_EXECUTION_MODE)->getEnumMsgIdValues(), {{"Regular_Exec_CB", 6, 0},
                                                                         {"Startup_Exec_CB", 7, 0},
                                                                         {"Shutdown_Exec_CB", 8, 0},
                                                                         {"Reset_Exec_CB", 9, 0},
                                                                         {"Reset_With_Init_Exec_CB", 10, 0}});
    // The value texts are what a model file holds.
    EXPECT_STREQ(EnumMsgIds_EnumValue_to_string(entry(S::PRM_QN_BLOCK_TYPE)->getEnumMsgIdValues(), 0, false), "NONE");
    EXPECT_EQ(EnumMsgIds_string_to_EnumValue(entry(S::PRM_XCG_FCN_NAME_OPTS)->getEnumMsgIdValues(), "Auto", false), 0);
}

// ---- setters --------------------------------------------------------------------------------------

TEST_F(SubsystemParametersTest, AVariantSubsystemKeepsAutoPackagingUnlessItIsACallableFunction)
{
    // The starting state is written straight to the block, so it passes no setter check and sends
    // no notice that would disturb the counts below.
    S_().setGrBooleanParamValue(S::PRM_VARIANT, true);
    S_().setGrEnumParamValue(S::PRM_XCG_SYSTEM_CODE, 0);
    EXPECT_EQ(idOf(setEnum(S::PRM_XCG_SYSTEM_CODE, 2)), "Vantric:Variants:CannotChangeXCGSystemCodeParam");
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_XCG_SYSTEM_CODE), 0);
    // The refusal comes before the notice, so a rejected value leaves neither a stored value nor a
    // message to the context.
    EXPECT_EQ(ssContext.rec.count("notifySettings"), 0u);

    EXPECT_EQ(idOf(setEnum(S::PRM_XCG_SYSTEM_CODE, 0)), "");
    // Once the subsystem is a callable function, the variant rule gives way and 3 is accepted
    // where 2 was refused before.
    makeCallable();
    EXPECT_EQ(idOf(setEnum(S::PRM_XCG_SYSTEM_CODE, 3)), "");
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_XCG_SYSTEM_CODE), 3);
    // Each stored value is told: whether it is a function (2 or 3).
    const std::vector<std::string> notices = ssContext.rec.texts();
    std::vector<std::string> told;
    for (const std::string& t : notices) {
        if (t.rfind("notifySettings", 0) == 0) {
            told.push_back(t);
        }
    }
    // Two notices for three calls: the refused 2 sent none, the accepted 0 is told as 0, and the
    // accepted 3 is told as 1 because it is a function.
    EXPECT_EQ(told, (std::vector<std::string>{"notifySettings(Sub, 0, false)", "notifySettings(Sub, 1, false)"}));
}

// The setter compares the new text with the stored one before it looks at the simulation status.
// With "A" stored and the status at 2, "A" passes and "B" is refused, without a call to the
// context.
TEST_F(SubsystemParametersTest, OverrideUsingVariantCannotChangeDuringCompilation)
{
    S_().setGrParamValue(S::PRM_OVERRIDE_USING_VARIANT, "A");
    setStatus(2);
    EXPECT_EQ(idOf(setText(S::PRM_OVERRIDE_USING_VARIANT, u"A")), ""); // its own value: no change
    EXPECT_EQ(idOf(setText(S::PRM_OVERRIDE_USING_VARIANT, u"B")),
              "Vantric:Variants:VariantCannotBeChangedDuringCompilation");
    EXPECT_STREQ(S_().getGrParamStoredText(S::PRM_OVERRIDE_USING_VARIANT), "A");
    EXPECT_EQ(ssContext.rec.count("variantOverrideChanged"), 0u);
}

TEST_F(SubsystemParametersTest, DataStoreNamesNeedAStateChartUnlessEmpty)
{
    EXPECT_EQ(idOf(setText(S::PRM_DSM_NAMES, u"")), "");
    // The names and the values follow the same rule and give the same identifier on this plain
    // subsystem.
    EXPECT_EQ(idOf(setText(S::PRM_DSM_NAMES, u"A")), "Vantric:blocks:DSMNameValueUnsupported");
    EXPECT_EQ(idOf(setText(S::PRM_DSM_VALUES, u"B")), "Vantric:blocks:DSMNameValueUnsupported");
    EXPECT_STREQ(S_().getGrParamStoredText(S::PRM_DSM_NAMES), "");

    // With the switch above 1 the names are accepted everywhere.
    const int saved = VNFEAT_SSMaskDataStores->peek();
    VNFEAT_SSMaskDataStores->set(2);
    vnsvDiagnosticImpl* result = setText(S::PRM_DSM_NAMES, u"A");
    // The switch is shared by the whole process, so it is put back right after the one call that
    // needs it and before the checks. The diagnostic is kept as a raw pointer until idOf releases
    // it.
    VNFEAT_SSMaskDataStores->set(saved);
    EXPECT_EQ(idOf(result), "");
    EXPECT_STREQ(S_().getGrParamStoredText(S::PRM_DSM_NAMES), "A");
}

// The same call is refused, then accepted between the two loading switches. The refusal leaves the
// stored text empty, and the accepted "self" stays once loading has ended.
TEST_F(SubsystemParametersTest, TheTemplateIsSetOnlyWhileTheModelLoads)
{
    EXPECT_EQ(idOf(setText(S::PRM_TEMPLATE_BLOCK, u"self")), "Vantric:blocks:ConfigSubInvTemplate");
    EXPECT_STREQ(S_().getGrParamStoredText(S::PRM_TEMPLATE_BLOCK), "");
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(idOf(setText(S::PRM_TEMPLATE_BLOCK, u"self")), "");
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
    EXPECT_STREQ(S_().getGrParamStoredText(S::PRM_TEMPLATE_BLOCK), "self");
    EXPECT_EQ(dynamic_cast<VNStringPrmDesc*>(entry(S::PRM_TEMPLATE_BLOCK))->getUStringValue(blk(), 2), u"self");
}

// Both settings are switched on, yet the first notice carries 1 and the second 0, and the last
// argument differs too. The stored value is 1 in both cases, so only the notice is inverted.
TEST_F(SubsystemParametersTest, LoopAndContextSettingsNotifyWithOppositeSenses)
{
    EXPECT_EQ(idOf(setOnOff(S::PRM_MIN_ALG_LOOP_OCCURRENCES, true)), "");
    EXPECT_EQ(idOf(setOnOff(S::PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM, true)), "");
    std::vector<std::string> told;
    for (const std::string& t : ssContext.rec.texts()) {
        if (t.rfind("notifySettings", 0) == 0) {
            told.push_back(t);
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"notifySettings(Sub, 1, false)", "notifySettings(Sub, 0, true)"}));
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_MIN_ALG_LOOP_OCCURRENCES), 1);
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_PROP_EXEC_CONTEXT_OUTSIDE_SUBSYSTEM), 1);

    // Indices the class does not know answer on and store nothing.
    const auto* misc = dynamic_cast<const SubSysMiscPrmDesc*>(entry(S::PRM_MIN_ALG_LOOP_OCCURRENCES));
    ASSERT_NE(misc, nullptr);
    // The getter answers true although the stored value is 0, and the setter below returns no
    // diagnostic although it stores nothing. A wrong index on this descriptor therefore goes
    // unnoticed by its caller.
    EXPECT_TRUE(misc->getBooleanValue(blk(), S::PRM_TREAT_AS_ATOMIC_UNIT, false));
    EXPECT_EQ(misc->setBooleanValue(blk(), S::PRM_TREAT_AS_ATOMIC_UNIT, true, false), nullptr);
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_TREAT_AS_ATOMIC_UNIT), 0);
    // "Opaque" goes through the block's own accessors; "MaskHideContents" to the context.
    EXPECT_EQ(idOf(setOnOff(S::PRM_OPAQUE, true)), "");
    EXPECT_TRUE(S_().getOpaque());
    EXPECT_EQ(idOf(setOnOff(S::PRM_MASK_HIDE_CONTENTS, true)), "");
    EXPECT_EQ(ssContext.rec.count("maskHideContentsChanged"), 1u);
}

// The setter asks the engine context which status setting holds. Under 0 and 2 both override
// parameters are refused and the value stays 0; under 1 the value 3 is stored.
TEST_F(SubsystemParametersTest, DataTypeOverrideChangesOnlyAtEditTime)
{
    for (int setting : {0, 2}) {
        scriptStatusSetting(setting);
        EXPECT_EQ(idOf(setEnum(S::PRM_DATA_TYPE_OVERRIDE, 3)), "Vantric:blocks:SubsysSettingSetNotAllowed") << setting;
        EXPECT_EQ(idOf(setEnum(S::PRM_DATA_TYPE_OVERRIDE_APPLIES_TO, 1)), "Vantric:blocks:SubsysSettingSetNotAllowed")
            << setting;
        EXPECT_EQ(S_().getDataTypeOverride(), 0);
    }
    scriptStatusSetting(1);
    EXPECT_EQ(idOf(setEnum(S::PRM_DATA_TYPE_OVERRIDE, 3)), "");
    EXPECT_EQ(S_().getDataTypeOverride(), 3);
}

// The four entries can be read but have no setter. The one matrix serves all four calls and is
// still the test's own afterwards, so it is destroyed here once the loop is done.
TEST_F(SubsystemParametersTest, GetterOnlyArraysRefuseASet)
{
    dxArray* value = dxCreateDoubleMatrix(1, 1);
    for (int index : {S::PRM_COMPILED_FUNCTION_CALL_INPORTS, S::PRM_DSM_NAMES_CELL, S::PRM_DSM_VALUES_CELL,
                      S::PRM_VARIANTS}) {
        EXPECT_EQ(idOf(entry(index)->setInDx_Impl(blk(), index, value)), "VantricBlock:Foundation:PrmNotSettable")
            << index;
    }
    dxDestroyArray(value);
}

// While the model loads, the trigger port may not exist yet, so the subsystem keeps both settings
// as pending values. After loading they act on the trigger port itself, and a prototype set
// without one is dropped without a diagnostic.
TEST_F(SubsystemParametersTest, CallableFunctionSettingsWaitForTheTriggerPortWhileLoading)
{
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(idOf(setOnOff(S::PRM_IS_VANTRIC_FUNCTION, true)), "");
    EXPECT_EQ(idOf(setText(S::PRM_FUNCTION_PROTOTYPE, u"y = f(u)")), "");
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
    EXPECT_TRUE(S_().getPendingIsVantricFunction());
    EXPECT_EQ(S_().getPendingFunctionPrototype(), u"y = f(u)");

    // Without a trigger port nothing happens; with a callable one the prototype goes to the context
    // and the graph's catalogue is told.
    EXPECT_EQ(idOf(setText(S::PRM_FUNCTION_PROTOTYPE, u"y = g(u)")), "");
    EXPECT_EQ(ssContext.rec.count("setFunctionPrototype"), 0u);
    TriggerPortBlock& trigger = makeCallable();
    using OnOff = VNBooleanPrmDesc<VNBlock, VNBlock>;
    const auto* isFunction = dynamic_cast<OnOff*>(entry(S::PRM_IS_VANTRIC_FUNCTION));
    EXPECT_TRUE(isFunction->getBooleanValue(blk(), S::PRM_IS_VANTRIC_FUNCTION, false));
    EXPECT_EQ(idOf(setText(S::PRM_FUNCTION_PROTOTYPE, u"y = g(u)")), "");
    EXPECT_EQ(ssContext.rec.count("setFunctionPrototype"), 1u);
    // The catalogue is told of the trigger port block, not of the subsystem that the parameter was
    // set on.
    EXPECT_EQ(ss.graph->getFunctionCatalog().getUpdatedBlocks(), (std::vector<const VNBlock*>{&trigger}));
    // Switching the setting off reaches through to the trigger port's own flag.
    EXPECT_EQ(idOf(setOnOff(S::PRM_IS_VANTRIC_FUNCTION, false)), "");
    EXPECT_FALSE(trigger.getIsVantricFunction());
}

// The getter returns a plain bool and so has to report a refusal by throwing. The diagram is not
// compiled here, and both reads are refused.
TEST_F(SubsystemParametersTest, OutputUpdateCombinedIsReadableOnlyWhileCompiled)
{
    auto* desc = dynamic_cast<VNBooleanPrmDesc<VNBlock, VNBlock>*>(entry(S::PRM_OUTPUT_UPDATE_COMBINED));
    try {
        desc->getBooleanValue(blk(), S::PRM_OUTPUT_UPDATE_COMBINED, false);
        // Records the failure without leaving the test, so the virtual case below still runs.
        ADD_FAILURE() << "nothing thrown";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(), "Vantric:Engine:SubsystemHiddenParameterImproperlyAccessed");
    }
    // The virtual flag changes which diagnostic is raised, not whether one is.
    S_().setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    try {
        desc->getBooleanValue(blk(), S::PRM_OUTPUT_UPDATE_COMBINED, false);
        ADD_FAILURE() << "nothing thrown";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(),
                  "Vantric:Engine:VirtualSubsystemHiddenParameterImproperlyAccessed");
    }
}

TEST_F(SubsystemParametersTest, TheDialogCallbackGoesToTheBlocksOwnContext)
{
    // The null result is that of the context's callback, which the recorder answers without a
    // script.
    EXPECT_EQ(SubsystemBlock::DialogCallbackFcn(blk(), 7), nullptr);
    EXPECT_EQ(ssContext.rec.count("dialogCallback"), 1u);
}

} // namespace
