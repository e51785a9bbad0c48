#include "platform/blockdiagram/execplan/Application.hpp"

#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <algorithm>

namespace vnexec::execspec::task {

const TaskRate* Task::findRateWithRateSpec(const rate::RateSpec& wanted) const noexcept
{
    for (const TaskRate& rate : mRates) {
        if (rate.period == wanted.period && rate.offset == wanted.offset && rate.kind == wanted.rateType) {
            return &rate;
        }
    }
    return nullptr;
}

void Task::addRate(TaskRate rate)
{
    rate.task = this;
    mRates.push_back(std::move(rate));
}

} // namespace vnexec::execspec::task

namespace vnexec::execspec::app {

std::vector<task::Task*> TaskGraph::getDependentTasks(const task::Task* task) const
{
    std::vector<task::Task*> result;
    for (const Edge& edge : mEdges) {
        if (edge.dependent && edge.from == task) {
            result.push_back(edge.to);
        }
    }
    return result;
}

std::vector<task::Task*> TaskGraph::getNonDependentDownstreamTasks(const task::Task* task) const
{
    std::vector<task::Task*> result;
    for (const Edge& edge : mEdges) {
        if (!edge.dependent && edge.from == task) {
            result.push_back(edge.to);
        }
    }
    return result;
}

void TaskGraph::addDependency(task::Task* a, task::Task* b)
{
    mEdges.push_back({b, a, true});
}

void TaskGraph::addConnection(task::Task* a, task::Task* b)
{
    mEdges.push_back({a, b, false});
}

Application::Application() : mRoot(std::make_unique<task::Task>())
{
    mRoot->mSingle = 1;
}

Application::~Application() = default;

std::vector<task::Task*> Application::getChildTasks(const task::Task* parent) const
{
    std::vector<task::Task*> result;
    for (const auto& task : mTasks) {
        if (task->mParent == parent && !task->isGroup()) {
            result.push_back(task.get());
        }
    }
    return result;
}

std::vector<task::Task*> Application::getTopLevelEntries(const task::Task* parent) const
{
    std::vector<task::Task*> result;
    for (const auto& task : mTasks) {
        if (task->mParent == parent && task->mGroup == nullptr) {
            result.push_back(task.get());
        }
    }
    return result;
}

task::Task* Application::findTask(const std::u16string& name) const noexcept
{
    for (const auto& task : mTasks) {
        if (!task->isGroup() && task->hasExplicitName() && task->getName() == name) {
            return task.get();
        }
    }
    return nullptr;
}

task::Task* Application::newTask(task::Task* parent, std::u16string name, bool explicitName)
{
    auto task = std::make_unique<task::Task>();
    task->mName = std::move(name);
    task->mExplicitName = explicitName;
    task->mParent = parent;
    task::Task* added = task.get();
    mTasks.push_back(std::move(task));
    return added;
}

task::Task* Application::addTask(task::Task* parent, std::int32_t value, task::Task* context,
                                 const std::u16string& name)
{
    task::Task* task = newTask(parent, name, true);
    task->mAddValue = value;
    task->mAddContext = context;
    return task;
}

task::Task* Application::addTaskGroup(task::Task* parent, const std::u16string& name)
{
    task::Task* group = newTask(parent, name, true);
    group->mSingle = 0;
    return group;
}

void Application::addTaskToGroup(task::Task* task, task::Task* group)
{
    if (task->mGroup != nullptr) {
        auto& members = task->mGroup->mSubTasks;
        members.erase(std::remove(members.begin(), members.end(), task), members.end());
    }
    task->mGroup = group;
    group->mSubTasks.push_back(task);
}

task::Task* Application::addImplicitTask(task::Task* parent)
{
    return newTask(parent, std::u16string(), false);
}

void Application::recordRate(task::Task* task, std::uint8_t kind, double period, double offset)
{
    task::TaskRate rate;
    rate.kind = kind;
    rate.period = period;
    rate.offset = offset;
    rate.id = mNextRateId++;
    task->addRate(std::move(rate));
}

Application::SampleTimeHandle Application::createContinuousRate(task::Task* root)
{
    recordRate(root, sampletime::SampleTime::CONTINUOUS, 0.0, 0.0);
    return sampletime::SampleTime::create(0.0, 0.0);
}

Application::SampleTimeHandle Application::createFixedInMinorStepRate(task::Task* root)
{
    recordRate(root, sampletime::SampleTime::FIXED_IN_MINOR_STEP, 0.0, 1.0);
    return sampletime::SampleTime::create(0.0, 1.0);
}

Application::SampleTimeHandle Application::createPeriodicRate(task::Task* task, double period, double offset)
{
    recordRate(task, sampletime::SampleTime::PERIODIC, period, offset);
    // A rate of a named task is bound to it; one of an implicit task is a plain periodic rate.
    return sampletime::SampleTime::create(rate::RateSpec(period, offset, sampletime::SampleTime::PERIODIC),
                                          task->hasExplicitName() ? task->getName() : std::u16string());
}

} // namespace vnexec::execspec::app
