#pragma once
// The execution plan of one model: its tasks under a root task, the rates the tasks run,
// and the task graph of dependencies and connections between tasks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/execplan/Task.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vnexec::execspec::sampletime {
class SampleTime;
}

namespace vnexec::execspec::app {

// A directed graph over tasks. An edge is dependent or not: `addDependency` (a, b) records that a
// depends on b (a dependent edge from b to a), `addConnection` (a, b) a plain edge from a to b.
class VN_EXPORT TaskGraph {
public:
    struct Edge {
        task::Task* from = nullptr;
        task::Task* to = nullptr;
        bool dependent = false;
    };

    // The targets of the task's dependent out-edges (the tasks that depend on it), in edge order.
    std::vector<task::Task*> getDependentTasks(const task::Task* task) const;
    // The targets of the task's other out-edges, in edge order.
    std::vector<task::Task*> getNonDependentDownstreamTasks(const task::Task* task) const;
    void addDependency(task::Task* a, task::Task* b);
    void addConnection(task::Task* a, task::Task* b);
    const std::vector<Edge>& getEdges() const noexcept { return mEdges; }

    // The graph's one boolean flag (its meaning is the execution library's).
    bool getFlag() const noexcept { return mFlag; }
    void setFlag(bool on) noexcept { mFlag = on; }

private:
    std::vector<Edge> mEdges;
    bool mFlag = false;
};

class VN_EXPORT Application {
public:
    using SampleTimeHandle = util::Handle<const sampletime::SampleTime>;
    // The integer the blocks pass when they add a task (the smallest 32-bit signed integer).
    static constexpr std::int32_t DEFAULT_ADD_VALUE = -2147483647 - 1;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    task::Task* getRootTask() noexcept { return mRoot.get(); }
    const task::Task* getRootTask() const noexcept { return mRoot.get(); }
    // The single tasks added under the task (members of groups included), in the order added.
    std::vector<task::Task*> getChildTasks(const task::Task* parent) const;
    // The task's top-level entries: the single tasks under it that are in no group and the groups
    // under it, in the order added.
    std::vector<task::Task*> getTopLevelEntries(const task::Task* parent) const;
    // The named single task of the name (exact), or null.
    task::Task* findTask(const std::u16string& name) const noexcept;

    // A new explicit (named) single task under the parent; the integer and the further task are the
    // execution library's arguments and are kept as given.
    task::Task* addTask(task::Task* parent, std::int32_t value, task::Task* context, const std::u16string& name);
    // A new group of tasks under the parent.
    task::Task* addTaskGroup(task::Task* parent, const std::u16string& name);
    // Puts the task into the group (a task is in one group at most; a later call moves it).
    void addTaskToGroup(task::Task* task, task::Task* group);
    // A task without an explicit name under the parent, as the engine makes for the rates it groups.
    task::Task* addImplicitTask(task::Task* parent);

    // New rates, each recorded in its task under a new identifier: continuous and fixed in minor
    // step (given the root task), and periodic in a task.
    SampleTimeHandle createContinuousRate(task::Task* root);
    SampleTimeHandle createFixedInMinorStepRate(task::Task* root);
    SampleTimeHandle createPeriodicRate(task::Task* task, double period, double offset);
    // How many rates the application created.
    int getNumCreatedRates() const noexcept { return mNextRateId; }

    TaskGraph& getTaskGraph() noexcept { return mGraph; }
    const TaskGraph& getTaskGraph() const noexcept { return mGraph; }

private:
    task::Task* newTask(task::Task* parent, std::u16string name, bool explicitName);
    void recordRate(task::Task* task, std::uint8_t kind, double period, double offset);

    std::unique_ptr<task::Task> mRoot;
    std::vector<std::unique_ptr<task::Task>> mTasks; // every task but the root, in the order added
    TaskGraph mGraph;
    std::int32_t mNextRateId = 0;
};

} // namespace vnexec::execspec::app
