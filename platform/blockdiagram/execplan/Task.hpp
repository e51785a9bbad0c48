#pragma once
// An execution task of the model's execution set-up: its name, whether that name was given
// explicitly, and its rates in order (each a kind code and a period in seconds).
//
// A task is a single task or a group of tasks; a group holds its member tasks, which are children
// of the group's parent task like any other. Tasks are identities (graphs and rates refer to them),
// so they are not copied; the application that made them owns them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/EventType.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vnexec::execspec::rate {
struct RateSpec;
}
namespace vnexec::execspec::app {
class Application;
}

namespace vnexec::execspec::task {

class Task;

// A rate of a task: its kind code (as sample times give it), period and offset, the integer
// identifier the execution set-up knows it by, the task it belongs to and, for a model-wide event
// rate (kind 13), the event's type and name.
struct VN_EXPORT TaskRate {
    TaskRate() = default;
    TaskRate(std::uint8_t k, double p, double o = 0.0, std::int32_t identifier = -1)
        : kind(k), period(p), offset(o), id(identifier)
    {
    }

    std::uint8_t kind = 0;
    double period = 0.0;
    double offset = 0.0;
    std::int32_t id = -1;
    const Task* task = nullptr;
    clock::EventType eventType = 0;
    std::u16string eventName;
};

class VN_EXPORT Task {
public:
    Task() = default;
    // A single task; the rates become the task's own.
    Task(std::u16string name, bool explicitName, std::vector<TaskRate> rates)
        : mName(std::move(name)), mExplicitName(explicitName), mRates(std::move(rates))
    {
        for (TaskRate& rate : mRates) {
            rate.task = this;
        }
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const std::u16string& getName() const noexcept { return mName; }
    bool hasExplicitName() const noexcept { return mExplicitName; }
    const std::vector<TaskRate>& getRates() const noexcept { return mRates; }

    // Non-zero for a single task, 0 for a group of tasks.
    std::int32_t getIsSingleTask() const noexcept { return mSingle; }
    bool isGroup() const noexcept { return mSingle == 0; }
    // The member tasks of a group, in the order they were put into it (none for a single task).
    const std::vector<Task*>& getSubTasks() const noexcept { return mSubTasks; }
    // The task this one was added under (null for a root task).
    Task* getParentTask() const noexcept { return mParent; }
    // The group the task was put into (null: none).
    Task* getGroup() const noexcept { return mGroup; }
    // The integer and the further task the task was added with (the outside library's arguments).
    std::int32_t getAddValue() const noexcept { return mAddValue; }
    Task* getAddContext() const noexcept { return mAddContext; }

    // The task's base rate: its first rate (null for a task without rates).
    const TaskRate* legacyBaseRate() const noexcept { return mRates.empty() ? nullptr : &mRates.front(); }
    // The first rate with the wanted period, offset and rate type (exact), or null.
    const TaskRate* findRateWithRateSpec(const rate::RateSpec& wanted) const noexcept;

    // Appends a rate as the engine describes it (the rate's task becomes this one).
    void addRate(TaskRate rate);

private:
    friend class app::Application;

    std::u16string mName;
    bool mExplicitName = false;
    std::vector<TaskRate> mRates;
    std::int32_t mSingle = 1;
    std::vector<Task*> mSubTasks;
    Task* mParent = nullptr;
    Task* mGroup = nullptr;
    std::int32_t mAddValue = 0;
    Task* mAddContext = nullptr;
};

} // namespace vnexec::execspec::task
