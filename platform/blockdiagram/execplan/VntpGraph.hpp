#pragma once
// The graph of the task-partitioning layer: a tree of named scheduling tasks below a root task of
// the empty name, the blocks that made each task, and connections between tasks. Its default name
// is the stem of the names of tasks that have none of their own.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNBlock;

namespace vntp::core {

class Graph;

class VN_EXPORT Task {
public:
    Task(Graph* graph, Task* parent, std::u16string name) : mGraph(graph), mParent(parent), mName(std::move(name)) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const std::u16string& getName() const noexcept { return mName; }
    Task* getParent() const noexcept { return mParent; }
    Graph& getGraph() const noexcept { return *mGraph; }
    // Adds a child task of the name; the two integers are the partitioning library's (kept).
    Task* addTask(const std::u16string& name, int a, int b);
    const std::vector<Task*>& getChildren() const noexcept { return mChildren; }
    std::pair<int, int> getAddArguments() const noexcept { return {mA, mB}; }
    // Records a block that created the task.
    void addSourceBlock(const VNBlock* block) { mSourceBlocks.push_back(block); }
    const std::vector<const VNBlock*>& getSourceBlocks() const noexcept { return mSourceBlocks; }

private:
    friend class Graph;
    Graph* mGraph;
    Task* mParent;
    std::u16string mName;
    std::vector<Task*> mChildren;
    std::vector<const VNBlock*> mSourceBlocks;
    int mA = 0;
    int mB = 0;
};

class VN_EXPORT Graph {
public:
    static const std::u16string defaultName_;

    Graph();
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The root task (the empty name).
    Task& getRootTask() noexcept { return *mRoot; }
    // Whether a task of the name exists, and the first task of the name (the root for the empty
    // name; null: none).
    bool hasTask(const std::u16string& name) const noexcept { return getTask(name) != nullptr; }
    Task* getTask(const std::u16string& name) const noexcept;
    void addConnection(Task* a, Task* b) { mConnections.emplace_back(a, b); }
    const std::vector<std::pair<Task*, Task*>>& getConnections() const noexcept { return mConnections; }

private:
    friend class Task;
    std::unique_ptr<Task> mRoot;
    std::vector<std::unique_ptr<Task>> mTasks; // every task but the root, in the order added
    std::vector<std::pair<Task*, Task*>> mConnections;
};

} // namespace vntp::core
