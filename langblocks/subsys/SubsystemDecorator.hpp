#pragma once
// The per-kind hook object that a control-port or iterator block attaches to its subsystem. The
// subsystem block calls every attached decorator at fixed points of its life; a decorator overrides
// only the hooks its kind cares about and inherits these do-nothing answers for the rest.

#include "buildinfo/vn_export.hpp"

class SubsystemBlock;
class SubsystemTask;
struct WinRec_tag;
struct krrect;
struct vnSimBlock_tag;
enum vnZcSignalType : int;

enum SubsystemDecoratorType : int {
    SUBSYSTEM_DECORATOR_ENABLE_PORT = 0,
    SUBSYSTEM_DECORATOR_TRIGGER_PORT = 1,
    SUBSYSTEM_DECORATOR_ACTION_PORT = 2,
    SUBSYSTEM_DECORATOR_RESET_PORT = 3,
    SUBSYSTEM_DECORATOR_FOR_ITERATOR = 4,
    SUBSYSTEM_DECORATOR_WHILE_ITERATOR = 5,
    SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR = 6,
};

class VN_EXPORT SubsystemDecorator {
public:
    virtual SubsystemDecoratorType getType() const = 0;
    virtual void DoPostAddOps(SubsystemBlock* subsystem);
    virtual void DoPreDeleteOps(SubsystemBlock* subsystem);
    virtual void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                              const krrect* iconRect) = 0;
    virtual bool EvalSubsystemChildren(SubsystemBlock* subsystem);
    virtual void PostEvalParams(SubsystemBlock* subsystem);
    virtual void PostDoPostPropagationTasks(SubsystemBlock* subsystem);
    virtual bool PostRegisterZcSignalInfo(SubsystemBlock* subsystem, int& zcSignalCount);
    virtual void PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind);
    virtual bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const;
    virtual SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag);
    virtual SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag);
    // 2 means the decorator has no opinion on the states when the subsystem is enabled.
    virtual int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem);
    virtual ~SubsystemDecorator();
};
