/*
 * Builds and searches a task tree. The graph owns the root and, in one flat list, the other tasks;
 * parent and child links are plain pointers into that storage, valid as long as the graph lives.
 */
#include "platform/blockdiagram/execplan/VntpGraph.hpp"

namespace vntp::core {

const std::u16string Graph::defaultName_ = u"Default";

Task* Task::addTask(const std::u16string& name, int a, int b)
{
    auto task = std::make_unique<Task>(mGraph, this, name);
    task->mA = a;
    task->mB = b;
    // Taken before the move below empties the unique_ptr; the child list and the caller both need
    // it.
    Task* added = task.get();
    mGraph->mTasks.push_back(std::move(task));
    mChildren.push_back(added);
    return added;
}

Graph::Graph() : mRoot(std::make_unique<Task>(this, nullptr, std::u16string())) {}

Graph::~Graph() = default;

Task* Graph::getTask(const std::u16string& name) const noexcept
{
    // The root is not in mTasks, so the scan below could not find it.
    if (name.empty()) {
        return mRoot.get();
    }
    // Searches the whole tree in the order added, so of two tasks with one name the earlier wins,
    // whatever their parents.
    for (const auto& task : mTasks) {
        if (task->getName() == name) {
            return task.get();
        }
    }
    return nullptr;
}

} // namespace vntp::core
