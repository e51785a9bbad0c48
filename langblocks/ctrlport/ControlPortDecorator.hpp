#pragma once
// Base of the enable, trigger, action and reset decorators of a subsystem: it turns the subsystem's
// hooks into calls on the subsystem's control-port block of the decorator's kind (the graph's block,
// or for zero crossings at run time the compiled one). Stateless; each kind has one shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class ControlPortBlock;
struct VnCompCtrlPortRecord;

class VN_EXPORT ControlPortDecorator : public SubsystemDecorator {
public:
    // To the port block's postSubsysDrawIcon with the subsystem, the window and the first rectangle.
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    // To the port block's postSubsysEvalParams, unless the subsystem's simulation-status setting 3
    // is on.
    void PostEvalParams(SubsystemBlock* subsystem) override;
    void PostDoPostPropagationTasks(SubsystemBlock* subsystem) override;
    // When the port block has zero-crossing signals: registers them, gives the block the next free
    // index (the counter) and advances the counter by one; answers whether it did.
    bool PostRegisterZcSignalInfo(SubsystemBlock* subsystem, int& zcSignalCount) override;
    // To the compiled port block, when it has zero-crossing signals.
    void PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    ~ControlPortDecorator() override;

    // The compiled control-port block of the decorator's kind in the subsystem's compiled record
    // (null without a record or a block of the kind).
    virtual ControlPortBlock* getCompControlPortBlock(const VnCompCtrlPortRecord* record) const = 0;
    // The control-port block of the decorator's kind in the subsystem's graph, or null.
    virtual ControlPortBlock* getControlPortBlock(const SubsystemBlock* subsystem) const = 0;
};
