#pragma once
// What the For and While decorators share: their decorator type, the loop output task (LoopTask,
// which owns the subsystem's own output task), and the reset setting of the subsystem's iterator
// block (Iterator, read by ResetStates) as the states-when-enabling setting. One instance per kind.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

template <class Iterator, class LoopTask, SubsystemDecoratorType Type, int (Iterator::*ResetStates)() const>
class VN_EXPORT IteratorDecorator : public SubsystemDecorator {
public:
    SubsystemDecoratorType getType() const override { return Type; }
    // Wraps the task in a LoopTask that owns it.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) override
    {
        return new LoopTask(task);
    }
    // The base's answer for a subsystem without an iterator block of the kind.
    int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem) override;

protected:
    // The subsystem's iterator block when it is of the kind (null otherwise).
    static const Iterator* iteratorOf(const SubsystemBlock* subsystem);
};
