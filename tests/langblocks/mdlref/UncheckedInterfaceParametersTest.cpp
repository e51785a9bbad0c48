// The part of a referenced model's interface that a model block takes over without comparing it:
// provided and required functions with their prototypes and paths, events under their switches,
// the settings handed to the block, the copy, and the table of collected parameter arguments.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "langblocks/mdlref/UncheckedInterfaceParameters.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using mdlref::UncheckedInterfaceParameters;

// Tests describe the referenced model in record, refresh an object against it and read back what
// was taken over. The block is adopted under the name Mdl1, which is why qualified function names
// begin with "Mdl1.".
class UncheckedInterfaceParametersTest : public lbtest::LangBlocksTest {
protected:
    // The host takes ownership of the default block and hands back a reference, whose address is
    // kept in block. The tests must therefore not delete it.
    UncheckedInterfaceParametersTest()
        : block(&static_cast<ModelRefBlock&>(b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                                         ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                                     u"Mdl1")))
    {
    }

    // Each call wraps the same shared record, so a change a test makes to record is seen by its
    // next refresh.
    std::shared_ptr<const mdlref::ModelGraphicalInterface> intrf() const
    {
        return std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record);
    }
    // The first letter of a prototype gives the scope and is not part of the text: P marks a
    // scoped function, G a global one. "Py = f(u)" thus becomes "y = Mdl1.f(u)", while "Gy = g(u)"
    // becomes "y = g(u)".
    void provide(const std::u16string& name, const std::u16string& prototype, const std::u16string& infoList = u"")
    {
        record->providedFunctions.push_back({name, prototype, infoList});
    }
    bool refresh(UncheckedInterfaceParameters& p) const
    {
        // Each refresh uses the same mode and the same block, so differences between two results
        // come from record, the feature switches or the object's earlier state.
        return p.refreshAgainstRefModel(intrf(), false, mdlref::EvalForRefresh, block);
    }
    std::vector<std::string> catalogued(const UncheckedInterfaceParameters& p) const
    {
        // Names are returned in catalogue order, which the tests compare with the order of the
        // provide() calls. Each entry must also name this block as its owner.
        std::vector<std::string> names;
        for (const auto& [name, owner] : p.getFunctionCatalog().getEntries()) {
            EXPECT_EQ(owner, block);
            names.push_back(name);
        }
        return names;
    }

    // Declared ahead of block, so the engine contexts are in place before the constructor's
    // initialiser creates the block.
    vntest::ScopedEngineContexts ctx;
    ModelRefBlock* block;
    std::shared_ptr<vnsGraphicalInterface> record = std::make_shared<vnsGraphicalInterface>();
};

} // namespace

TEST_F(UncheckedInterfaceParametersTest, AScopedFunctionIsKnownByTheBlocksNameAndAGlobalOneByItsOwn)
{
    provide(u"f", u"Py = f(u)");
    provide(u"g", u"Gy = g(u)");
    // f inside the longer names ff and f_2 stays as it is.
    provide(u"h", u"P[a, hh] = h(h_2, xh)");
    UncheckedInterfaceParameters p;
    refresh(p);
    EXPECT_EQ(catalogued(p), (std::vector<std::string>{"Mdl1.f", "g", "Mdl1.h"}));
    // In the third prototype only the h before the bracket is replaced. In hh, h_2 and xh a letter
    // or an underscore touches the h, so these count as other names.
    EXPECT_EQ(p.getFunctionPrototypes(),
              (std::vector<std::string>{"y = Mdl1.f(u)", "y = g(u)", "[a, hh] = Mdl1.h(h_2, xh)"}));
}

TEST_F(UncheckedInterfaceParametersTest, AnEmptyPrototypeStillRegistersAndTheInfoListIsSplitAtSlashes)
{
    // A run of slashes separates once, so "x//y" gives x and y. A slash at the end still leaves an
    // empty last entry, so "a/b/" gives a, b and an empty text.
    provide(u"f", u"", u"a/b/");
    provide(u"g", u"G", u"x//y");
    // A second entry of the same name keeps the first one's paths.
    provide(u"g", u"G", u"other");
    UncheckedInterfaceParameters p;
    refresh(p);
    // Without a scope letter f is not treated as scoped and goes in under its own name. The
    // repeated g is entered twice here, although the path table below has one entry for it.
    EXPECT_EQ(catalogued(p), (std::vector<std::string>{"f", "g", "g"}));
    // Only the letter of g: an empty text for each, none for f.
    EXPECT_EQ(p.getFunctionPrototypes(), (std::vector<std::string>{"", ""}));
    // Checked before at() is used, which would throw for a missing key.
    ASSERT_EQ(p.getFunctionPaths().count(u"f"), 1U);
    EXPECT_EQ(p.getFunctionPaths().at(u"f"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(p.getFunctionPaths().at(u"g"), (std::vector<std::string>{"x", "y"}));
}

TEST_F(UncheckedInterfaceParametersTest, RequiredFunctionsBecomeCallersAndARefreshStartsTheCatalogueAfresh)
{
    record->requiredFunctions.push_back({u"ext"});
    provide(u"f", u"Gf()");
    UncheckedInterfaceParameters p;
    refresh(p);
    // The second refresh sees an unchanged record. If the catalogue, its callers or the prototypes
    // were added to instead of rebuilt, every count below would be 2.
    refresh(p);
    EXPECT_EQ(catalogued(p), (std::vector<std::string>{"f"}));
    ASSERT_EQ(p.getFunctionCatalog().getCallerEntries().size(), 1U);
    EXPECT_EQ(p.getFunctionCatalog().getCallerEntries()[0].name, "ext");
    EXPECT_EQ(p.getFunctionCatalog().getCallerEntries()[0].block, block);
    // A required function comes with a name only, so the caller entry has the block but no text.
    EXPECT_TRUE(p.getFunctionCatalog().getCallerEntries()[0].text.empty());
    EXPECT_EQ(p.getFunctionPrototypes().size(), 1U);
}

// A name is used as it stands: characters that would mean something in a pattern are plain text.
struct Qualify {
    // Already without the scope letter, unlike the prototypes given to provide().
    const char* prototype;
    const char* name;
    // Put in literally as well: characters with a meaning in a replacement pattern must come out
    // as they are.
    const char* qualified;
    const char* expected;
};

class QualifyPrototypeTest : public ::testing::TestWithParam<Qualify> {};

TEST_P(QualifyPrototypeTest, ReplacesTheNameWhereItStandsAlone)
{
    const Qualify& c = GetParam();
    EXPECT_EQ(UncheckedInterfaceParameters::qualifyPrototype(c.prototype, c.name, c.qualified), c.expected);
}

// Both names in "f(f)" are replaced, but ff is left alone. The name "a.b(" includes its bracket,
// so "a.b((u)" turns into "M.x(u)", and its dot does not match "ab(u)". An empty name changes
// nothing; otherwise it would match at every position. The last case puts "\0&" in unchanged for
// "$1".
INSTANTIATE_TEST_SUITE_P(
    Names, QualifyPrototypeTest,
    ::testing::Values(Qualify{"y = f(u)", "f", "M.f", "y = M.f(u)"}, Qualify{"y = ff(u)", "f", "M.f", "y = ff(u)"},
                      Qualify{"f", "f", "M.f", "M.f"}, Qualify{"f(f)", "f", "M.f", "M.f(M.f)"},
                      Qualify{"y = a.b((u)", "a.b(", "M.x", "y = M.x(u)"},
                      Qualify{"y = ab(u)", "a.b(", "M.x", "y = ab(u)"},
                      Qualify{"y = (a+)+(aaaa)", "(a+)+", "Q", "y = Q(aaaa)"},
                      Qualify{"y = aaa(u)", "(a+)+", "Q", "y = aaa(u)"},
                      Qualify{"y = f(u)", "", "M.", "y = f(u)"}, Qualify{"y = $1(u)", "$1", "\\0&", "y = \\0&(u)"}));

TEST_F(UncheckedInterfaceParametersTest, AFunctionNameFromTheFileIsNeverAPattern)
{
    // Names that would be malformed or explosive patterns are matched as text, and nothing throws.
    provide(u"(a+)+", u"Py = (a+)+(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab)");
    // A global function only loses its scope letter, so both a.b( and the similar axb stay as they
    // are.
    provide(u"a.b(", u"Gy = a.b((u) + axb(u)");
    provide(u"[", u"G[");
    UncheckedInterfaceParameters p;
    // A fatal check, since a refresh that was broken off would leave the prototypes half built.
    ASSERT_NO_THROW(refresh(p));
    EXPECT_EQ(p.getFunctionPrototypes(),
              (std::vector<std::string>{"y = Mdl1.(a+)+(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab)",
                                        "y = a.b((u) + axb(u)", "["}));
}

TEST_F(UncheckedInterfaceParametersTest, EventsFollowTheirSwitchesAndEarlierEventsStayWhileTheyAreOff)
{
    record->resetEvents.push_back({vnsvString(u"r1"), true});
    // Each periodic event is a triple of texts. The middle one is left empty, and the checks below
    // read the first and the third.
    record->periodicEvents.push_back({vnsvString(u"0.1"), vnsvString(), vnsvString(u"1")});
    record->hasInitializeEvent = true;
    UncheckedInterfaceParameters p;
    {
        // The scoped values stand inside braces of their own so that they apply to the refresh in
        // that block and not to the later ones.
        const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
        const vnfeature::ScopedValue periodic(*VNFEAT_FcnCallAdaptationForRateBasedModel, 1);
        refresh(p);
    }
    ASSERT_EQ(p.getResetEvents().size(), 1U);
    EXPECT_EQ(p.getResetEvents()[0].first.ustring(), u"r1");
    EXPECT_TRUE(p.getResetEvents()[0].second);
    ASSERT_EQ(p.getPeriodicEvents().size(), 1U);
    EXPECT_EQ(p.getPeriodicEvents()[0][0].ustring(), u"0.1");
    EXPECT_EQ(p.getPeriodicEvents()[0][2].ustring(), u"1");
    EXPECT_TRUE(p.getHasInitializeEvent());

    // The periodic event stays in record on purpose. The later stages can then tell an event that
    // was kept or cleared by a switch from one that simply was no longer there.
    record->resetEvents.clear();
    record->hasInitializeEvent = false;
    {
        const vnfeature::ScopedValue off(*VNFEAT_InitTermSubsystems, 0);
        refresh(p);
    }
    // With the switch off nothing about events is touched: the reset event and the initialize flag
    // survive although record no longer has them.
    EXPECT_EQ(p.getResetEvents().size(), 1U);
    EXPECT_EQ(p.getPeriodicEvents().size(), 1U);
    EXPECT_TRUE(p.getHasInitializeEvent());
    {
        // Without the periodic-event switch the periodic events are cleared, not refilled.
        const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
        // record still holds its periodic event at this point, so the empty list below can only
        // come from the switch.
        const vnfeature::ScopedValue periodic(*VNFEAT_FcnCallAdaptationForRateBasedModel, 0);
        refresh(p);
    }
    EXPECT_TRUE(p.getResetEvents().empty());
    EXPECT_TRUE(p.getPeriodicEvents().empty());
    EXPECT_FALSE(p.getHasInitializeEvent());
}

TEST_F(UncheckedInterfaceParametersTest, ARefreshClearsTheRecordedErrorsAndHandsTheControlPortSettingsToTheBlock)
{
    GraphicalInterface::Trigport trigger;
    trigger.name = u"t";
    // Follows the setting through: "reset" on the trigger port must arrive as the block's trigger
    // port enable states, and "held" on the enable port as its enable port reset states.
    trigger.statesWhenEnabling = "reset";
    record->addTrigport(trigger);
    record->addEnableport(GraphicalInterface::Enableport(u"e", "held"));
    // The opposite of what a new object reports, so the check below cannot pass on the default.
    record->orderedModelArguments = false;
    record->isExportFunctionModel = true;
    record->paramArgNames = vnsvString(u"b,a");
    UncheckedInterfaceParameters p;
    // Both records are filled beforehand, because on a new object the checks for empty ones would
    // pass without the refresh doing anything.
    p.setParameterArgumentError(u"-->earlier");
    p.setOldVerWarnReportedMdl("child");
    EXPECT_FALSE(refresh(p));
    EXPECT_FALSE(p.getParameterArgumentError().has_value());
    EXPECT_TRUE(p.getOldVerWarnReportedMdl().empty());
    EXPECT_FALSE(p.hasOrderedModelArguments());
    EXPECT_TRUE(p.getIsExportFunctionModel());
    EXPECT_EQ(p.getParamArgNames().ustring(), u"b,a");
    EXPECT_EQ(block->getTriggerPortEnableStates(), u"reset");
    EXPECT_EQ(block->getEnablePortResetStates(), "held");
}

TEST_F(UncheckedInterfaceParametersTest, ExternalFileReferencesAreTakenOnlyWhileTheirSwitchIsOn)
{
    GraphicalInterface::ExternalFileReference reference;
    reference.path = vnsvString(u"child/M");
    reference.reference = vnsvString(u"leaf");
    reference.type = GraphicalInterface::ExternalFileReference::MODEL_BLOCK;
    reference.sid = vnsvString(u"4");
    record->externalFileReferences.push_back(reference);
    UncheckedInterfaceParameters p;
    {
        // On a new object the switched-off refresh leaves the pointer null, not an empty
        // structure, although record has a reference to offer.
        const vnfeature::ScopedValue off(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
        refresh(p);
    }
    EXPECT_EQ(p.getExternalFileReferences(), nullptr);
    {
        const vnfeature::ScopedValue on(*VNFEAT_GraphicalInterfaceExternalFileReferences, 1);
        refresh(p);
    }
    ASSERT_NE(p.getExternalFileReferences(), nullptr);
    EXPECT_NE(p.getExternalFileReferencePaths(), nullptr);
    EXPECT_NE(p.getExternalFileReferenceTypes(), nullptr);
    // One reference in record gives one field.
    EXPECT_EQ(dxGetNumberOfFields(p.getExternalFileReferences()), 1);
    {
        const vnfeature::ScopedValue off(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
        // record is emptied as well, so the field still found afterwards must be the one taken
        // earlier: a refresh with the switch off keeps the old structures and does not clear them.
        record->externalFileReferences.clear();
        refresh(p);
    }
    EXPECT_EQ(dxGetNumberOfFields(p.getExternalFileReferences()), 1);
}

TEST_F(UncheckedInterfaceParametersTest, ANewObjectHoldsEmptyStructuresAndACopyIsIndependent)
{
    UncheckedInterfaceParameters p;
    // The names and the function-call parameters start as structures without fields, so they can
    // be asked for their fields before any refresh. The parameter arguments start as null until
    // augmentParamArgs() is called.
    ASSERT_NE(p.getModelReferenceNames(), nullptr);
    EXPECT_TRUE(dxIsStruct(p.getModelReferenceNames()));
    EXPECT_EQ(dxGetNumberOfFields(p.getModelReferenceNames()), 0);
    EXPECT_EQ(dxGetNumberOfFields(p.getInputWithFcnCallOutputParams()), 0);
    EXPECT_EQ(p.getParameterArguments(), nullptr);
    EXPECT_TRUE(p.hasOrderedModelArguments());

    record->modelReferenceNames.emplace_back(u"child/M|leaf");
    provide(u"f", u"Gf()", u"p/");
    refresh(p);
    p.setParameterArgumentError(u"failed");
    // Taken while p holds one name, one function and an error. The second refresh then empties p,
    // and a copy that shared arrays with it would show 0 fields in place of 1.
    const UncheckedInterfaceParameters copy(p);
    record->modelReferenceNames.clear();
    record->providedFunctions.clear();
    refresh(p);
    EXPECT_EQ(dxGetNumberOfFields(copy.getModelReferenceNames()), 1);
    EXPECT_EQ(dxGetNumberOfFields(p.getModelReferenceNames()), 0);
    EXPECT_EQ(copy.getFunctionPrototypes(), (std::vector<std::string>{"f()"}));
    EXPECT_EQ(copy.getFunctionPaths().at(u"f"), (std::vector<std::string>{"p", ""}));
    // The second refresh removes the error from p, but the copy keeps the one it was made with.
    EXPECT_EQ(copy.getParameterArgumentError(), std::optional<std::u16string>(u"failed"));
    EXPECT_TRUE(p.getFunctionPrototypes().empty());
}

TEST_F(UncheckedInterfaceParametersTest, CollectedArgumentsBecomeAColumnOfSixFields)
{
    UncheckedInterfaceParameters p;
    // No arguments still give a table, 0 by 1 with all six fields, so a reader can tell
    // "collected, none found" from the null of an object never filled.
    p.augmentParamArgs({});
    const dxArray* empty = p.getParameterArguments();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(dxIsStruct(empty));
    EXPECT_EQ(dxGetM(empty), 0U);
    EXPECT_EQ(dxGetN(empty), 1U);
    // The order matters: the loop compares field by number, not merely by presence.
    const std::vector<std::string> fields{"DisplayName", "ArgName", "ModelName", "FullPath", "SIDPath", "DefaultValue"};
    ASSERT_EQ(dxGetNumberOfFields(empty), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dxGetFieldNameByNumber(empty, i), fields[static_cast<std::size_t>(i)]);
    }

    // The first argument lies two model blocks deep, with one path and one SID for each level. The
    // second has neither, as for an argument with no model block on its way.
    const std::vector<mdlref::ParameterArgument> arguments{
        {vnsvString(u"Gain k"), vnsvString(u"k"), vnsvString(u"leaf"), {u"top/A", u"mid/B"}, {u"3", u"9"},
         vnsvString(u"2"), true},
        {vnsvString(u"z"), vnsvString(u"z"), vnsvString(u"top"), {}, {}, vnsvString(), false}};
    p.augmentParamArgs(arguments);
    // Fetched again after the second call instead of relying on the earlier pointer. There is one
    // row for each argument, in the order of the list.
    const dxArray* table = p.getParameterArguments();
    ASSERT_EQ(dxGetM(table), 2U);
    EXPECT_EQ(dxArrayToUString(dxGetField(table, 0, "DisplayName")), u"Gain k");
    EXPECT_EQ(dxArrayToUString(dxGetField(table, 0, "ModelName")), u"leaf");
    // The name-and-SID path, not the bare SIDs.
    EXPECT_EQ(dxArrayToUString(dxGetField(table, 0, "SIDPath")), u"3.9.k");
    // The fields read here are texts; the default value too is the text "2", not a number.
    EXPECT_EQ(dxArrayToUString(dxGetField(table, 0, "DefaultValue")), u"2");
    EXPECT_TRUE(dxIsObject(dxGetField(table, 0, "FullPath")));
    EXPECT_STREQ(dxGetClassName(dxGetField(table, 0, "FullPath")), "Vantric.BlockPath");
    // Without a path the field holds an empty character array in place of a block path object, so
    // a reader must check the kind before using it.
    EXPECT_TRUE(dxIsChar(dxGetField(table, 1, "FullPath")));
    EXPECT_TRUE(dxIsEmpty(dxGetField(table, 1, "FullPath")));
    // With no SIDs to put in front, the path is the argument's name alone, without a leading dot.
    EXPECT_EQ(dxArrayToUString(dxGetField(table, 1, "SIDPath")), u"z");
}
