#pragma once
// A subsystem's output or update task: the work the engine runs for the subsystem's system at each
// step. A control port may wrap the task it is given in a task of its own that owns it (its
// decorate operations), so the engine deletes only the outermost task.

#include "buildinfo/vn_export.hpp"

class SubsystemBlock; // the language blocks' subsystem block; tasks only pass it on
struct vnSimBlock_tag;

class VN_EXPORT SubsystemTask {
public:
    virtual ~SubsystemTask();
    virtual void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) = 0;
};
