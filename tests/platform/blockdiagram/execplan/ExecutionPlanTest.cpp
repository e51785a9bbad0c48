// The execution-plan and task-partitioning stand-ins: which tasks an application lists
// where, how its task graph reads the direction of dependencies, and the partitioning graph's tasks.

#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vnexec::execspec::app::Application;
using vnexec::execspec::task::Task;

// A task can be listed in three places: as a child task, as a top-level entry and as a sub-task of
// a group. Putting `implicit` into `group` leaves it a child of the root, but among the top-level
// entries the group stands in its place.
TEST(ExecutionPlanTest, GroupMembersAreChildTasksButNoTopLevelEntries)
{
    Application app;
    Task* root = app.getRootTask();
    Task* a = app.addTask(root, Application::DEFAULT_ADD_VALUE, root, u"A");
    Task* group = app.addTaskGroup(root, u"G");
    Task* implicit = app.addImplicitTask(root);
    app.addTaskToGroup(implicit, group);
    Task* nested = app.addTask(a, 0, a, u"N");

    EXPECT_EQ(app.getChildTasks(root), (std::vector<Task*>{a, implicit}));
    EXPECT_EQ(app.getTopLevelEntries(root), (std::vector<Task*>{a, group}));
    EXPECT_EQ(group->getSubTasks(), (std::vector<Task*>{implicit}));
    // `nested` was added below `a`, so it appears here and in neither list of the root: both lists
    // stop at the first level.
    EXPECT_EQ(app.getChildTasks(a), (std::vector<Task*>{nested}));
    EXPECT_EQ(app.findTask(u"A"), a);
    EXPECT_EQ(app.findTask(u"G"), nullptr) << "a group is no single task";
    EXPECT_EQ(app.findTask(u""), nullptr) << "an implicit task has no name to be found by";
}

TEST(ExecutionPlanTest, ADependencyPointsFromTheTaskDependedOn)
{
    Application app;
    Task* root = app.getRootTask();
    Task* a = app.addTask(root, 0, root, u"A");
    Task* b = app.addTask(root, 0, root, u"B");
    auto& graph = app.getTaskGraph();
    // The dependent task comes first in the call, yet the result is read from the other end:
    // asking `a` for its dependents gives `b`, while `b` has none.
    graph.addDependency(b, a); // B depends on A
    // This connection runs from `b` to `a`. Since `a` does not depend on `b`, it counts as a
    // non-dependent downstream task of `b`.
    graph.addConnection(b, a);
    EXPECT_EQ(graph.getDependentTasks(a), (std::vector<Task*>{b}));
    EXPECT_TRUE(graph.getDependentTasks(b).empty());
    EXPECT_EQ(graph.getNonDependentDownstreamTasks(b), (std::vector<Task*>{a}));
    EXPECT_TRUE(graph.getNonDependentDownstreamTasks(a).empty());
}

TEST(ExecutionPlanTest, RatesAreNumberedAndFoundByPeriodOffsetAndKind)
{
    Application app;
    Task* root = app.getRootTask();
    Task* t = app.addTask(root, 0, root, u"T");
    // Created first so that the ids show their scope: the periodic rate below is the first of task
    // T but gets id 1, because numbering runs across the application and not per task.
    app.createContinuousRate(root);
    const auto periodic = app.createPeriodicRate(t, 0.1, 0.05);
    EXPECT_EQ(periodic->getTaskName(), u"T");
    ASSERT_EQ(t->getRates().size(), 1U);
    EXPECT_EQ(t->getRates().front().id, 1);
    EXPECT_EQ(t->getRates().front().task, t);
    // The base rate is the first element of the task's own list, compared by address, so it is not
    // a copy.
    EXPECT_EQ(t->legacyBaseRate(), &t->getRates().front());
    // Period, offset and the third argument must all match. Changing 4 to 3, or the offset from
    // 0.05 to 0.0, finds nothing.
    EXPECT_NE(t->findRateWithRateSpec(vnexec::execspec::rate::RateSpec(0.1, 0.05, 4)), nullptr);
    EXPECT_EQ(t->findRateWithRateSpec(vnexec::execspec::rate::RateSpec(0.1, 0.05, 3)), nullptr);
    EXPECT_EQ(t->findRateWithRateSpec(vnexec::execspec::rate::RateSpec(0.1, 0.0, 4)), nullptr);
    EXPECT_EQ(app.getNumCreatedRates(), 2);
}

TEST(ExecutionPlanTest, ThePartitioningGraphFindsTasksByNameTheRootByTheEmptyName)
{
    vntp::core::Graph graph;
    EXPECT_EQ(graph.getTask(u""), &graph.getRootTask());
    vntp::core::Task* e = graph.getRootTask().addTask(u"E", 0, 1);
    vntp::core::Task* t = e->addTask(u"T", 0, 1);
    // T is a child of E and not of the root, so the look-up by bare name has to descend through
    // the tree.
    EXPECT_EQ(graph.getTask(u"T"), t);
    EXPECT_EQ(&t->getGraph(), &graph);
    EXPECT_EQ(t->getParent(), e);
    EXPECT_FALSE(graph.hasTask(u"X"));
}

} // namespace
