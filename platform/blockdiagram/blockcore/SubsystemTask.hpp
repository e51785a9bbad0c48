#pragma once
// A subsystem's output or update task: the work the engine runs for the subsystem's system at each
// step. A control port may wrap the task it is given in a task of its own that owns it (its
// decorate operations), so the engine deletes only the outermost task.

#include "buildinfo/vn_export.hpp"

class SubsystemBlock; // the language blocks' subsystem block; tasks only pass it on
struct vnSimBlock_tag;

class VN_EXPORT SubsystemTask {
public:
    SubsystemTask() = default;
    // Deletes the wrapped task, if any.
    virtual ~SubsystemTask();
    SubsystemTask(const SubsystemTask&) = delete;
    SubsystemTask& operator=(const SubsystemTask&) = delete;

    virtual void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) = 0;

    // The task this one wraps and owns (null for a task that wraps none).
    SubsystemTask* getWrappedTask() const noexcept { return mWrapped; }

protected:
    // A task around `wrapped`, which it takes over.
    explicit SubsystemTask(SubsystemTask* wrapped) noexcept : mWrapped(wrapped) {}

private:
    SubsystemTask* mWrapped = nullptr;
};
