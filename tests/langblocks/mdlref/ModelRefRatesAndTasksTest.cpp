// Rates and tasks of a referenced model as the model block expresses them in the parent: the parent
// rate of a referenced rate, parent task names and the parent task of a referenced task, which
// model-wide events the parent registers, the set-up of the referenced model's callable functions,
// named periodic rates of a block, and the copy of an explicitly partitioned model's rates, task
// hierarchy and connections.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/mdlref/VNModelrefExplicitPartitioningUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "messages/Vantric/General.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using vnexec::execspec::app::Application;
using vnexec::execspec::task::Task;
using vnexec::execspec::task::TaskRate;
using vnexec::execspec::sampletime::SampleTime;
using Utils = mdlref::VNModelrefExplicitPartitioningUtils;
using vntest::RecordedCall;
using lbtest::Message;
using lbtest::raised;

// The smallest 32-bit integer. It is written as a subtraction because 2147483648 does not fit a
// 32-bit int, so the plain negative literal would have a wider type. Tasks that registration and
// the hierarchy copy add to the parent are expected to carry this same value.
constexpr std::int32_t kAddValue = -2147483647 - 1;

// The identifier defaults to -1 for tests that look at period and offset; tests that look rates up
// by identifier must pass one, since it becomes the key of the rate map.
TaskRate periodic(double period, double offset = 0.0, std::int32_t id = -1)
{
    TaskRate rate;
    rate.kind = SampleTime::PERIODIC;
    rate.period = period;
    rate.offset = offset;
    rate.id = id;
    return rate;
}

// Period and offset keep the defaults of TaskRate, so a test using this helper should tell rates
// apart by kind and identifier.
TaskRate ofKind(std::uint8_t kind, std::int32_t id)
{
    TaskRate rate;
    rate.kind = kind;
    rate.id = id;
    return rate;
}

// Keeps the order of the tasks, so comparing the result with a list of names checks order, count
// and duplicates at once.
std::vector<std::u16string> names(const std::vector<Task*>& tasks)
{
    std::vector<std::u16string> result;
    for (const Task* task : tasks) {
        result.push_back(task->getName());
    }
    return result;
}

// The same for the tasks of the scheduling graph, which are a different type from the tasks of the
// execution plan. Tests compare both sides because one registration or copy has to reach both.
std::vector<std::u16string> names(const std::vector<vntp::core::Task*>& tasks)
{
    std::vector<std::u16string> result;
    for (const vntp::core::Task* task : tasks) {
        result.push_back(task->getName());
    }
    return result;
}

// Fixture with one model reference block, M, in a parent diagram. The compile target is not made
// in SetUp: a test gets one by calling target(), and the tests that leave it out check the
// behaviour without a target.
class ModelRefRatesAndTasksTest : public lbtest::LangBlocksTest {
protected:
    // The compile targets are scripted first, so that a target created later is the test double
    // that target() casts to. The compiled diagram is installed here because the function
    // catalogue is reached through it.
    void SetUp() override
    {
        mrtest::scriptCompTgts(ctx.engine);
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        m = &b.adopt(std::unique_ptr<ModelRefBlock>(
                         static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                     u"M");
        m->setGrNumInputPorts(1);
        m->setGrNumOutputPorts(1);
    }
    // Runs before the fixture's members are destroyed, so the block gives up its compiled
    // information while the engine contexts and feature values still exist.
    void TearDown() override { m->destroyCompiledInformation(); }

    // The parent partitions its tasks explicitly; the block's entry point is the text (empty: none).
    void partitioned(const char16_t* entryPoint)
    {
        // The setting is turned on whatever the text is: partitioned(u"") clears the entry point
        // but leaves explicit partitioning on. A test that wants it off has to reset it after this
        // call.
        BDConfigSetInfo::getSolverComponent(b.diagram()).enableExplicitPartitioning = true;
        m->setGrParamValue(mdlref::PRM_ENTRY_POINT, entryPoint);
    }
    // Creates the target on first use and returns the same one afterwards; a null result of
    // createCompTgt means that it raised no diagnostic. The cast relies on the scripting done in
    // SetUp.
    mrtest::TestCompTgt& target()
    {
        if (m->getCompTgt() == nullptr) {
            EXPECT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        }
        return *static_cast<mrtest::TestCompTgt*>(m->getCompTgt());
    }
    Application& parent() { return b.diagram().getExecutionPlan(); }
    Task* parentRoot() { return parent().getRootTask(); }
    // A parent task the engine made: implicit with a periodic rate, or explicit and named.
    Task* implicitParentTask(double period)
    {
        Task* task = parent().addImplicitTask(parentRoot());
        parent().createPeriodicRate(task, period, 0.0);
        return task;
    }
    Task* namedParentTask(const char16_t* name, double period)
    {
        // The root serves both as the parent and as the context of the add, which is what the
        // tests later expect from getAddContext.
        Task* task = parent().addTask(parentRoot(), kAddValue, parentRoot(), name);
        parent().createPeriodicRate(task, period, 0.0);
        return task;
    }

    // Members are initialised in the order of declaration, so the engine contexts exist before the
    // two features are set to 1, and all three are in place when SetUp makes the block.
    // Destruction runs the other way round.
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue partitioning{*VNFEAT_UserSpecifiedPartitioning, 1};
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    ModelRefBlock* m = nullptr;
};

// ---- task names -----------------------------------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, TaskNamesTakeTheEntryPointAndAnUnderscoreInFront)
{
    partitioned(u"E");
    EXPECT_EQ(m->mapRefTaskToTopTaskName(u"N"), u"E_N");
    // The prefix depends on the entry point alone: an empty task name still yields "E_", while an
    // empty entry point adds no underscore.
    EXPECT_EQ(m->mapRefTaskToTopTaskName(u""), u"E_");
    partitioned(u"");
    EXPECT_EQ(m->mapRefTaskToTopTaskName(u"N"), u"N");
}

// ---- the parent rate of a referenced rate ---------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, AModelWideEventRateKeepsItsEvent)
{
    TaskRate event = ofKind(SampleTime::MODEL_WIDE_EVENT, 3);
    event.eventType = 9;
    event.eventName = u"r";
    const auto rate = m->createRateCorrespondingToRateInRefMdl(event);
    // The result is handed out as a general sample time; the cast proves that the event subclass
    // was made, which alone gives access to event type and name.
    const auto* mwe = dynamic_cast<const vnexec::execspec::sampletime::ModelWideEventSampleTime*>(rate.get());
    ASSERT_NE(mwe, nullptr);
    EXPECT_EQ(mwe->getEventType(), 9);
    EXPECT_EQ(mwe->getEventName(), u"r");
}

TEST_F(ModelRefRatesAndTasksTest, APeriodicRateIsBoundToTheParentTaskOnlyUnderExplicitPartitioning)
{
    // The offset of 0.02 is there so that the test notices if only the period is carried over.
    const Task named(u"T", true, {periodic(0.1, 0.02)});
    const Task implicit(u"", false, {periodic(0.01)});
    struct Case {
        bool explicitPartitioning;
        const char16_t* entryPoint;
        const Task* task;
        const char16_t* boundTo;
    };
    // The implicit task has no name of its own, so its scheduling name comes from its period: 0.01
    // s gives "Default_10ms", and entry point E makes it "E_Default_10ms". Without an entry point
    // the implicit task's rate stays unbound, whereas the named task's rate is bound to plain "T".
    // With partitioning off even the named task is ignored.
    const Case cases[] = {
        {true, u"", &named, u"T"},
        {true, u"E", &named, u"E_T"},
        {true, u"E", &implicit, u"E_Default_10ms"},
        {true, u"", &implicit, u""},
        {false, u"", &named, u""},
    };
    for (const Case& c : cases) {
        partitioned(c.entryPoint);
        // Has to follow partitioned(), which has just turned the setting on; in the other order
        // the last case would run with partitioning enabled.
        BDConfigSetInfo::getSolverComponent(b.diagram()).enableExplicitPartitioning = c.explicitPartitioning;
        // The method receives nothing but the rate, yet the expected names come from the task that
        // holds it. The reference passes the task's own rate and not a copy.
        const TaskRate& refRate = c.task->getRates().front();
        const auto rate = m->createRateCorrespondingToRateInRefMdl(refRate);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->getKind(), SampleTime::PERIODIC);
        EXPECT_EQ(rate->getPeriod(), refRate.period);
        EXPECT_EQ(rate->getOffset(), refRate.offset);
        EXPECT_EQ(rate->getTaskName(), c.boundTo) << c.explicitPartitioning << " " << c.task->getName().size();
    }
}

TEST_F(ModelRefRatesAndTasksTest, OtherRatesArePlainRatesOfTheirPeriodAndOffset)
{
    // Partitioning and an entry point are both set, the conditions under which a periodic rate
    // would be bound, so the empty task name below is due to the kind of the rate.
    partitioned(u"E");
    TaskRate continuous = ofKind(SampleTime::CONTINUOUS, 0);
    const auto rate = m->createRateCorrespondingToRateInRefMdl(continuous);
    EXPECT_EQ(rate->getKind(), SampleTime::CONTINUOUS);
    EXPECT_EQ(rate->getTaskName(), u"");
}

// ---- the parent task of a referenced task ---------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, AnImplicitTaskIsFoundByItsBaseRateAmongImplicitParentTasks)
{
    namedParentTask(u"A", 0.1); // explicit: passed over although its rate matches
    // Added before the matching task, so that taking the first implicit parent task would give the
    // wrong answer.
    implicitParentTask(0.2);
    Task* match = implicitParentTask(0.1);
    // Both rates have an implicit parent task. The base rate 0.1 decides, although the task for
    // 0.2 comes earlier in the parent.
    const Task ref(u"", false, {periodic(0.1), periodic(0.2)});
    EXPECT_EQ(m->mapRefTaskToTopTask(ref), match);

    // Only the base rate (the first) counts.
    const Task slower(u"", false, {periodic(0.3), periodic(0.1)});
    // The base rate 0.3 has no implicit parent task, and the parent has no task of the matching
    // scheduling name either, so the fallback by name also ends in null. The second rate, 0.1,
    // would have matched.
    EXPECT_EQ(m->mapRefTaskToTopTask(slower), nullptr);
}

TEST_F(ModelRefRatesAndTasksTest, WithoutARateMatchOrWithAnEntryPointTheTaskIsFoundByName)
{
    implicitParentTask(0.1);
    // The named tasks run at 0.5, a rate none of the referenced tasks below has, so a hit on one
    // of them can come only from its name.
    Task* byName = namedParentTask(u"Default_100ms", 0.5);
    Task* entryPointTask = namedParentTask(u"E_Default_100ms", 0.5);
    Task* namedT = namedParentTask(u"T", 0.5);
    Task* entryT = namedParentTask(u"E_T", 0.5);

    // The parent's implicit task runs at 0.1 with offset 0, so the offset 0.05 prevents a rate
    // match. The name is built from the period without the offset: 0.1 s gives "Default_100ms".
    const Task unmatched(u"", false, {periodic(0.1, 0.05)});
    // No implicit parent task runs [0.1, 0.05]; the name is the scheduling name.
    EXPECT_EQ(m->mapRefTaskToTopTask(unmatched), byName);
    const Task named(u"T", true, {periodic(0.1)});
    // A task with an explicit name is looked up by that name, even though an implicit parent task
    // with the same rate 0.1 exists.
    EXPECT_EQ(m->mapRefTaskToTopTask(named), namedT);

    partitioned(u"E");
    const Task implicit(u"", false, {periodic(0.1)});
    EXPECT_EQ(m->mapRefTaskToTopTask(implicit), entryPointTask) << "the implicit parent task of 0.1 is not asked";
    EXPECT_EQ(m->mapRefTaskToTopTask(named), entryT);
    // Looked up as "E_X", which the parent does not have. The result is null and no task is made,
    // so callers have to handle a missing parent task.
    const Task unknown(u"X", true, {periodic(0.1)});
    EXPECT_EQ(m->mapRefTaskToTopTask(unknown), nullptr);
}

// ---- model-wide events ----------------------------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, TheShownEventPortsCarryTheirEventsInsteadOfAParentRate)
{
    m->setRefMdlSupportsEventPorts(true);
    struct Case {
        bool showInitialize;
        bool showReset;
        std::vector<int> refused;
    };
    // The two parameters act independently: one accounts for types 7 and 8, the other for 9 and
    // 10, and with both on the refused types are the union of the two sets.
    const Case cases[] = {
        {false, false, {}},
        {true, false, {7, 8}},
        {false, true, {9, 10}},
        {true, true, {7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        m->setGrBooleanParamValue(prm::ShowModelInitializePort, c.showInitialize);
        m->setGrBooleanParamValue(prm::ShowModelResetPorts, c.showReset);
        std::vector<int> refused;
        // The range reaches beyond 7 to 10 on both sides, so a type refused by mistake shows up in
        // the list as well as one that is missing. A false result means the parent gets no rate
        // for that event.
        for (int type = 0; type <= 14; ++type) {
            if (!m->registerModelWideEventRateFromRefMdl(type)) {
                refused.push_back(type);
            }
        }
        EXPECT_EQ(refused, c.refused) << c.showInitialize << c.showReset;
    }
}

// ---- forwarding to the compile target -------------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, RateLookupAndImplicitDependenciesAreTheTargetsAnswers)
{
    // No target exists yet at this point: the lookup falls back to the pair 0, 0 and the
    // dependency update reports no diagnostic.
    EXPECT_EQ(m->compTgtGetCompRateInRefMdl(SampleTime::create(0.1, 0.0)), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    EXPECT_EQ(m->updateImplicitTaskDependencies(), nullptr);

    // This call to target() creates the target, so from here on the block has something to forward
    // to.
    target().rec.failWith("updateImplicitTaskDependencies", Vantric::General::InternalError("dependencies"));
    // The diagnostic is returned, not thrown, and it is the caller who discards it once it has
    // been read.
    vnsvDiagnosticImpl* d = m->updateImplicitTaskDependencies();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.front().identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(target().rec.count("updateImplicitTaskDependencies"), 1U);
}

// ---- callable functions of the referenced model ---------------------------------------------------

class ModelRefFunctionSetupTest : public ModelRefRatesAndTasksTest {
protected:
    // Reached through the compiled diagram, so it must not be called after a test has set that to
    // null.
    vn::fcncall::CompVantricFunctionCatalog& catalog() { return b.diagram().getCompBD()->getCompFunctionCatalog(); }
    void fillCatalog()
    {
        // The function of the other block is registered between the two of M, so the set-up has to
        // skip it and carry on: stopping at the first foreign function would miss f2. Only f1 gets
        // a scope, to show how an absent one is passed on.
        other = &b.block(MODELREFERENCE_BLOCK, u"Other", 0, 0);
        f1 = catalog().RegisterFunctionDefinition("f1", m);
        f1->setScopeName("s");
        g = catalog().RegisterFunctionDefinition("g", other);
        f2 = catalog().RegisterFunctionDefinition("f2", m);
    }
    VNBlock* other = nullptr;
    vn::fcncall::CompVantricFunction* f1 = nullptr;
    vn::fcncall::CompVantricFunction* f2 = nullptr;
    vn::fcncall::CompVantricFunction* g = nullptr;
};

TEST_F(ModelRefFunctionSetupTest, TheEngineNamesOnlyTheFunctionsOfThisBlock)
{
    fillCatalog();
    mrtest::TestCompTgt& t = target();
    ctx.engine.rec.answer("getNamesModelBlockFunctions", true);
    // Argument 3 is the function's current name. For anything but f1 the answer is empty, which
    // must leave the name as it is.
    ctx.engine.rec.answerWith("getModelBlockFunctionName", [](const RecordedCall& call) {
        return call.arg<std::string>(3) == "f1" ? std::string("M_f1") : std::string();
    });
    m->SetupVantricFunctionCompTgtInfo();

    EXPECT_EQ(t.rec.count("setupVantricFunctionInfo"), 1U);
    EXPECT_EQ(f1->getName(), "M_f1");
    EXPECT_EQ(f2->getName(), "f2") << "an empty answer keeps the name";
    EXPECT_EQ(g->getName(), "g");
    std::vector<std::string> asked;
    for (const RecordedCall& call : ctx.engine.rec.calls()) {
        if (call.op == "getModelBlockFunctionName") {
            EXPECT_EQ(call.arg<const VNBlock*>(0), m);
            EXPECT_EQ(call.arg<const VNRootBD*>(1), &b.diagram());
            asked.push_back(call.arg<std::string>(2) + "/" + call.arg<std::string>(3));
        }
    }
    // Scope and name are joined by a slash: "s/f1" for the scoped function and "/f2" for the one
    // without a scope. The list also shows the order of registration and that g was not asked
    // about.
    EXPECT_EQ(asked, (std::vector<std::string>{"s/f1", "/f2"}));
}

TEST_F(ModelRefFunctionSetupTest, TheTargetAlwaysSetsUpTheNamesOnlyInTheEnginesState)
{
    fillCatalog();
    mrtest::TestCompTgt& t = target();
    m->SetupVantricFunctionCompTgtInfo(); // the engine does not name functions now
    EXPECT_EQ(t.rec.count("setupVantricFunctionInfo"), 1U);
    EXPECT_EQ(ctx.engine.rec.count("getNamesModelBlockFunctions"), 1U);
    EXPECT_EQ(ctx.engine.rec.count("getModelBlockFunctionName"), 0U);

    // Without the compiled diagram the engine is not asked at all.
    ctx.engine.rec.answer("getNamesModelBlockFunctions", true);
    // Clears the engine's recorded calls but not the target's, which is why the target's count
    // below goes on to 2 while the engine's starts again from 0.
    ctx.engine.rec.clearCalls();
    b.diagram().setCompBD(nullptr);
    m->SetupVantricFunctionCompTgtInfo();
    EXPECT_EQ(t.rec.count("setupVantricFunctionInfo"), 2U);
    EXPECT_EQ(ctx.engine.rec.count("getNamesModelBlockFunctions"), 0U);
}

TEST_F(ModelRefFunctionSetupTest, TheTargetsDiagnosticIsThrownBeforeAnyNameChanges)
{
    fillCatalog();
    ctx.engine.rec.answer("getNamesModelBlockFunctions", true);
    ctx.engine.rec.answer("getModelBlockFunctionName", std::string("renamed"));
    // The engine is ready to rename every function, so names that stay unchanged below show that
    // the target's failure ends the set-up before the engine is asked for one.
    target().rec.failWith("setupVantricFunctionInfo", Vantric::General::InternalError("functions"));
    EXPECT_EQ(raised([&] { m->SetupVantricFunctionCompTgtInfo(); }),
              (Message{"Vantric:General:InternalError", {"functions"}}));
    EXPECT_EQ(f1->getName(), "f1");
    EXPECT_EQ(ctx.engine.rec.count("getModelBlockFunctionName"), 0U);
}

// The test must not call target(), since that would create the target whose absence it checks.
TEST_F(ModelRefFunctionSetupTest, WithoutATargetNothingHappens)
{
    fillCatalog();
    ctx.engine.rec.answer("getNamesModelBlockFunctions", true);
    ctx.engine.rec.answer("getModelBlockFunctionName", std::string("renamed"));
    m->SetupVantricFunctionCompTgtInfo();
    EXPECT_EQ(f1->getName(), "f1");
    EXPECT_EQ(ctx.engine.rec.count("getNamesModelBlockFunctions"), 0U);
}

// ---- named periodic rates of a block --------------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, ARateOfTheSameTaskTwiceAddsTheTaskOnceAndMakesTwoRates)
{
    const auto first = RegisterDiscreteSampleTimeWithTaskName(m, 0.1, 0.0, u"T1");
    const auto second = RegisterDiscreteSampleTimeWithTaskName(m, 0.1, 0.0, u"T1");

    const std::vector<Task*> tasks = parent().getChildTasks(parentRoot());
    ASSERT_EQ(names(tasks), (std::vector<std::u16string>{u"T1"}));
    const Task& task = *tasks.front();
    EXPECT_TRUE(task.hasExplicitName());
    EXPECT_EQ(task.getAddValue(), kAddValue);
    EXPECT_EQ(task.getAddContext(), parentRoot());
    // Tasks are shared by name but rates are not merged: two registrations with equal period and
    // offset leave two rates on the one task.
    ASSERT_EQ(task.getRates().size(), 2U);
    EXPECT_EQ(parent().getNumCreatedRates(), 2);
    for (const auto& rate : {first, second}) {
        EXPECT_EQ(rate->getKind(), SampleTime::PERIODIC);
        EXPECT_EQ(rate->getPeriod(), 0.1);
        EXPECT_EQ(rate->getTaskName(), u"T1");
    }
    // The second registration has to find the task in the scheduling graph as well as in the
    // execution plan, so T1 appears once in both.
    vntp::core::Graph& graph = b.diagram().taskConnectivityGraph();
    ASSERT_EQ(names(graph.getRootTask().getChildren()), (std::vector<std::u16string>{u"T1"}));
    EXPECT_EQ(graph.getTask(u"T1")->getAddArguments(), (std::pair<int, int>{0, 1}));
}

TEST_F(ModelRefRatesAndTasksTest, TheSchedulingTaskGoesUnderTheBlocksEntryPoint)
{
    partitioned(u"EP");
    vntp::core::Graph& graph = b.diagram().taskConnectivityGraph();
    // The scheduling task of the entry point has to exist before the registration, which looks it
    // up and does not create it.
    vntp::core::Task* entry = graph.getRootTask().addTask(u"EP", 0, 1);
    // A task the execution plan has already is not added again; the graph still gets it.
    Task* existing = parent().addTask(parentRoot(), kAddValue, parentRoot(), u"T2");

    const auto rate = RegisterDiscreteSampleTimeWithTaskName(m, 0.5, 0.1, u"T2");
    // The plan still holds the single T2 made above, now with the new rate, so the task is found
    // by name. The entry point is not put in front of the name here.
    EXPECT_EQ(parent().getChildTasks(parentRoot()), (std::vector<Task*>{existing}));
    ASSERT_EQ(existing->getRates().size(), 1U);
    EXPECT_EQ(existing->getRates().front().offset, 0.1);
    EXPECT_EQ(names(entry->getChildren()), (std::vector<std::u16string>{u"T2"}));
    EXPECT_EQ(rate->getOffset(), 0.1);
}

TEST_F(ModelRefRatesAndTasksTest, APeriodThatIsNotPositiveAndFiniteThrowsAndAddsNothing)
{
    // NaN needs its own case because comparisons such as period <= 0 are false for it; a test for
    // non-positive values alone would let it through.
    for (double period : {0.0, -0.1, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(raised([&] { RegisterDiscreteSampleTimeWithTaskName(m, period, 0.0, u"T"); }),
                  (Message{"Vantric:SampleTime:InvTsParamSetting_ExplicitSubsystemTaskingNonPeriodic", {"model/M"}}))
            << period;
    }
    // Checked once after the loop, so it covers the four periods together: no task, rate or
    // scheduling task may be left over from a rejected one.
    EXPECT_TRUE(parent().getChildTasks(parentRoot()).empty());
    EXPECT_EQ(parent().getNumCreatedRates(), 0);
    EXPECT_TRUE(b.diagram().taskConnectivityGraph().getRootTask().getChildren().empty());
}

TEST_F(ModelRefRatesAndTasksTest, AnEntryPointThatNamesNoSchedulingTaskThrowsAndAddsNothing)
{
    partitioned(u"Missing");
    EXPECT_EQ(raised([&] { RegisterDiscreteSampleTimeWithTaskName(m, 0.1, 0.0, u"T"); }),
              (Message{"Vantric:SampleTime:EntryPointTaskNotFound", {"model/M", "Missing"}}));
    // A missing entry point must not leave a half-finished registration, with a task or rate in
    // the execution plan and no counterpart in the scheduling graph.
    EXPECT_TRUE(parent().getChildTasks(parentRoot()).empty());
    EXPECT_EQ(parent().getNumCreatedRates(), 0);
}

TEST_F(ModelRefRatesAndTasksTest, ASubsystemsTaskGoesUnderItsEntryPointAnyOtherBlocksUnderTheRoot)
{
    vntp::core::Graph& graph = b.diagram().taskConnectivityGraph();
    vntp::core::Task* entry = graph.getRootTask().addTask(u"SE", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    ss.block->setGrParamValue(SubsystemBlock::PRM_SYSTEM_ENTRY_POINT, u"SE");
    // Makes sure the parameter has reached the subsystem's own accessor; otherwise a wrong place
    // in the graph could be blamed on the registration.
    ASSERT_EQ(dynamic_cast<SubsystemBlock*>(ss.block)->GetSubsystemEntryPointParameter(), "SE");
    RegisterDiscreteSampleTimeWithTaskName(ss.block, 0.2, 0.0, u"TS");
    auto& other = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    RegisterDiscreteSampleTimeWithTaskName(&other, 0.3, 0.0, u"TC");

    EXPECT_EQ(names(entry->getChildren()), (std::vector<std::u16string>{u"TS"}));
    // SE comes first because the test added it before any registration. TC stands beside it, as a
    // constant block has no entry point to go under.
    EXPECT_EQ(names(graph.getRootTask().getChildren()), (std::vector<std::u16string>{u"SE", u"TC"}));
    // The entry point shapes the scheduling graph alone. In the execution plan both tasks are
    // direct children of the root.
    EXPECT_EQ(names(parent().getChildTasks(parentRoot())), (std::vector<std::u16string>{u"TS", u"TC"}));
}

// ---- explicit partitioning: rates -----------------------------------------------------------------

TEST_F(ModelRefRatesAndTasksTest, RatesInTheParentByIdentifierTheFirstOfAnIdentifierWins)
{
    Application child;
    Task* implicit = child.addImplicitTask(child.getRootTask());
    // This rate and the next share identifier 5 and differ in offset, which shows which of them
    // the map keeps.
    implicit->addRate(periodic(0.1, 0.0, 5));
    implicit->addRate(periodic(0.1, 0.05, 5));
    Task* named = child.addTask(child.getRootTask(), kAddValue, child.getRootTask(), u"T");
    named->addRate(ofKind(SampleTime::CONTINUOUS, 1));
    named->addRate(ofKind(SampleTime::FIXED_IN_MINOR_STEP, 2));
    named->addRate(ofKind(SampleTime::CONSTANT, 3));
    named->addRate(periodic(0.2, 0.0, 4));
    // The parent tasks have to be there beforehand, under the prefix, an underscore and the
    // scheduling name: the implicit task of 0.1 s maps to "P_Default_100ms", the named one to
    // "P_T".
    Task* pImplicit = parent().addTask(parentRoot(), kAddValue, parentRoot(), u"P_Default_100ms");
    Task* pNamed = parent().addTask(parentRoot(), kAddValue, parentRoot(), u"P_T");

    const Utils::RateMap rates = Utils::createRatesInParent(child, parent(), u"P");
    // Six rates give five entries because identifier 5 occurs twice.
    ASSERT_EQ(rates.size(), 5U);
    EXPECT_EQ(rates.at(5)->getOffset(), 0.0) << "the first rate of identifier 5";
    EXPECT_EQ(rates.at(5)->getTaskName(), u"P_Default_100ms");
    EXPECT_EQ(pImplicit->getRates().size(), 2U) << "both rates are made";
    EXPECT_EQ(rates.at(1)->getKind(), SampleTime::CONTINUOUS);
    EXPECT_EQ(rates.at(2)->getKind(), SampleTime::FIXED_IN_MINOR_STEP);
    EXPECT_EQ(rates.at(3), nullptr) << "a constant rate gets an empty handle";
    EXPECT_EQ(rates.at(4)->getPeriod(), 0.2);
    // Of the four rates of T, only the periodic one lands on its parent task. The continuous and
    // the minor-step rate go to the parent's root, and the constant one is created nowhere.
    ASSERT_EQ(pNamed->getRates().size(), 1U);
    EXPECT_EQ(pNamed->getRates().front().period, 0.2);
    ASSERT_EQ(parentRoot()->getRates().size(), 2U);
    EXPECT_EQ(parentRoot()->getRates()[0].kind, SampleTime::CONTINUOUS);
    EXPECT_EQ(parentRoot()->getRates()[1].kind, SampleTime::FIXED_IN_MINOR_STEP);
}

TEST_F(ModelRefRatesAndTasksTest, APeriodicRateWithoutItsParentTaskStaysEmpty)
{
    Application child;
    Task* named = child.addTask(child.getRootTask(), kAddValue, child.getRootTask(), u"T");
    named->addRate(periodic(0.2, 0.0, 4));
    const Utils::RateMap rates = Utils::createRatesInParent(child, parent(), u"P"); // no parent task "P_T"
    ASSERT_EQ(rates.size(), 1U);
    // The identifier stays in the map with an empty handle, so at() does not throw; whoever uses
    // the map must test the handle before following it.
    EXPECT_EQ(rates.at(4), nullptr);
    EXPECT_EQ(parent().getNumCreatedRates(), 0);
}

// ---- explicit partitioning: task hierarchy --------------------------------------------------------

class TaskHierarchyTest : public ModelRefRatesAndTasksTest {
protected:
    // The child: a named task A, a group G of an implicit task (10 ms) and a named task U2; U1
    // depends on A, and A is connected to U2.
    void buildChild()
    {
        Task* root = child.getRootTask();
        a = child.addTask(root, kAddValue, root, u"A");
        Task* group = child.addTaskGroup(root, u"G");
        // Has no name, so its copy is called after its period: 0.01 s gives "P_Default_10ms" under
        // the prefix P.
        u1 = child.addImplicitTask(root);
        u1->addRate(periodic(0.01));
        child.addTaskToGroup(u1, group);
        u2 = child.addTask(root, kAddValue, root, u"U2");
        child.addTaskToGroup(u2, group);
        // The two calls take their tasks in opposite order: a dependency names the dependent task
        // first and then the one it waits for, a connection names the upstream task first.
        child.getTaskGraph().addDependency(u1, a);
        child.getTaskGraph().addConnection(a, u2);
    }
    Application child;
    Task* a = nullptr;
    Task* u1 = nullptr;
    Task* u2 = nullptr;
    // Bound while the fixture is constructed, before SetUp runs. This works because the members of
    // the base class, the diagram's owner among them, are initialised earlier.
    vntp::core::Graph& scheduling = b.diagram().taskConnectivityGraph();
};

TEST_F(TaskHierarchyTest, TasksGroupsAndTheirConnectionsAreCopied)
{
    buildChild();
    vntp::core::Task& top = scheduling.getRootTask();
    // One call fills two structures: the scheduling tasks below the given top task, and the tasks
    // and groups of the parent's execution plan. The block passed last is recorded as the source
    // of the scheduling tasks, the group included.
    Utils::copyTaskHierarchyToParent(child, top, parent(), u"P", m);

    ASSERT_EQ(names(top.getChildren()), (std::vector<std::u16string>{u"P_A", u"P_G"}));
    vntp::core::Task* sA = top.getChildren()[0];
    vntp::core::Task* sG = top.getChildren()[1];
    ASSERT_EQ(names(sG->getChildren()), (std::vector<std::u16string>{u"P_Default_10ms", u"P_U2"}));
    for (const vntp::core::Task* s : {sA, sG, sG->getChildren()[0], sG->getChildren()[1]}) {
        EXPECT_EQ(s->getSourceBlocks(), (std::vector<const VNBlock*>{m})) << s->getName().size();
        EXPECT_EQ(s->getAddArguments(), (std::pair<int, int>{0, 1}));
    }

    const std::vector<Task*> entries = parent().getTopLevelEntries(parentRoot());
    ASSERT_EQ(names(entries), (std::vector<std::u16string>{u"P_A", u"P_G"}));
    EXPECT_TRUE(entries[1]->isGroup());
    EXPECT_EQ(names(entries[1]->getSubTasks()), (std::vector<std::u16string>{u"P_Default_10ms", u"P_U2"}));
    // Unlike the top-level entries, this list is flat: it contains the members of the group but
    // not the group itself. The edge checks below index into it, with 0 for P_A, 1 for
    // P_Default_10ms and 2 for P_U2.
    const std::vector<Task*> tasks = parent().getChildTasks(parentRoot());
    ASSERT_EQ(names(tasks), (std::vector<std::u16string>{u"P_A", u"P_Default_10ms", u"P_U2"}));
    for (const Task* t : tasks) {
        EXPECT_EQ(t->getAddValue(), kAddValue);
        EXPECT_EQ(t->getAddContext(), parentRoot());
    }

    // P_Default_10ms depends on P_A as U1 on A; P_A is connected to P_U2 as A to U2.
    const auto& edges = parent().getTaskGraph();
    EXPECT_EQ(edges.getDependentTasks(tasks[0]), (std::vector<Task*>{tasks[1]}));
    EXPECT_EQ(edges.getNonDependentDownstreamTasks(tasks[0]), (std::vector<Task*>{tasks[2]}));
    EXPECT_EQ(edges.getEdges().size(), 2U);
    using Connection = std::pair<vntp::core::Task*, vntp::core::Task*>;
    // The scheduling graph does not tell the two kinds of edge apart. The dependency of U1 on A
    // appears as a connection from upstream to downstream, just like the one from A to U2.
    EXPECT_EQ(scheduling.getConnections(),
              (std::vector<Connection>{{sA, sG->getChildren()[0]}, {sA, sG->getChildren()[1]}}));
}

TEST_F(TaskHierarchyTest, ATaskReachedOutsideTheHierarchyLeavesTheParentUnchanged)
{
    buildChild();
    // A task below A (not a child of the root) that A is connected to: the copy cannot map it.
    Task* nested = child.addTask(a, kAddValue, a, u"Nested");
    child.getTaskGraph().addConnection(a, nested);
    // Gives the parent some content of its own, so the test can tell an untouched parent from an
    // emptied one.
    Task* before = parent().addTask(parentRoot(), kAddValue, parentRoot(), u"Existing");

    EXPECT_EQ(raised([&] { Utils::copyTaskHierarchyToParent(child, scheduling.getRootTask(), parent(), u"P", m); }),
              (Message{"Vantric:modelReference:TaskHierarchyTaskNotCopied", {"model/M", "Nested"}}));
    // The failure must leave no partial copy. Tasks and edges are checked in the execution plan
    // and in the scheduling graph, because the copy writes to both.
    EXPECT_EQ(parent().getTopLevelEntries(parentRoot()), (std::vector<Task*>{before}));
    EXPECT_TRUE(parent().getTaskGraph().getEdges().empty());
    EXPECT_TRUE(scheduling.getRootTask().getChildren().empty());
    EXPECT_TRUE(scheduling.getConnections().empty());
}

// ---- explicit partitioning: connections -----------------------------------------------------------

TEST_F(TaskHierarchyTest, TheChildGraphsFlagIsCopiedAlone)
{
    buildChild();
    namedParentTask(u"A", 0.1);
    namedParentTask(u"U2", 0.1);
    child.getTaskGraph().setFlag(true);
    // A and U2 both have parent tasks, so this dependency could be copied. That it is missing
    // afterwards is therefore the effect of the flag and not of a failed lookup.
    child.getTaskGraph().addDependency(u2, a);
    Utils::copyConnectionsToParent(child, parent(), m);
    EXPECT_TRUE(parent().getTaskGraph().getFlag());
    EXPECT_TRUE(parent().getTaskGraph().getEdges().empty());
}

TEST_F(TaskHierarchyTest, DependenciesBetweenTasksFoundInTheParentAreCopied)
{
    Task* root = child.getRootTask();
    Task* ca = child.addTask(root, kAddValue, root, u"A");
    Task* cb = child.addTask(root, kAddValue, root, u"B");
    Task* cc = child.addTask(root, kAddValue, root, u"C");
    Task* cd = child.addTask(root, kAddValue, root, u"D");
    child.getTaskGraph().addDependency(cb, ca); // B depends on A
    child.getTaskGraph().addDependency(cc, ca); // C depends on A; no parent task C
    child.getTaskGraph().addDependency(cb, cd); // no parent task D
    // Of the four edges added here just one qualifies: B on A. Two lack a parent task at one end,
    // C as the dependent and D as the one waited for, and this last edge is a plain connection.
    child.getTaskGraph().addConnection(ca, cb); // not a dependency
    Task* pa = namedParentTask(u"A", 0.1);
    Task* pb = namedParentTask(u"B", 0.1);

    // The block has no entry point here, so the child's tasks are looked up in the parent under
    // their own names. Edges with an end that is not found are skipped without an error.
    Utils::copyConnectionsToParent(child, parent(), m);
    const auto& graph = parent().getTaskGraph();
    EXPECT_FALSE(graph.getFlag());
    ASSERT_EQ(graph.getEdges().size(), 1U);
    // The direction survives the copy: asked for the tasks depending on A, the parent's graph
    // answers B.
    EXPECT_EQ(graph.getDependentTasks(pa), (std::vector<Task*>{pb}));
}

} // namespace
