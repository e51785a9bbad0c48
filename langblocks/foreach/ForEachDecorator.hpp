#pragma once
// The decorator a For Each block (the implicit iterator) gives its subsystem (decorator type 6):
// the subsystem's icon picture and iteration count, the evaluation of the subsystem's contents once
// per iteration, contiguous partitioned inputs, conditional execution through the active-iteration
// signal and the states when enabling. One shared instance; it keeps no state of its own.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT ForEachDecorator : public SubsystemDecorator {
public:
    static ForEachDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    // Tell the engine that the subsystem gained or loses its For Each block.
    void DoPostAddOps(SubsystemBlock* subsystem) override;
    void DoPreDeleteOps(SubsystemBlock* subsystem) override;
    // Three stacked shaded rectangles and three dots in a square centred in the icon rectangle, and
    // the number of iterations ("N" until it is known) below them; without an icon rectangle only
    // the text, centred in the block rectangle.
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    // With separate states per iteration: when the root diagram's engine data asks for it, the
    // contents are evaluated once per iteration (true); otherwise the For Each block is evaluated and
    // its partitioned mask parameters checked, and the default evaluation follows (false). A failure
    // in one iteration throws ForEachSS_ErrorInOneIter with the failure as its cause; whatever
    // leaves the loop, the iteration is ended, the mask iteration set back to 0, the loop flag
    // cleared and the detached workspace restored first.
    bool EvalSubsystemChildren(SubsystemBlock* subsystem) override;
    // While compiling, forgets the per-iteration parameter values of a For Each subsystem.
    void PostEvalParams(SubsystemBlock* subsystem) override;
    // Every partitioned input needs contiguous data.
    void PostDoPostPropagationTasks(SubsystemBlock* subsystem) override;
    bool PostRegisterZcSignalInfo(SubsystemBlock* subsystem, int& zcSignalCount) override;
    void PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    // Whether the For Each block needs its active-iteration signal.
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    // The For Each block's states-when-enabling value (2: no setting).
    int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem) override;
    ~ForEachDecorator() override;

private:
    ForEachDecorator() = default;
};
