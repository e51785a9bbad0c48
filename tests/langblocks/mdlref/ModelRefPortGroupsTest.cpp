// Function-call port groups of a model block: rebuilt from its compile target, with one group per
// model event port; the referenced model's functions re-scoped and registered with the parent.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Group = PortGroupedBlock::FcnCallPortGroup;
using vntest::RecordedCall;

// Fixture for tests that build the port groups without compiling a diagram. A test creates blocks
// with model(), scripts the recording target that target() returns, calls setUpPortGroupInfo() and
// reads the block's group members directly. Scripting has to come before setUpPortGroupInfo(),
// which reads the answers while it runs.
class ModelRefPortGroupsTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // Must run before model(): target() downcasts without a check and relies on
        // createCompTgt() having produced the test's own target type.
        mrtest::scriptCompTgts(ctx.engine);
        // Nothing here compiles the diagram, so its compiled counterpart is installed by hand;
        // catalog() reads the function catalogue through it.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    }
    void TearDown() override
    {
        // The builder owns the blocks and `made` only points at them, so the compiled state is
        // released here while the blocks and the engine context still exist.
        for (ModelRefBlock* m : made) {
            m->destroyCompiledInformation();
        }
    }

    // A model block with `dataInputs` ordinary inputs, `outputs` outputs and the event ports of
    // `events` (the parameter's text form), with its compile target.
    ModelRefBlock& model(int dataInputs, int outputs, const char16_t* events = u"")
    {
        // Ownership moves to the builder, and the reference stays usable for the test. The name is
        // M0 for the first block and M1 for a later one, which gives distinct names for two blocks
        // per test.
        ModelRefBlock& m =
            b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(
                        &b.blockContext()))),
                    made.empty() ? u"M0" : u"M1");
        // The event port text goes in before the input count, because getGrNumMdlEventInputPorts()
        // depends on it. Event ports follow the data inputs: with three data inputs and one event,
        // the event port is input 3.
        EXPECT_EQ(m.setMdlEventPortInfoText(events), nullptr);
        m.setGrNumInputPorts(dataInputs + m.getGrNumMdlEventInputPorts());
        m.setGrNumOutputPorts(outputs);
        EXPECT_EQ(m.createCompTgt(&b.diagram()), nullptr);
        made.push_back(&m);
        return m;
    }
    // Valid once model() has created the target; the cast has no run-time check.
    static mrtest::TestCompTgt& target(ModelRefBlock& m) { return *static_cast<mrtest::TestCompTgt*>(m.getCompTgt()); }
    // The block shows the kinds of event ports its list holds.
    static void showsEventPorts(ModelRefBlock& m)
    {
        m.setRefMdlSupportsEventPorts(true);
        for (int index : {prm::ShowModelInitializePort, prm::ShowModelResetPorts, prm::ShowModelTerminatePort}) {
            m.setGrBooleanParamValue(index, true);
        }
    }
    // Depends on the compiled diagram that SetUp() installs.
    vn::fcncall::CompVantricFunctionCatalog& catalog() { return b.diagram().getCompBD()->getCompFunctionCatalog(); }

    vntest::ScopedEngineContexts ctx;
    // Holds the feature at 1 for the whole life of the fixture, so the groups are built under the
    // same setting in each test.
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    std::vector<ModelRefBlock*> made;
};

// With nothing to group, the data ports of the block go into the data group: inputs 0 and 1,
// output 0.
TEST_F(ModelRefPortGroupsTest, NoEventPortsAndNoTargetGroupsGiveTheDefaultGrouping)
{
    ModelRefBlock& m = model(2, 1);
    // Stale counts on purpose: the zeros expected below can then come only from
    // setUpPortGroupInfo() resetting them.
    m.mNumEventPortGroups = 3;
    m.mNumFcnCallPortGroups = 4;
    m.setUpPortGroupInfo();
    EXPECT_TRUE(m.mFcnCallPortGroups.empty());
    EXPECT_EQ(m.mDataPortGroup.mDataInputPorts, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{0}));
    EXPECT_EQ(m.mNumFcnCallPortGroups, 0);
    EXPECT_EQ(m.mNumEventPortGroups, 0);
}

TEST_F(ModelRefPortGroupsTest, TheTargetsGroupsDataGroupTablesAndCountAreTaken)
{
    ModelRefBlock& m = model(2, 2);
    mrtest::TestCompTgt& t = target(m);
    Group g(0);
    g.mDataOutputPorts = {1};
    // A group without a compiled sample time must not stay null; the block is expected to fill in
    // the shared inherited instance.
    g.mCompiledTs = nullptr;
    t.fcnCallPortGroups = {g};
    t.dataPortGroup.mDataInputPorts = {1};
    t.dataPortGroup.mDataOutputPorts = {0};
    // An arbitrary marker that nothing else in the test produces, so finding it in the block shows
    // that the list was taken over from the target.
    t.dataPortGroup.mSrcPortGroups = {7};
    t.portGroupsRequireSameRate.mPortGroupsAccessingDSM["ds"] = {0};
    t.rec.answer("getPortGroupSetupValue", 1);

    m.setUpPortGroupInfo();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 1U);
    EXPECT_EQ(m.mFcnCallPortGroups[0].mDataOutputPorts, (std::vector<int>{1}));
    EXPECT_EQ(m.mFcnCallPortGroups[0].mCompiledTs, vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
    EXPECT_EQ(m.mDataPortGroup.mDataInputPorts, (std::vector<int>{1}));
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{0}));
    EXPECT_EQ(m.mDataPortGroup.mSrcPortGroups, (std::vector<int>{7}));
    EXPECT_EQ(m.mPortGroupsRequireSameRate.mPortGroupsAccessingDSM.at("ds"), (std::vector<int>{0}));
    EXPECT_EQ(m.mNumFcnCallPortGroups, 1);
    EXPECT_EQ(m.mNumEventPortGroups, 0);
    // The reverse table leads from an output port to the indices of its groups: group 0 lists
    // output 1, so the entry for 1 holds {0}.
    EXPECT_EQ(m.mOutputPortGroupIdx.at(1), (std::vector<int>{0}));
}

TEST_F(ModelRefPortGroupsTest, AnInitializePortTakesItsDataPortsOutOfTheDataGroup)
{
    ModelRefBlock& m = model(3, 2, u"I:initialize");
    showsEventPorts(m);
    mrtest::TestCompTgt& t = target(m);
    t.dataPortGroup.mDataInputPorts = {0, 1, 2};
    t.dataPortGroup.mDataOutputPorts = {0, 1};
    // Argument 0 is the port and argument 1 tells inputs (0) from outputs. The script puts input 1
    // and output 0 into the initialize group.
    t.rec.answerWith("getPortIsInInitFcnCallPortGroupFromTgt", [](const RecordedCall& call) {
        const int port = call.arg<int>(0);
        return call.arg<int>(1) == 0 ? port == 1 : port == 0;
    });
    // Answers 5 only for kind 7 with the name "Init", not the port's own text "initialize".
    // Another query would yield -1, so a task of 5 below proves the exact lookup.
    t.rec.answerWith("getEventTID", [](const RecordedCall& call) {
        return call.arg<int>(0) == 7 && call.arg<std::u16string>(1) == u"Init" ? 5 : -1;
    });

    m.setUpPortGroupInfo();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 1U);
    const Group& g = m.mFcnCallPortGroups[0];
    // Data inputs take 0 to 2, so the event port is input 3.
    EXPECT_EQ(g.mFcnCallInputPort, 3);
    EXPECT_EQ(g.mDataInputPorts, (std::vector<int>{1}));
    EXPECT_EQ(g.mDataOutputPorts, (std::vector<int>{0}));
    EXPECT_EQ(g.mPortGroupTid, 5);
    EXPECT_TRUE(g.mIsAsync);
    EXPECT_FALSE(g.mHasEnableMethod || g.mHasDisableMethod || g.mHasStartMethod || g.mHasInitializeMethod ||
                 g.mHasTerminateMethod || g.mHasSetupRuntimeResourcesMethod || g.mHasCleanupRuntimeResourcesMethod ||
                 g.mFlag13 || g.mFlag14);
    // A port belongs to one side or the other: inputs {0, 1, 2} lose 1 and outputs {0, 1} lose 0
    // to the initialize group.
    EXPECT_EQ(m.mDataPortGroup.mDataInputPorts, (std::vector<int>{0, 2}));
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{1}));
    EXPECT_EQ(m.mNumEventPortGroups, 1);
    // The reverse table for inputs agrees with the move: input 1 now leads to group 0.
    EXPECT_EQ(m.mInputPortGroupIdx.at(1), (std::vector<int>{0}));
}

// Follows the fallback in the task lookup. For "r1" there is no kind 9 entry, so the query gives
// -1 and kind 10 supplies 8; terminate is found under kind 8 with the name "Term".
TEST_F(ModelRefPortGroupsTest, AResetWithoutAKind9TaskTakesKind10AndTerminateItsOwn)
{
    ModelRefBlock& m = model(1, 1, u"R:r1,T:terminate");
    showsEventPorts(m);
    mrtest::TestCompTgt& t = target(m);
    t.dataPortGroup.mDataInputPorts = {0};
    t.dataPortGroup.mDataOutputPorts = {0};
    // Claims inputs for "r1" and no outputs, which is why output 0 is still in the data group at
    // the end.
    t.rec.answerWith("getPortIsInNamedResetFcnCallPortGroupFromTgt", [](const RecordedCall& call) {
        return call.arg<int>(1) == 0 && call.arg<std::u16string>(2) == u"r1";
    });
    t.rec.answerWith("getEventTID", [](const RecordedCall& call) {
        const std::map<std::pair<int, std::u16string>, int> tasks{{{10, u"r1"}, 8}, {{8, u"Term"}, 9}};
        const auto it = tasks.find({call.arg<int>(0), call.arg<std::u16string>(1)});
        return it == tasks.end() ? -1 : it->second;
    });

    m.setUpPortGroupInfo();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 2U);
    // With one data input, the event ports are inputs 1 and 2, and their groups stand in the order
    // of the event text.
    EXPECT_EQ(m.mFcnCallPortGroups[0].mFcnCallInputPort, 1);
    EXPECT_EQ(m.mFcnCallPortGroups[0].mPortGroupTid, 8);
    EXPECT_EQ(m.mFcnCallPortGroups[0].mDataInputPorts, (std::vector<int>{0}));
    EXPECT_EQ(m.mFcnCallPortGroups[1].mFcnCallInputPort, 2);
    EXPECT_EQ(m.mFcnCallPortGroups[1].mPortGroupTid, 9);
    // No port is scripted into the terminate group, so it exists with its event port alone.
    EXPECT_TRUE(m.mFcnCallPortGroups[1].mDataInputPorts.empty());
    EXPECT_TRUE(m.mDataPortGroup.mDataInputPorts.empty());
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{0}));
    EXPECT_EQ(m.mNumEventPortGroups, 2);
}

// A periodic event port gathers ports by comparing rates, not by asking the target for membership
// as the initialize and reset ports do.
TEST_F(ModelRefPortGroupsTest, APeriodicPortCollectsThePortsAtItsRateWithinTheTolerance)
{
    ModelRefBlock& m = model(3, 2, u"P:D1[0.2 0.1]");
    mrtest::TestCompTgt& t = target(m);
    t.dataPortGroup.mDataInputPorts = {0, 1, 2};
    t.dataPortGroup.mDataOutputPorts = {0, 1};
    // (period, offset) of each port of the referenced model: input 1's are the same rate reached
    // by sums; input 2 and output 0 differ by more than rounding.
    const double nearPeriod = 0.1 * 3 - 0.1;
    // In doubles, 0.3 - 0.2 falls just below 0.1, as 0.1 * 3 - 0.1 falls just above 0.2. Exact
    // comparison would leave input 1 out of the group.
    const double nearOffset = 0.3 - 0.2;
    // Guards the test itself: if the sum came out as exactly 0.2, input 1 would no longer exercise
    // the tolerance on the period.
    ASSERT_NE(nearPeriod, 0.2);
    // Keys are (port, 0 for input or 1 for output). Input 2 misses the offset by 1e-7 and output 0
    // has period 0.4 instead of 0.2, so both must stay in the data group.
    const std::map<std::pair<int, int>, std::pair<double, double>> rates{
        {{0, 0}, {0.2, 0.1}}, {{1, 0}, {nearPeriod, nearOffset}}, {{2, 0}, {0.2, 0.1000001}},
        {{0, 1}, {0.4, 0.1}}, {{1, 1}, {0.2, 0.1}}};
    // The map is captured by value, so the script keeps its own copy. A query for a port outside
    // the table throws from at() instead of passing unnoticed.
    t.rec.answerWith("getPortSampleTimePeriod",
                     [rates](const RecordedCall& c) { return rates.at({c.arg<int>(0), c.arg<int>(1)}).first; });
    t.rec.answerWith("getPortSampleTimeOffset",
                     [rates](const RecordedCall& c) { return rates.at({c.arg<int>(0), c.arg<int>(1)}).second; });

    m.setUpPortGroupInfo();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 1U);
    EXPECT_EQ(m.mFcnCallPortGroups[0].mDataInputPorts, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.mFcnCallPortGroups[0].mDataOutputPorts, (std::vector<int>{1}));
    // A periodic group gets no task from the event lookup: the index stays -1 and the target is
    // not even asked.
    EXPECT_EQ(m.mFcnCallPortGroups[0].mPortGroupTid, -1);
    EXPECT_EQ(t.rec.count("getEventTID"), 0U);
    EXPECT_EQ(m.mDataPortGroup.mDataInputPorts, (std::vector<int>{2}));
    EXPECT_EQ(m.mDataPortGroup.mDataOutputPorts, (std::vector<int>{0}));
}

// Names in the target's groups are relative to the referenced model. The block puts its own path
// in front, depending on what the catalogue holds for the name under that path.
TEST_F(ModelRefPortGroupsTest, ServedFunctionsAndCallersAreRescopedBelowTheBlock)
{
    ModelRefBlock& m = model(0, 0);
    const std::u16string path = m.getFullPath();
    // Two catalogue entries at the block's path that differ in visibility: "local" is set to 1,
    // while "global" keeps its default.
    vn::fcncall::CompVantricFunction* local = catalog().RegisterFunctionDefinition("local", &m);
    local->setScopePath(path);
    local->setFunctionVisibility(1);
    vn::fcncall::CompVantricFunction* global = catalog().RegisterFunctionDefinition("global", &m);
    global->setScopePath(path);

    // Its empty scope would become the block's path, were it not for the visibility of "local".
    Group served(-1);
    served.mIsServerFcnCall = true;
    served.mServerFcnName = {"local", u""};
    // A non-empty scope is appended to the block's path, giving path/sub. The two callers inside
    // cover a name the catalogue knows and one it doesn't.
    Group scoped(-1);
    scoped.mIsServerFcnCall = true;
    scoped.mServerFcnName = {"inner", u"sub"};
    scoped.mFcnCallersInside = {{"global", u""}, {"unknown", u""}};
    // mIsServerFcnCall is left untouched here, so the scope "sub" must come through unchanged even
    // though it is not empty.
    Group notServing(-1);
    notServing.mServerFcnName = {"x", u"sub"};
    target(m).fcnCallPortGroups = {served, scoped, notServing};

    m.setUpPortGroupInfo();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 3U);
    EXPECT_EQ(m.mFcnCallPortGroups[0].mServerFcnName.fScopePath, u"") << "visibility 1 keeps its empty scope";
    EXPECT_EQ(m.mFcnCallPortGroups[1].mServerFcnName.fScopePath, path + u"/sub");
    EXPECT_EQ(m.mFcnCallPortGroups[1].mFcnCallersInside[0].fScopePath, path);
    EXPECT_EQ(m.mFcnCallPortGroups[1].mFcnCallersInside[1].fScopePath, u"") << "not in the catalogue";
    EXPECT_EQ(m.mFcnCallPortGroups[2].mServerFcnName.fScopePath, u"sub") << "serves no function";
}

TEST_F(ModelRefPortGroupsTest, TheReferencedModelsFunctionsAndCallersStandUnderTheBlock)
{
    ModelRefBlock& m = model(0, 0);
    vn::fcncall::GraphFunctionCatalog parent;
    // Registering before an interface is cached must be harmless and add no entries.
    m.registerGraphFunctions(parent);
    EXPECT_TRUE(parent.getEntries().empty()) << "no cached interface";

    // The referenced model defines g once and f twice (global functions) and calls f and h.
    m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->providedFunctions.push_back({u"g", u"Gg()", u""});
    record->providedFunctions.push_back({u"f", u"Gf()", u""});
    record->providedFunctions.push_back({u"f", u"Gf()", u""});
    record->requiredFunctions.push_back({u"f"});
    record->requiredFunctions.push_back({u"h"});
    {
        // The feature is 0 just for the refresh; the inner scope restores it before the functions
        // are registered.
        const vnfeature::ScopedValue noCollection(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
        m.getGraphicalIntrfInfo()->refreshUncheckedInterface(
            std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record), false,
            mdlref::EvalForRefresh);
    }
    m.registerGraphFunctions(parent);
    // Entries are expected by name, not in the order g, f, f in which the record lists them. Both
    // definitions of f are kept, so duplicates are not merged here.
    EXPECT_EQ(parent.getEntries(), (std::vector<std::pair<std::string, VNBlock*>>{{"f", &m}, {"f", &m}, {"g", &m}}));
    ASSERT_EQ(parent.getCallerEntries().size(), 2U);
    EXPECT_EQ(parent.getCallerEntries()[0].name, "f");
    EXPECT_EQ(parent.getCallerEntries()[0].block, &m);
    EXPECT_EQ(parent.getCallerEntries()[0].text, "");
    // A caller is registered even when the model provides no function of that name, as with h.
    EXPECT_EQ(parent.getCallerEntries()[1].name, "h");
}

TEST_F(ModelRefPortGroupsTest, ExportFunctionQueriesReadTheInterfaceAndTheDiagram)
{
    ModelRefBlock& m = model(0, 0);
    // Without an interface the answer is false, not an error.
    EXPECT_FALSE(m.getGrIsExportFunctions());
    mrtest::takeUnchecked(m, {true, {}, {}});
    EXPECT_TRUE(m.getGrIsExportFunctions());
    EXPECT_TRUE(m.enableExpFcnMdlSchedulingChecks());
    // The scheduling checks also depend on a debug setting of the parent diagram; clearing it
    // turns them off although the interface still reports an export-function model.
    BDConfigSetInfo::getDebugComponent(b.diagram()).enableSchedulingChecksExportFunctionModel = false;
    EXPECT_FALSE(m.enableExpFcnMdlSchedulingChecks());
}

} // namespace
