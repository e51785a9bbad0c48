// The model block's parameter arguments: the merge of stored texts with the arguments a manager
// declares, the one-level and deep managers, the collector over the models below, and the block's
// update, synchronisation, test-point and control-port operations.

#include "langblocks/ctrlport/ControlPortCounts.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "langblocks/mdlref/ParameterArgumentManager.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/UISEventDispatcher.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Intrf = mdlref::RecordGraphicalInterface;

// An interface declaring the names text, with one element per (name, default) pair.
std::shared_ptr<const Intrf> declaring(std::u16string names, std::vector<std::pair<std::u16string, std::u16string>> elements,
                                      bool ordered = true)
{
    // The names text and the elements are set independently, so a test can give names with an
    // empty piece, or elements in another order than the names.
    Intrf::Contents c;
    c.modelName = u"child";
    c.paramArgNames = std::move(names);
    // Without elements the flag is false while the names text stays: declaring(u"b,c", {}) is an
    // interface that knows two names and no defaults.
    c.hasParameterArgumentInfo = !elements.empty();
    c.orderedModelArguments = ordered;
    for (auto& [name, value] : elements) {
        c.parameterArguments.push_back({name, name, u"<Model Workspace>", value, false});
    }
    return std::make_shared<Intrf>(std::move(c));
}

// Builds the merge's input from three comma-separated texts that belong together by position: in
// "a,b" with "1,[2 3]", b has the value [2 3]. The map starts out new, so old values reach the
// merge through the texts alone.
mdlref::ModelRefArgInfo stored(std::u16string names, std::u16string values, std::u16string flags)
{
    mdlref::ModelRefArgInfo info;
    info.names = std::move(names);
    info.values = std::move(values);
    info.usingDefault = std::move(flags);
    info.map = std::make_unique<mdlref::ParamArgMap>();
    return info;
}

// One row of the merge table: names, values and flags are what was stored before, declaredNames
// and defaults are what the interface offers now, and the want fields are the three texts expected
// after the merge.
struct MergeCase {
    const char* what;
    std::u16string names, values, flags;
    std::u16string declaredNames;
    std::vector<std::pair<std::u16string, std::u16string>> defaults;
    std::u16string wantNames, wantValues, wantFlags;
};

// GoogleTest finds this function by argument-dependent lookup and prints the row's text in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.what;
}

class ParamArgMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ParamArgMergeTest, KeepsKnownValuesGivesDefaultsAndDropsVanishedNames)
{
    const MergeCase& c = GetParam();
    mdlref::OneLevelParameterArgumentManager manager(declaring(c.declaredNames, c.defaults));
    // The stored texts go in as a temporary and the merged ones come back in a new object, so
    // nothing carries over from one row to the next.
    const std::unique_ptr<mdlref::ModelRefArgInfo> result =
        mdlref::getParamArgNamesAndValues(stored(c.names, c.values, c.flags), manager);
    // The three texts are checked with EXPECT so that one failing row shows how names, values and
    // flags differ together.
    EXPECT_EQ(result->names, c.wantNames) << c.what;
    EXPECT_EQ(result->values, c.wantValues) << c.what;
    EXPECT_EQ(result->usingDefault, c.wantFlags) << c.what;
    ASSERT_NE(result->map, nullptr);
}

// In the first row a vanishes, b keeps [2 3] and flag 0 from the second position, and c is new, so
// it takes its default 1 with flag 1. A name that was already stored does not fall back to its
// default: b without a value becomes [] although 5 is declared, and a missing flag reads as 0. New
// names without any declared element also get [] and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamArgMergeTest,
    ::testing::Values(
        MergeCase{"b kept, c new with its default", u"a,b", u"1,[2 3]", u"0,0", u"b,c", {{u"b", u""}, {u"c", u"1"}},
                  u"b,c", u"[2 3],1", u"0,1"},
        MergeCase{"an empty piece of the names is ignored", u"a,,b", u"1,[2 3]", u"0,0", u"b,c",
                  {{u"b", u""}, {u"c", u"1"}}, u"b,c", u"[2 3],1", u"0,1"},
        MergeCase{"a known name without value", u"b", u"", u"1", u"b", {{u"b", u"5"}}, u"b", u"[]", u"1"},
        MergeCase{"a known name without value or flag", u"b", u"", u"", u"b", {{u"b", u"5"}}, u"b", u"[]", u"0"},
        MergeCase{"no arguments", u"a", u"1", u"0", u"", {}, u"", u"", u""},
        MergeCase{"a count of 0 with names", u"", u"", u"", u"x,y", {}, u"x,y", u"[],[]", u"0,0"},
        // The defaults are found by name: the names text skips an empty piece, the elements are in
        // another order.
        MergeCase{"defaults by name", u"", u"", u"", u"p,,q", {{u"q", u"5"}, {u"p", u"7"}}, u"p,,q", u"7,5", u"1,1"}));

TEST(ParamArgMergeMapTest, TheResultMapHoldsEachDeclaredArgument)
{
    mdlref::OneLevelParameterArgumentManager manager(declaring(u"b,c", {{u"b", u""}, {u"c", u"1"}}));
    const auto result = mdlref::getParamArgNamesAndValues(stored(u"a,b", u"1,[2 3]", u"0,0"), manager);
    // a is stored but no longer declared, so the map has two entries, b and c, and must agree with
    // the texts of the same merge.
    ASSERT_EQ(result->map->size(), 2U);
    EXPECT_EQ(result->map->getValue(u"b").getValue(), u"[2 3]");
    EXPECT_EQ(result->map->getValue(u"b").getUsingDefault(), u"0");
    EXPECT_EQ(result->map->getValue(u"c").getValue(), u"1");
    EXPECT_EQ(result->map->getValue(u"c").getUsingDefault(), u"1");
    EXPECT_FALSE(result->map->hasValue(u"a"));
    // The one-level manager reports no grouped paths, unlike the deep manager, which lists
    // arguments from models below.
    EXPECT_TRUE(manager.getGroupedArgumentPaths().empty());
}

// Open diagrams the collector reads: each with declared arguments and model blocks (name, SID).
class ParamArgCollectorTest : public ::testing::Test {
protected:
    // Both switches are set for the whole life of the fixture. A test that needs another value
    // nests its own ScopedValue inside.
    ParamArgCollectorTest()
        : testPoint(*VNFEAT_ParameterTestPoint, 1), references(*VNFEAT_GraphicalInterfaceExternalFileReferences, 2)
    {
    }
    // Opens a diagram under the given name and adds a model block for each pair, called Model0,
    // Model1 and so on in the order given. The returned builder belongs to a host kept in hosts.
    // The vector holds pointers, so a later call may grow it without moving earlier hosts, and
    // references from earlier calls stay valid.
    vntest::DiagramBuilder& model(const std::u16string& name, std::vector<VNRootBD::ModelArgument> arguments,
                                  std::vector<std::pair<std::u16string, std::uint32_t>> blocks)
    {
        hosts.push_back(std::make_unique<lbtest::LangBlocksHost>(name));
        vntest::DiagramBuilder& b = hosts.back()->builder();
        b.diagram().setModelArguments(std::move(arguments));
        int k = 0;
        for (const auto& [referenced, sid] : blocks) {
            VNBlock& m = b.add(MODELREFERENCE_BLOCK, u"Model" + fl::i18n::to_ustring(std::to_string(k++)), 0, 0);
            m.setGrParamValue(prm::ModelNameDialog, referenced);
            m.setSID(sid);
        }
        return b;
    }

    // Members are destroyed in reverse order, so the diagrams in hosts go away while the switches
    // and the engine contexts still exist. Keep ctx first.
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue testPoint;
    vnfeature::ScopedValue references;
    std::vector<std::unique_ptr<lbtest::LangBlocksHost>> hosts;
    mrtest::ModelFilesOnSearchPath files;
};

TEST_F(ParamArgCollectorTest, DeepNamesCarryTheirSIDPathsInSortedOrder)
{
    // The model below is opened through the interface factory, from the interface its file stores.
    mgitest::writeModelFile(files.folder.path() / "leafM.vnx", u"leafM",
                            mgitest::recordWithArguments({{u"k", u"2", true}, {u"j", u"9", false}}).get(), false);
    // leafM is not opened as a diagram here, so its arguments can come from the written file
    // alone. Model0 gets SID 7 and Model1 gets SID 3, which makes block order and sorted order
    // differ.
    vntest::DiagramBuilder& child = model(u"childM", {{u"z", u"1", false}}, {{u"leafM", 7}, {u"leafM", 3}});
    mdlref::DeepParameterArgumentManager manager(nullptr, Intrf::fromDiagram(child.diagram()));
    // Not the order of the models: the sorted name-and-SID texts; j is not promoted.
    EXPECT_EQ(manager.getParamArgNames(), u"3.k,7.k,z");
    // Two blocks times the one promoted argument k, plus the child's own z, give 3.
    EXPECT_EQ(manager.getNumParameterArguments(), 3U);
    // The index follows the sorted names: 0 is 3.k with leafM's default 2, and 2 is z with the
    // child's default 1. An index equal to the count throws.
    EXPECT_EQ(manager.getDefaultValue(0), u"2");
    EXPECT_EQ(manager.getDefaultValue(2), u"1");
    EXPECT_THROW(manager.getDefaultValue(3), std::out_of_range);
    // z is declared by the child itself and so does not count as grouped.
    EXPECT_EQ(manager.getGroupedArgumentPaths(), (std::vector<std::string>{"3.k", "7.k"}));
    // The child referenced twice was opened once.
    EXPECT_EQ(manager.getCollector().getNumOpenedInterfaces(), 1U);
    const auto& arguments = manager.getCollector().getParameterArguments();
    // The first entry is 3.k, which comes from the block with SID 3. That is Model1, the second
    // one added, and the full path names it by diagram and block name, not by SID.
    EXPECT_EQ(arguments[0].getFullPath(), (std::vector<std::u16string>{u"childM/Model1"}));
    EXPECT_EQ(arguments[0].getModelName().ustring(), u"leafM");
}

TEST_F(ParamArgCollectorTest, TheManagerKindFollowsTheSwitch)
{
    vntest::DiagramBuilder& child = model(u"childM", {{u"z", u"1", false}}, {});
    // The same interface object serves both checks, so the kind of manager is decided by the
    // switch at the time of the call and not when the interface was made.
    const auto intrf = Intrf::fromDiagram(child.diagram());
    // The returned manager is a temporary that the cast pointer does not keep alive, so the
    // comparison has to be part of the same expression.
    EXPECT_NE(dynamic_cast<mdlref::DeepParameterArgumentManager*>(
                  mdlref::ParameterArgumentManager::getParameterArgumentManager(intrf, nullptr).get()),
              nullptr);
    // Overrides the fixture's value 2 until the end of the test.
    vnfeature::ScopedValue oneLevel(*VNFEAT_GraphicalInterfaceExternalFileReferences, 1);
    EXPECT_NE(dynamic_cast<mdlref::OneLevelParameterArgumentManager*>(
                  mdlref::ParameterArgumentManager::getParameterArgumentManager(intrf, nullptr).get()),
              nullptr);
}

TEST_F(ParamArgCollectorTest, ACycleIsRefusedAgainOnARetryWithoutDuplicates)
{
    // Both models are open diagrams that refer to each other, so the walk goes from cycA to cycB
    // and meets cycA again.
    model(u"cycB", {{u"q", u"", true}}, {{u"cycA", 4}});
    vntest::DiagramBuilder& a = model(u"cycA", {{u"p", u"", false}}, {{u"cycB", 2}});
    mdlref::ParameterArgumentCollector collector(nullptr, Intrf::fromDiagram(a.diagram()));
    // The second attempt must give the same message. If the failed walk left its path or its
    // collected arguments behind, the text cycA:cycB:cycA would come out longer or the cycle would
    // be missed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const lbtest::Message m = lbtest::raised([&] { collector.getParameterArguments(); });
        // The first argument is the model met twice, the second the whole path joined by colons.
        EXPECT_EQ(m, (lbtest::Message{"Vantric:modelReference:CycleNotAllowed", {"cycA", "cycA:cycB:cycA"}}));
    }
}

TEST_F(ParamArgCollectorTest, AnOldInterfaceGivesItsNamesWithoutDefaults)
{
    // Replaces the fixture's value 1, so that the collector works from the plain names text.
    vnfeature::ScopedValue off(*VNFEAT_ParameterTestPoint, 0);
    vntest::DiagramBuilder& a = model(u"oldM", {{u"a", u"1", false}, {u"b", u"2", false}}, {});
    Intrf::Contents c;
    c.modelName = u"oldM";
    // The text has an empty piece and is not sorted. The result has two entries and begins with a,
    // so the piece is skipped and the names are sorted.
    c.paramArgNames = u"b,,a";
    mdlref::ParameterArgumentCollector collector(nullptr, std::make_shared<Intrf>(std::move(c)));
    const auto& arguments = collector.getParameterArguments();
    ASSERT_EQ(arguments.size(), 2U);
    EXPECT_EQ(arguments[0].getNameAndSIDPath(), u"a");
    // The open diagram declares 1 as the default of a, yet the entry's default is empty: the names
    // text carries no defaults and none are fetched from the diagram.
    EXPECT_TRUE(arguments[0].getDefaultValue().ustring().empty());
    EXPECT_FALSE(arguments[1].getIsGrouped());
    (void)a;
}

TEST_F(ParamArgCollectorTest, AMissingModelBelowThrowsAndLeavesNoPartialList)
{
    vntest::DiagramBuilder& child = model(u"childM", {{u"z", u"1", false}}, {{u"noSuchModel", 5}});
    mdlref::ParameterArgumentCollector collector(nullptr, Intrf::fromDiagram(child.diagram()));
    // The child's own z could be collected before the model below fails to open. The second call
    // must throw as well; a list kept from the first call would come back as if it were complete.
    EXPECT_THROW(collector.getParameterArguments(), fl::except::IException);
    EXPECT_THROW(collector.getParameterArguments(), fl::except::IException);
}

// The block's own operations.
class ModelRefParamArgsBlockTest : public lbtest::LangBlocksTest {
protected:
    // Broadcast events are recorded statically, shared by the tests of one process. Without
    // clearing them first, the event counts below would include those of earlier tests.
    ModelRefParamArgsBlockTest() { UISEventDispatcher::clearBroadcastEvents(); }
    // Creates a default model block and hands its ownership to the diagram builder, which names it
    // M. The factory's result is cast without a check, so it has to be a ModelRefBlock. Call this
    // once per test, as the name is fixed.
    ModelRefBlock& model()
    {
        return b.adopt(std::unique_ptr<ModelRefBlock>(
                           static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                       u"M");
    }
    static std::u16string text(const ModelRefBlock& m, int index) { return m.getGrParamUValue(index, false); }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(ModelRefParamArgsBlockTest, UpdateWithEmptyNamesSetsOnlyTheValues)
{
    vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model();
    m.setGrParamValue(prm::ParameterArgumentNames, u"a");
    // Empty names mean "leave the names alone", not "remove them": a stays while the value text
    // becomes 7. With names given, both texts are replaced.
    m.updateParamArguments(u"", u"7");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"7");
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"a");
    m.updateParamArguments(u"x,y", u"1,2");
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"x,y");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"1,2");
}

TEST_F(ModelRefParamArgsBlockTest, WhileCompilingTheValuesGoToTheMapAndTheTextIsRebuilt)
{
    vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model();
    b.diagram().setSimulationStatus(3);
    // The block has three names but the update below passes two, so the rebuilt text shows what
    // happens to x, which has no entry in the map.
    m.setGrParamValue(prm::ParameterArgumentNames, u"a,b,x");
    // b starts with an old value and flag 1, to show that the update clears the value while the
    // flag is still 1 afterwards.
    m.getParamArgValueInfo().updateValue(u"b", u"old", u"1");
    // Two names but one value: a gets 1 with flag 0, and b, which has no piece of its own, gets an
    // empty value.
    m.updateParamArguments(u"a,b", u"1");
    EXPECT_EQ(m.getParamArgValueInfo().getValue(u"a").getValue(), u"1");
    EXPECT_EQ(m.getParamArgValueInfo().getValue(u"a").getUsingDefault(), u"0");
    EXPECT_EQ(m.getParamArgValueInfo().getValue(u"b").getValue(), u"");
    EXPECT_EQ(m.getParamArgValueInfo().getValue(u"b").getUsingDefault(), u"1");
    // The text is rebuilt along the block's own names a,b,x: 1 for a, nothing for b, whose entry
    // is empty, and [] for x, which the map does not know. An empty entry and a missing one thus
    // look different.
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"1,,[]");
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"a,b,x");
    // A text that does not split is stored as it is.
    m.updateParamArguments(u"a", u"[1,");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"[1,");
    // Ends the compiling state again before the fixture is torn down.
    b.diagram().setSimulationStatus(0);
}

TEST_F(ModelRefParamArgsBlockTest, SyncMergesWithTheInterfaceAndTellsTheDialogsOnce)
{
    vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model();
    m.setGrParamValue(prm::ParameterArgumentNames, u"a,b");
    m.setGrParamValue(prm::ParameterArgumentValues, u"1,[2 3]");
    m.setGrParamValue(prm::UsingDefaultArgumentValue, u"0,0");
    const auto intrf = declaring(u"b,c", {{u"b", u""}, {u"c", u"1"}});
    // a disappears, b keeps [2 3] with flag 0, and c arrives with its default 1 and flag 1. Texts
    // and map are both brought up to date.
    m.syncParamArguments(intrf, mdlref::EvalForRefresh);
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"b,c");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"[2 3],1");
    EXPECT_EQ(text(m, prm::UsingDefaultArgumentValue), u"0,1");
    EXPECT_EQ(m.getParamArgValueInfo().getValue(u"c").getUsingDefault(), u"1");
    // Three parameters changed, but the dialogs get a single event for the whole synchronisation.
    EXPECT_EQ(UISEventDispatcher::broadcastEvents(), (std::vector<std::string>{"PropertyChangedEvent"}));
    // The block already matches the interface, so a second run changes nothing and sends no
    // further event.
    m.syncParamArguments(intrf, mdlref::EvalForRefresh);
    EXPECT_EQ(UISEventDispatcher::broadcastEvents().size(), 1U);
}

// A copy of a block from a file older than 8.9 kept its values in the model's declaration order
// (z,a) while the block's names are in the sorted order (a,z): only then the values are read in
// the declaration order.
TEST_F(ModelRefParamArgsBlockTest, ACopyFromAnOlderFileReadsItsValuesInTheDeclaredOrder)
{
    // One combination of the conditions; each row after the first two breaks one of them, so that
    // every condition is shown to matter.
    struct Case {
        const char* what;
        mdlref::ModelRefEvalType type;
        std::pair<int, int> fileVersion;
        bool ordered;
        int testPoint;
        std::u16string wantValues;
    };
    // Read in declared order, 1,2 means z=1 and a=2, which under the sorted names a,z becomes 2,1.
    // 8.9 is the first version that is not older. 7.12 guards against comparing the minor number
    // alone, since 12 is above 9. The major number -1 stands for no recorded version and must not
    // count as older than 8.9.
    const std::vector<Case> cases = {
        {"copy from 8.8", mdlref::EvalForCopy, {8, 8}, true, 1, u"2,1"},
        {"copy from 7.12", mdlref::EvalForCopy, {7, 12}, true, 1, u"2,1"},
        {"copy from 8.9", mdlref::EvalForCopy, {8, 9}, true, 1, u"1,2"},
        {"copy without a recorded version", mdlref::EvalForCopy, {-1, 0}, true, 1, u"1,2"},
        {"refresh from 8.8", mdlref::EvalForRefresh, {8, 8}, true, 1, u"1,2"},
        {"copy from 8.8, unordered arguments", mdlref::EvalForCopy, {8, 8}, false, 1, u"1,2"},
        {"copy from 8.8, switch at 2", mdlref::EvalForCopy, {8, 8}, true, 2, u"1,2"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vnfeature::ScopedValue testPoint(*VNFEAT_ParameterTestPoint, c.testPoint);
        b.diagram().setFileVersion(c.fileVersion.first, c.fileVersion.second);
        // Each row gets a new block with its own name, M0, M1 and so on, because a synchronised
        // block would bring the values of the previous row along.
        ModelRefBlock& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                       ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                   u"M" + fl::i18n::to_ustring(std::to_string(k++)));
        m.setGrParamValue(prm::ParameterArgumentNames, u"a,z");
        m.setGrParamValue(prm::ParameterArgumentValues, u"1,2");
        m.setGrParamValue(prm::UsingDefaultArgumentValue, u"0,0");
        m.syncParamArguments(declaring(u"z,a", {{u"z", u""}, {u"a", u""}}, c.ordered), c.type);
        EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"a,z");
        EXPECT_EQ(text(m, prm::ParameterArgumentValues), c.wantValues);
        // Both flags are 0, so the values were kept as the user's own in either reading order and
        // no default was put in their place.
        EXPECT_EQ(text(m, prm::UsingDefaultArgumentValue), u"0,0");
    }
    // The diagram outlives the loop, so it goes back to having no recorded version.
    b.diagram().setFileVersion(-1, 0);
}

TEST_F(ModelRefParamArgsBlockTest, WithTheSwitchOffOnlyTheNamesFollow)
{
    vnfeature::ScopedValue off(*VNFEAT_ParameterTestPoint, 0);
    ModelRefBlock& m = model();
    // One value against two declared names: with the switch off the value text is not fitted to
    // the names and stays 5.
    m.setGrParamValue(prm::ParameterArgumentValues, u"5");
    m.syncParamArguments(declaring(u"b,c", {}), mdlref::EvalForRefresh);
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"b,c");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"5");
    EXPECT_EQ(UISEventDispatcher::broadcastEvents().size(), 1U);
    // This is a new interface object with the same content. No second event follows, so the names
    // are compared by their text and not by the identity of the interface.
    m.syncParamArguments(declaring(u"b,c", {}), mdlref::EvalForRefresh);
    EXPECT_EQ(UISEventDispatcher::broadcastEvents().size(), 1U);
}

TEST_F(ModelRefParamArgsBlockTest, AFailedMergeChangesNothingButTellsTheDialogs)
{
    vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    // The deep manager is needed here, because it is the one that follows the external reference
    // and so can fail.
    vnfeature::ScopedValue deep(*VNFEAT_GraphicalInterfaceExternalFileReferences, 2);
    ModelRefBlock& m = model();
    m.setGrParamValue(prm::ParameterArgumentNames, u"a");
    m.setGrParamValue(prm::ParameterArgumentValues, u"1");
    // The map is filled beforehand, so that the check below can tell whether a failed merge
    // emptied it.
    m.getParamArgValueInfo().updateValue(u"a", u"1", u"0");
    Intrf::Contents c;
    c.modelName = u"child";
    // The referenced model can neither be found open nor as a file, so collecting its arguments
    // throws inside the synchronisation. The exception does not reach the caller.
    c.externalFileReferences.push_back({u"noSuchModel", u"child/M", u"3", 1});
    m.syncParamArguments(std::make_shared<Intrf>(std::move(c)), mdlref::EvalForRefresh);
    EXPECT_EQ(text(m, prm::ParameterArgumentNames), u"a");
    EXPECT_EQ(text(m, prm::ParameterArgumentValues), u"1");
    EXPECT_TRUE(m.getParamArgValueInfo().hasValue(u"a"));
    // The event is sent although no text changed, in contrast to a successful run without changes,
    // which stays silent.
    EXPECT_EQ(UISEventDispatcher::broadcastEvents(), (std::vector<std::string>{"PropertyChangedEvent"}));
}

TEST_F(ModelRefParamArgsBlockTest, ControlPortCountsFollowThePortNames)
{
    ModelRefBlock& m = model();
    ControlPortCounts counts;
    // A leftover number shows that createControlPortCounts writes the slots anew and does not add
    // to what the caller passes in.
    counts.counts[2] = 9;
    m.createControlPortCounts(counts);
    EXPECT_EQ(std::vector<int>(counts.counts, counts.counts + 4), (std::vector<int>{0, 0, 0, 0}));
    // A port counts as present once it has a name; the types and states set further down play no
    // part in the counts checked here.
    m.setEnablePortName("En");
    m.setTriggerPortName(u"Tr");
    m.createControlPortCounts(counts);
    EXPECT_EQ(std::vector<int>(counts.counts, counts.counts + 4), (std::vector<int>{1, 1, 0, 0}));
    m.setTriggerPortType(u"rising");
    m.setTriggerPortEnableStates(u"held");
    m.setEnablePortResetStates("reset");
    m.setModelVersion(u"1.4");
    EXPECT_EQ(m.getEnablePortName(), "En");
    EXPECT_EQ(m.getTriggerPortType(), u"rising");
    EXPECT_EQ(m.getTriggerPortEnableStates(), u"held");
    EXPECT_EQ(m.getEnablePortResetStates(), "reset");
    EXPECT_EQ(m.getModelVersion(), u"1.4");
}

TEST_F(ModelRefParamArgsBlockTest, IndirectTestPointsBeginWithADigit)
{
    // Must come before createCompTgt, since the cast below relies on the created target being a
    // TestCompTgt.
    mrtest::scriptCompTgts(ctx.engine);
    ModelRefBlock& m = model();
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    // Without a target the list is empty and nothing fails, even with the switch on.
    EXPECT_TRUE(m.getIndirectTestPoints().empty()); // no target yet
    // A null result means success. ASSERT stops the test otherwise, because the next line
    // dereferences the target.
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    // x1 contains a digit but does not begin with one, so it is dropped, while 1x and 9 stay in
    // their order.
    static_cast<mrtest::TestCompTgt&>(*m.getCompTgt()).paramTestPoints.testPointNames = {"1x", "x1", "9"};
    EXPECT_EQ(m.getIndirectTestPoints(), (std::vector<std::string>{"1x", "9"}));
    // The target and its names are still there, so the empty list now comes from the switch alone.
    vnfeature::ScopedValue off(*VNFEAT_ParameterTestPoint, 0);
    EXPECT_TRUE(m.getIndirectTestPoints().empty());
}

} // namespace
