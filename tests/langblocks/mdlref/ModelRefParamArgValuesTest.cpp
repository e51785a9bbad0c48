// The model block's parameter operations on its arguments: the names kept in step with the
// instance parameters, the variant override, the text path and the array form of the argument
// values; and the whole road end to end through model files on a search path.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmOps.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/VNPrmArgValuesPrmDesc.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/UISEventDispatcher.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/VNMdfModel.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Intrf = mdlref::RecordGraphicalInterface;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// The first item of a returned diagnostic (taken over), or nothing for null.
lbtest::Message first(vnsvDiagnosticImpl* diagnostic)
{
    // Ownership is taken first, so the diagnostic is released on both paths. Null and empty give a
    // default message, and the tests compare with that to say that a call succeeded.
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? lbtest::Message{} : lbtest::messageOf(*owned->items.front().message);
}

// The result owns the array. Where a test passes text(...).get() inside a call, the temporary
// lives until the end of the whole statement, so the array outlasts the call.
Owned text(const char16_t* t)
{
    return Owned(dxCreateString_UTF16(t));
}

// Builds an m-by-1 structure in which each element holds the same field texts. Sizes other than 1
// serve to test the refusal of a structure that is not a scalar.
Owned textStruct(const std::vector<std::pair<const char*, std::u16string>>& fields, std::size_t m = 1)
{
    // Holds pointers to the callers' literals, not copies; they are needed just for the creation
    // call below.
    std::vector<const char*> names;
    for (const auto& f : fields) {
        names.push_back(f.first);
    }
    Owned s(dxCreateStructMatrix(m, 1, static_cast<int>(names.size()), names.data()));
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            dxSetFieldByNumber(s.get(), i, static_cast<int>(k), dxCreateString_UTF16(std::u16string_view(fields[k].second)));
        }
    }
    return s;
}

// Makes a row of texts, one cell for each entry, in the order given; the order matters because
// model names and argument values are matched by position.
Owned cells(const std::vector<const char16_t*>& texts)
{
    Owned c(dxCreateCellMatrix(1, texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetCell(c.get(), i, dxCreateString_UTF16(texts[i]));
    }
    return c;
}

class ModelRefParamOpsTest : public lbtest::LangBlocksTest {
protected:
    // The broadcast list is static and would otherwise still hold events of an earlier test.
    ModelRefParamOpsTest() { UISEventDispatcher::clearBroadcastEvents(); }
    // A test that makes several blocks must give each its own name, as they all go into the same
    // diagram.
    ModelRefBlock& model(const std::u16string& name = u"M")
    {
        return b.adopt(std::unique_ptr<ModelRefBlock>(
                           static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                       name);
    }
    // The index is checked by at(), so a wrong one throws instead of reading past the table.
    static VNPrmDesc& desc(ModelRefBlock& m, int index) { return *m.getDialogInfo()->prmDescs.at(std::size_t(index)); }
    // Sets a value through the parameter's descriptor, with its checks and side effects, whereas
    // setGrParamValue in the tests writes the stored value directly. The returned diagnostic
    // belongs to the caller, and first() takes it over.
    static vnsvDiagnosticImpl* set(ModelRefBlock& m, int index, const dxArray_tag* value)
    {
        return desc(m, index).setInDx_Impl(&m, index, value);
    }
    static std::u16string stored(const ModelRefBlock& m, int index) { return m.getGrParamUValue(index, false); }
    // The block's interface info, made from an interface declaring the names with the elements.
    static void giveInterface(ModelRefBlock& m, std::u16string names, bool ordered)
    {
        // The names text and the table of elements are filled separately and have to agree. The
        // elements are fixed as b and c, each with the value 1, so callers pass "b,c".
        Intrf::Contents c;
        c.modelName = u"child";
        c.paramArgNames = names;
        c.orderedModelArguments = ordered;
        c.hasParameterArgumentInfo = true;
        for (const char16_t* n : {u"b", u"c"}) {
            c.parameterArguments.push_back({n, n, u"<Model Workspace>", u"1", false});
        }
        auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
        // The interface's own table, without the arguments collected from models below.
        const vnfeature::ScopedValue noCollection(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
        // Runs while the switch is still 0, and before the info is handed to the block, so the
        // block receives an info that is already filled.
        info->refreshUncheckedInterface(std::make_shared<Intrf>(std::move(c)), false, mdlref::EvalForRefresh);
        m.setGraphicalIntrfInfo(std::move(info));
    }
    // The refresh of the array setter is the parameter evaluation's; these blocks skip it as a
    // diagram that loads does.
    void loading(bool on)
    {
        vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(&b.diagram());
        // Bit 0x1 marks a diagram that is loading. The other flags are kept in both directions.
        record->flags = on ? (record->flags | 0x1) : (record->flags & ~0x1U);
    }

    vntest::ScopedEngineContexts ctx;
};

// Changing the names edits the attached element by difference: from "a,b" to "b,c" drops a, adds c
// and leaves b in place, so whatever hangs on b survives.
TEST_F(ModelRefParamOpsTest, ArgumentNamesKeepTheInstanceParametersInStep)
{
    ModelRefBlock& m = model();
    auto element = std::make_shared<vnid::Block>(VNMdfModel::getInstance());
    // Tracking must be on before the names are set, as the last part of the test shows that an
    // element without it is not updated.
    element->setTrackParameters(true);
    vnid::Block::attach(&m, element);
    EXPECT_EQ(first(set(m, prm::ParameterArgumentNames, text(u"a, b").get())), lbtest::Message{});
    EXPECT_EQ(element->getParameterNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(first(set(m, prm::ParameterArgumentNames, text(u"b,c").get())), lbtest::Message{});
    EXPECT_EQ(element->getParameterNames(), (std::vector<std::string>{"b", "c"})); // b untouched, a gone
    EXPECT_EQ(stored(m, prm::ParameterArgumentNames), u"b,c");
    // An element that does not track its parameters is left alone.
    element->setTrackParameters(false);
    // The names are still accepted and no diagnostic results; the element simply keeps b and c.
    EXPECT_EQ(first(set(m, prm::ParameterArgumentNames, text(u"d").get())), lbtest::Message{});
    EXPECT_EQ(element->getParameterNames(), (std::vector<std::string>{"b", "c"}));
    // Ends the link between block and element before the local element goes out of scope.
    vnid::Block::detach(&m);
}

TEST_F(ModelRefParamOpsTest, OverrideWithBlanksAroundTheStoredValueChangesNothing)
{
    ModelRefBlock& m = model();
    // Written directly, past the descriptor, so no variant called "fast" has to exist for the
    // comparison that follows.
    m.setGrParamValue(prm::OverrideUsingVariant, "fast");
    ctx.engine.rec.clearCalls();
    EXPECT_EQ(first(set(m, prm::OverrideUsingVariant, text(u"  fast ").get())), lbtest::Message{});
    EXPECT_EQ(stored(m, prm::OverrideUsingVariant), u"fast");
    // The blanks are trimmed before the comparison, so "  fast " equals the stored "fast" and the
    // setter ends before any variant is checked.
    EXPECT_EQ(ctx.engine.rec.count("checkVariantControl"), 0U);
}

// Selecting a variant copies its model, values and mode into the block and then refreshes it. When
// that refresh throws, the values from before must return and the diagnostic must reach the
// caller.
TEST_F(ModelRefParamOpsTest, AFailedRefreshAfterSelectingAVariantPutsTheBlockBack)
{
    ModelRefBlock& m = model();
    // The order of the field names must match the order of the texts in the row below, because
    // both are used by index.
    const char* const f[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues", "SimulationMode"};
    Owned variants(dxCreateStructMatrix(1, 1, 5, f));
    const char* const row[] = {"slow", "sub_b", "k", "3", "Normal"};
    for (int k = 0; k < 5; ++k) {
        dxSetFieldByNumber(variants.get(), 0, k, dxCreateString(row[k]));
    }
    ASSERT_EQ(first(set(m, prm::Variants, variants.get())), lbtest::Message{});
    m.setGrBooleanParamValue(prm::Variant, true);
    // Differs from the variant's "3", so a value left over from the failed selection would be
    // noticed.
    m.setGrParamValue(prm::ParameterArgumentValues, u"9");
    const std::u16string nameBefore = stored(m, prm::ModelNameDialog);
    const int modeBefore = m.getGrEnumPrmValue(prm::SimulationMode);
    // The engine fails the refresh that selecting the variant runs.
    vntest::ScopedEngineContexts ctx;
    ctx.engine.rec.throwOn("notifyModelBlockRefreshed", Vantric::General::InternalError("refresh"));
    const lbtest::Message refused = first(set(m, prm::OverrideUsingVariant, text(u"slow").get()));
    EXPECT_EQ(refused.id, "Vantric:General:InternalError");
    // The override was empty before the call, so going back means empty and not "slow".
    EXPECT_EQ(stored(m, prm::OverrideUsingVariant), u"");
    EXPECT_EQ(stored(m, prm::ModelNameDialog), nameBefore);
    EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"9");
    EXPECT_EQ(m.getGrEnumPrmValue(prm::SimulationMode), modeBefore);
}

TEST_F(ModelRefParamOpsTest, ModelNamesRefusesFewerCellsThanVariants)
{
    ModelRefBlock& m = model();
    const char* const f[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues", "SimulationMode"};
    Owned variants(dxCreateStructMatrix(1, 2, 5, f));
    const char* const rows[2][5] = {{"fast", "sub_a", "", "", "Accelerator"}, {"slow", "sub_b", "", "", "Normal"}};
    for (std::size_t i = 0; i < 2; ++i) {
        for (int k = 0; k < 5; ++k) {
            dxSetFieldByNumber(variants.get(), i, k, dxCreateString(rows[i][k]));
        }
    }
    ASSERT_EQ(first(set(m, prm::Variants, variants.get())), lbtest::Message{});
    m.setGrBooleanParamValue(prm::Variant, true);
    // One cell for two variants. The message carries the block's path, then the cells given (1),
    // then the variants there are (2).
    const lbtest::Message refused = first(set(m, prm::ModelNames, cells({u"only"}).get()));
    EXPECT_EQ(refused, (lbtest::Message{"Vantric:modelReference:ModelNamesFewerThanVariants", {"model/M", "1", "2"}}));
    // The count is checked before anything is written, so "fast" still has its own model although
    // a first cell was there for it.
    EXPECT_EQ(m.getVariants().findVariant("fast").modelName(), "sub_a");
    EXPECT_EQ(first(set(m, prm::ModelNames, cells({u"x1", u"x2"}).get())), lbtest::Message{});
    // Names are assigned by position: the second cell goes to the second variant.
    EXPECT_EQ(m.getVariants().findVariant("slow").modelName(), "x2");
}

// Without variants the block counts as needing one name. Extra cells are ignored, while an empty
// cell array is refused with 0 given against 1 needed and the former name stays.
TEST_F(ModelRefParamOpsTest, ModelNamesWithoutVariantsNameTheModelByTheFirstCell)
{
    ModelRefBlock& m = model();
    EXPECT_EQ(first(set(m, prm::ModelNames, cells({u"first", u"second"}).get())), lbtest::Message{});
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"first");
    EXPECT_EQ(first(set(m, prm::ModelNames, Owned(dxCreateCellMatrix(1, 0)).get())),
              (lbtest::Message{"Vantric:modelReference:ModelNamesFewerThanVariants", {"model/M", "0", "1"}}));
    EXPECT_EQ(mdlref::GetModelRefName(&m), u"first");
}

TEST_F(ModelRefParamOpsTest, TheValuesTextReachesTheMapOnlyWhileTheDiagramCompilesOrSaysSo)
{
    struct Case {
        const char* what;
        // Simulation status of the diagram. Of the values tried, 1 and 3 let the text through to
        // the map, while 0 and 4 do not.
        int status;
        // Settings of the diagram. Bit 0x80 opens the way to the map even when the status is 0.
        std::uint64_t flags;
        bool updated;
    };
    // Gives each round its own block name, M0, M1 and so on, since the blocks of all rounds stay
    // in one diagram.
    int k = 0;
    for (const Case& c : {Case{"idle", 0, 0, false}, Case{"state 1", 1, 0, true}, Case{"state 3", 3, 0, true},
                          Case{"state 4", 4, 0, false}, Case{"settings bit 0x80", 0, 0x80, true},
                          Case{"another settings bit", 0, 0x40, false}}) {
        SCOPED_TRACE(c.what);
        ModelRefBlock& m = model(u"M" + fl::i18n::to_ustring(std::to_string(k++)));
        m.setGrParamValue(prm::ParameterArgumentNames, u"a,,b,c");
        // Gives a an old value with its default flag set, so the checks can tell an untouched map
        // from an updated one.
        m.getParamArgValueInfo().updateValue(u"a", u"0", u"1");
        b.diagram().setSimulationStatus(c.status);
        b.diagram().setSettingsFlags(c.flags);
        // Two expressions for three names: a gets 5, b gets [6 7], whose blank inside the brackets
        // does not split it, and c is left without one.
        EXPECT_EQ(first(mdlref::prmops::setParameterArgumentValuesText(&m, u"5, [6 7]")), lbtest::Message{});
        // Status and flags go back to idle before the checks, so that neither they nor the next
        // round's new block run under the values of this case.
        b.diagram().setSimulationStatus(0);
        b.diagram().setSettingsFlags(0);
        EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"5, [6 7]");
        const mdlref::ParamArgMap& map = m.getParamArgValueInfo();
        // The text is stored in any case; what depends on the diagram's state is the map. Here a
        // keeps its old 0 and b has not been entered.
        if (!c.updated) {
            EXPECT_EQ(map.getValue(u"a").getValue(), u"0");
            EXPECT_FALSE(map.hasValue(u"b"));
            continue;
        }
        // The empty name between the commas is no name; c has no expression of its own.
        EXPECT_EQ(map.getValue(u"a").getValue(), u"5");
        // Updating the value leaves the default flag as it was, at 1.
        EXPECT_EQ(map.getValue(u"a").getUsingDefault(), u"1");
        EXPECT_EQ(map.getValue(u"b").getValue(), u"[6 7]");
        EXPECT_EQ(map.getValue(u"c").getValue(), u"[]");
    }
}

// The name is found by comparing the block's present settings with the variants, not read from a
// stored choice, so it changes as soon as a setting does.
TEST_F(ModelRefParamOpsTest, ActiveVariantIsDerivedFromTheMatchingVariantOrEmpty)
{
    ModelRefBlock& m = model();
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u"");
    const char* const f[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues", "SimulationMode"};
    Owned variants(dxCreateStructMatrix(1, 2, 5, f));
    // Both variants refer to the same model, so the model name alone cannot decide; the values (3
    // or 4) and the mode must.
    const char* const rows[2][5] = {{"fast", "sub_a", "k", "3", "Accelerator"}, {"slow", "sub_a", "k", "4", "Normal"}};
    for (std::size_t i = 0; i < 2; ++i) {
        for (int k = 0; k < 5; ++k) {
            dxSetFieldByNumber(variants.get(), i, k, dxCreateString(rows[i][k]));
        }
    }
    ASSERT_EQ(first(set(m, prm::Variants, variants.get())), lbtest::Message{});
    // The extension does not stand in the way of a match with the variant's plain "sub_a".
    ASSERT_EQ(SetModelRefNameDialog(&m, u"sub_a.mdl"), nullptr);
    m.setGrParamValue(prm::ParameterArgumentValues, u"4");
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u""); // the mode differs
    m.setGrPrmValue(prm::SimulationMode, "Normal");
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u"slow");
    // The block's own accessor must give the same answer as the parameter getter.
    EXPECT_EQ(m.getActiveVariantName(), "slow");
}

struct SetterCase {
    const char* what;
    // A function that makes the array, not the array itself: the owning pointer cannot be copied,
    // as the parameter list requires, and the array is then created while the test runs.
    std::function<Owned()> value;
    // Value of the parameter test point switch. At 1 a structure is accepted as input; the case
    // with 2 shows one refused because of its type.
    int testPoint;
    // Whether the interface declares its arguments as ordered. For unordered ones a text is
    // refused, since values could not be matched to names by position.
    bool ordered;
    // Expected message; an empty one means that the value is accepted.
    lbtest::Message want;
};

void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.what;
}

class ModelRefArgValuesSetterTest : public ModelRefParamOpsTest, public ::testing::WithParamInterface<SetterCase> {};

// Refusals have to leave no trace. With b = "5" and c = "1,2" the field b is fine, but c holds two
// values, so the whole structure is refused and b stays at 1.
TEST_P(ModelRefArgValuesSetterTest, RefusesWhatTheArgumentsCannotTake)
{
    const SetterCase& c = GetParam();
    vnfeature::ScopedValue testPoint(*VNFEAT_ParameterTestPoint, c.testPoint);
    ModelRefBlock& m = model();
    // Set before the setter runs, so that it does not start the refresh that belongs to parameter
    // evaluation.
    loading(true);
    giveInterface(m, u"b,c", c.ordered);
    // Text and map start with the same values, 1 for b and 1 for c, so that a change to either of
    // them can be seen afterwards.
    m.setGrParamValue(prm::ParameterArgumentNames, u"b,c");
    m.setGrParamValue(prm::ParameterArgumentValues, u"1,1");
    m.getParamArgValueInfo().updateValue(u"b", u"1", u"1");
    m.getParamArgValueInfo().updateValue(u"c", u"1", u"1");
    const Owned value = c.value();
    EXPECT_EQ(first(set_model_parameter_argument_values(&m, value.get())), c.want) << c.what;
    // Unchanged values are demanded just for refusals, as an accepted value may alter both the
    // text and the map.
    if (!c.want.id.empty()) {
        EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"1,1") << c.what;
        EXPECT_EQ(m.getParamArgValueInfo().getValue(u"b").getValue(), u"1") << c.what;
    }
    loading(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelRefArgValuesSetterTest,
    ::testing::Values(
        SetterCase{"a 2-by-1 structure", [] { return textStruct({{"b", u"2"}}, 2); }, 1, true,
                   {"Vantric:modelReference:ParameterArgumentValuesStructIsNotAScalar", {"model/M"}}},
        SetterCase{"an empty field text", [] { return textStruct({{"b", u""}}); }, 1, true,
                   {"Vantric:modelReference:MultipleValueNamedParameterArgumentValue", {"", "b", "model/M", "0"}}},
        SetterCase{"a later field refused, nothing applied",
                   [] { return textStruct({{"b", u"5"}, {"c", u"1,2"}}); }, 1, true,
                   {"Vantric:modelReference:MultipleValueNamedParameterArgumentValue", {"1,2", "c", "model/M", "2"}}},
        SetterCase{"a field that is no argument", [] { return textStruct({{"z", u"5"}}); }, 1, true,
                   {"Vantric:modelReference:ParameterArgumentValuesContainsInvalidParameter", {"model/M", "z"}}},
        SetterCase{"a structure without the switch at 1", [] { return textStruct({{"b", u"5"}}); }, 2, true,
                   {"Vantric:modelReference:ParameterArgumentValuesSetWithErrorDatatype_String", {"model/M"}}},
        SetterCase{"an empty number array goes to the text path", [] { return Owned(dxCreateDoubleMatrix(0, 0)); }, 0,
                   false, {}},
        SetterCase{"a text for unordered arguments", [] { return text(u""); }, 0, false,
                   {"Vantric:modelReference:MustUseStructWithUnorderedModelArguments", {"model/M", "<Enter Model Name>"}}},
        SetterCase{"a number", [] { return Owned(dxCreateDoubleScalar(2)); }, 1, true,
                   {"Vantric:modelReference:ParameterArgumentValuesSetWithErrorDatatype", {"model/M"}}},
        SetterCase{"a text with a comment", [] { return text(u"1 % one"); }, 0, true,
                   {"Vantric:modelReference:ParameterArgumentValuesWithComment", {"1 % one", "model/M"}}},
        SetterCase{"a text that does not parse", [] { return text(u"[1"); }, 0, true,
                   {"Vantric:modelReference:CouldNotParseParameterArgumentValues", {"[1", "model/M"}}}));

TEST_F(ModelRefParamOpsTest, TheListCheckTakesEmptyArraysAndNamesValuesByTheirArgument)
{
    ModelRefBlock& m = model();
    // An empty array is fine whether it is a cell array or a text; a number is refused because of
    // its type.
    EXPECT_EQ(first(check_model_parameter_argument_values_list(&m, Owned(dxCreateCellMatrix(0, 0)).get())),
              lbtest::Message{});
    EXPECT_EQ(first(check_model_parameter_argument_values_list(&m, text(u"").get())), lbtest::Message{});
    EXPECT_EQ(first(check_model_parameter_argument_values_list(&m, Owned(dxCreateDoubleScalar(1)).get())),
              (lbtest::Message{"Vantric:modelReference:InvalidParameterArgumentValuesList", {"model/M"}}));
    giveInterface(m, u"b,c", true);
    // The empty first cell passes. The second holds two values and is reported as c, the argument
    // at its position in the interface.
    EXPECT_EQ(first(check_model_parameter_argument_values_list(&m, cells({u"", u"1, 2"}).get())),
              (lbtest::Message{"Vantric:modelReference:MultipleValueNamedParameterArgumentValue", {"1, 2", "c", "model/M", "2"}}));
    // Three values for two arguments: the third has no name to be reported by, so the message
    // gives its position, 3, instead.
    EXPECT_EQ(first(check_model_parameter_argument_values_list(&m, cells({u"1", u"2", u"3 % x"}).get())),
              (lbtest::Message{"Vantric:modelReference:ParameterArgumentValueWithComment", {"3 % x", "3", "model/M"}}));
}

// Writing the text that is already stored counts as no change and succeeds, even where a change
// would be refused. The comparison therefore has to come before the check for grouped arguments.
TEST_F(ModelRefParamOpsTest, TheStoredTextAgainNeverMeetsTheGroupedArgumentRefusal)
{
    // Must come before the target is created, since the cast below relies on the scripted test
    // target.
    mrtest::scriptCompTgts(ctx.engine);
    vnfeature::ScopedValue testPoint(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model();
    // The compile data has to be in place before createCompTgt is called on the same diagram.
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    static_cast<mrtest::TestCompTgt&>(*m.getCompTgt()).paramTestPoints.hasGroupedArguments = true;
    // The status word and the context's answer below together make the diagram look as if it were
    // simulating, which is the state in which grouped arguments may not change.
    b.diagram().setStatusWord(1);
    b.blockContext().rec.answer("querySimStatusSetting", true);
    m.setGrParamValue(prm::ParameterArgumentValues, u"1,2");
    EXPECT_EQ(first(mdlref::prmops::setParameterArgumentValuesText(&m, u"1,2")), lbtest::Message{});
    EXPECT_EQ(first(mdlref::prmops::setParameterArgumentValuesText(&m, u"1,3")),
              (lbtest::Message{"Vantric:modelReference:GroupedArg_ParamArgValueCannotbeChangedDuringSim", {"model/M"}}));
    // The refused "1,3" has left the stored text alone.
    EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"1,2");
    // Takes the diagram out of the simulated state before the fixture is torn down.
    b.diagram().setStatusWord(0);
}

// The block owns the array it returns, so a caller must neither destroy it nor keep it past the
// next call. The rest of the test covers when the result is a structure and when it is the stored
// text.
TEST_F(ModelRefParamOpsTest, TheGetterArrayLastsUntilTheNextCall)
{
    vnfeature::ScopedValue testPoint(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model();
    // Entered as c, then b, on purpose: the fields come out sorted by name, so field 0 is b and
    // field 1 is c with the value 3.
    m.getParamArgValueInfo().updateValue(u"c", u"3", u"0");
    m.getParamArgValueInfo().updateValue(u"b", u"2", u"1");
    const dxArray_tag* firstArray = get_model_parameter_argument_values(&m);
    ASSERT_TRUE(dxIsStruct(firstArray));
    ASSERT_EQ(dxGetNumberOfFields(firstArray), 2);
    EXPECT_STREQ(dxGetFieldNameByNumber(firstArray, 0), "b");
    EXPECT_EQ(dxArrayToUString(dxGetFieldByNumber(firstArray, 0, 1)), u"3");
    EXPECT_EQ(m.getReturnedParameterArgumentValue(), firstArray);
    // The block keeps one array: the second call's replaces (and destroys) the first.
    const dxArray_tag* second = get_model_parameter_argument_values(&m);
    // From here on firstArray points to a destroyed array; it may no longer be read.
    EXPECT_EQ(m.getReturnedParameterArgumentValue(), second);
    vnfeature::ScopedValue asText(*VNFEAT_ReturnParameterArgumentValuesAsStruct, 0);
    m.setGrParamValue(prm::ParameterArgumentValues, u"2,3");
    EXPECT_EQ(dxArrayToUString(get_model_parameter_argument_values(&m)), u"2,3");
    // With the test point at 0 the result is the text, even though the other switch asks for a
    // structure. The scoped values end in reverse order, so each puts back what it found.
    vnfeature::ScopedValue off(*VNFEAT_ParameterTestPoint, 0);
    vnfeature::ScopedValue asStruct(*VNFEAT_ReturnParameterArgumentValuesAsStruct, 1);
    EXPECT_TRUE(dxIsChar(get_model_parameter_argument_values(&m)));
}

// Two referenced models in files on the search path, a builder diagram referencing one of them.
class ModelRefParamArgsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UISEventDispatcher::clearBroadcastEvents();
    }
    // Builds a model in a host of its own and writes it to the search folder. The host ends with
    // the function, so what remains for the test is the file.
    void saveModel(const std::u16string& name, std::vector<VNRootBD::ModelArgument> arguments,
                   const std::u16string& reference = u"")
    {
        lbtest::LangBlocksHost host(name);
        host.builder().diagram().setModelArguments(std::move(arguments));
        // An empty reference makes a model without blocks below it.
        if (!reference.empty()) {
            VNBlock& m = host.builder().add(MODELREFERENCE_BLOCK, u"Inner", 0, 0);
            ASSERT_EQ(SetModelRefNameDialog(&m, reference), nullptr);
            // A fixed SID, because the names of arguments from the model below are prefixed with
            // it, as in "5.k".
            m.setSID(5);
        }
        vnsSaveBlockDiagram(host.builder().diagram(),
                            fl::i18n::to_ustring((folder / (fl::i18n::to_string(name) + ".mdl")).string()), true);
    }
    // The interface refresh as the model block's accessors take it.
    static void refresh(ModelRefBlock& m)
    {
        const std::shared_ptr<const mdlref::ModelGraphicalInterface> intrf = Intrf::open(&m, u"child");
        auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
        {
            // The switch is 0 for this one step. The inner scope ends before syncParamArguments,
            // which needs the fixture's value of 2 to collect arguments from the models below.
            const vnfeature::ScopedValue noCollection(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
            info->refreshUncheckedInterface(intrf, false, mdlref::EvalForRefresh);
        }
        m.setGraphicalIntrfInfo(std::move(info));
        m.setTriggerPortName(u"");
        m.setEnablePortName("");
        m.setModelVersion(u"1.0");
        m.syncParamArguments(intrf, mdlref::EvalForRefresh);
    }
    static std::u16string stored(const VNBlock& m, int index) { return m.getGrParamUValue(index, false); }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext;
    mrtest::ModelFilesOnSearchPath files;
    // A reference into the member above, so it has to be declared after it; members are
    // initialised in the order of their declaration.
    vntest::TempFolder& folder = files.folder;
    // These two switches hold for the whole test unless a narrower scope overrides them, and they
    // are put back when the fixture is destroyed.
    vnfeature::ScopedValue testPoint{*VNFEAT_ParameterTestPoint, 1};
    vnfeature::ScopedValue references{*VNFEAT_GraphicalInterfaceExternalFileReferences, 2};

private:
};

// Follows the values through each stage: refresh, text setter, structure setter, save, load and a
// second refresh. The leaf's argument "hidden" is not marked as promoted and so must not turn up
// in the block.
TEST_F(ModelRefParamArgsEndToEndTest, ArgumentsOfTheModelsBelowReachTheBlockAndSurviveTheFile)
{
    // The model below is opened through the interface factory: its file stores its interface, as a
    // save that keeps the interface writes it.
    mgitest::writeModelFile(folder / "leaf.mdl", u"leaf",
                            mgitest::recordWithArguments({{u"k", u"4", true}, {u"hidden", u"0", false}}).get(), false);
    saveModel(u"child", {{u"b", u"1", false}, {u"c", u"1", false}}, u"leaf");
    const std::filesystem::path file = folder / "top.mdl";
    {
        lbtest::LangBlocksHost host(u"top");
        vntest::DiagramBuilder& b = host.builder();
        auto& m = static_cast<ModelRefBlock&>(b.adopt(
            std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
            u"M"));
        ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
        m.setGrParamValue(prm::ParameterArgumentNames, u"a,b");
        m.setGrParamValue(prm::ParameterArgumentValues, u"1,2");
        // The flag 0 for b marks 2 as a value of its own. That is why b keeps it in the refresh,
        // while the new arguments take their defaults with the flag 1; a is gone from the
        // interface and drops out of all three texts.
        m.setGrParamValue(prm::UsingDefaultArgumentValue, u"0,0");

        refresh(m);
        // The leaf's promoted k through the block with SID 5, the child's b kept, c with its default.
        EXPECT_EQ(stored(m, prm::ParameterArgumentNames), u"5.k,b,c");
        EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"4,2,1");
        EXPECT_EQ(stored(m, prm::UsingDefaultArgumentValue), u"1,0,1");
        EXPECT_EQ(UISEventDispatcher::broadcastEvents().size(), 1U);

        // The refresh of the array setter is the parameter evaluation's; the diagram skips it as a
        // loading diagram does.
        vnBlockDiagramLoadSave::get(&b.diagram())->flags |= 0x1;
        VNPrmDesc& values = *m.getDialogInfo()->prmDescs.at(prm::ParameterArgumentValues);
        EXPECT_EQ(first(values.setInDx_Impl(&m, prm::ParameterArgumentValues, text(u"7,2,1").get())),
                  lbtest::Message{});
        EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"7,2,1");
        const Owned asStruct = textStruct({{"b", u"9"}});
        EXPECT_EQ(first(values.setInDx_Impl(&m, prm::ParameterArgumentValues, asStruct.get())), lbtest::Message{});
        // The structure names b alone. For 5.k the text returns to 4, the value from the refresh,
        // and does not keep the 7 that the text setter stored.
        EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"4,9,1");
        const dxArray_tag* read = get_model_parameter_argument_values(&m);
        // The field is looked up by name, so the check does not depend on the order of the fields.
        EXPECT_EQ(dxArrayToUString(dxGetFieldByNumber(read, 0, dxGetFieldNumber(read, "b"))), u"9");
        // Cleared again before the save, so the diagram is written in its normal state.
        vnBlockDiagramLoadSave::get(&b.diagram())->flags &= ~0x1U;

        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring(file.string()), true);
    }
    // Declared outside the block below, so that the diagram outlives the switch that is off just
    // during loading.
    std::unique_ptr<VNRootBD> loaded;
    {
        // Loading sets the values through the text path; the evaluation's refresh stays out of it.
        vnfeature::ScopedValue off(*VNFEAT_ParameterTestPoint, 0);
        loaded = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
    }
    ASSERT_NE(loaded, nullptr);
    // The saved diagram holds a single block, so the first one is the model block. The cast gives
    // null if loading made another type, which the next line catches.
    auto* m = dynamic_cast<ModelRefBlock*>(loaded->getRootGraph()->getBlocks().front());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(stored(*m, prm::ParameterArgumentNames), u"5.k,b,c");
    EXPECT_EQ(stored(*m, prm::ParameterArgumentValues), u"4,9,1");
    EXPECT_EQ(stored(*m, prm::UsingDefaultArgumentValue), u"1,0,1");
    // A second refresh after loading must change nothing: b still counts as set by the user, so
    // its 9 is not replaced by the default 1.
    refresh(*m);
    EXPECT_EQ(stored(*m, prm::ParameterArgumentValues), u"4,9,1");
    // The map is checked as well as the text, since the two are kept separately and the getter's
    // structure is built from the map.
    EXPECT_EQ(m->getParamArgValueInfo().getValue(u"b").getValue(), u"9");
}

// When the leaf cannot be read, the synchronisation gives up as a whole. The child's own argument
// b, which could be read, is not taken over either, so the block is not left with a partial list.
TEST_F(ModelRefParamArgsEndToEndTest, AMalformedModelBelowLeavesTheTextsAsTheyWere)
{
    // Cut off inside a tag. The file exists and the child's reference to it resolves, but reading
    // it fails.
    std::ofstream(folder / "leaf.mdl") << "<ModelFile formatVersion=\"1\"><BlockDiagram";
    saveModel(u"child", {{u"b", u"1", false}}, u"leaf");
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& m = static_cast<ModelRefBlock&>(b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M"));
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    m.setGrParamValue(prm::ParameterArgumentNames, u"a");
    m.setGrParamValue(prm::ParameterArgumentValues, u"1");
    m.setGrParamValue(prm::UsingDefaultArgumentValue, u"0");
    refresh(m);
    EXPECT_EQ(stored(m, prm::ParameterArgumentNames), u"a");
    EXPECT_EQ(stored(m, prm::ParameterArgumentValues), u"1");
    EXPECT_EQ(stored(m, prm::UsingDefaultArgumentValue), u"0");
    // The map stays empty too, so texts and map do not drift apart through arguments collected
    // before the failure.
    EXPECT_TRUE(m.getParamArgValueInfo().empty());
    // Exactly one event is broadcast, even though the three argument texts are unchanged.
    EXPECT_EQ(UISEventDispatcher::broadcastEvents(), (std::vector<std::string>{"PropertyChangedEvent"}));
}

} // namespace
