#pragma once
// Base of the enable, trigger, action and reset port blocks: a block inside a subsystem's graph that
// gives the subsystem a control input port of its kind and fills the graph's control-port slot of
// that kind.
//
// The parent subsystem reaches a control-port block through its decorator of the block's kind
// (ControlPortDecorator): the postSubsys... hooks and the task decorators below. The defaults here
// do what a kind without behaviour of its own does.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/EngInterface.hpp"

class SubsystemBlock;
class SubsystemTask;
struct WinRec_tag;
struct krrect;
struct vnSimBlock_tag;
enum vnZcSignalType : int;

class VN_EXPORT ControlPortBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~ControlPortBlock() override;

    // The block's kind in the control-port registry (ControlPortType); also the graph slot it fills.
    virtual unsigned getRegistryIndex() const = 0;

    // ---- hooks of the parent subsystem -------------------------------------------------------
    // The subsystem's parameters were evaluated: the compiled members start over (width 0, port
    // index -1, no zero-crossing signals, zero-crossing index -1).
    virtual void postSubsysEvalParams(VNBlock* subsystem);
    virtual void postSubsysDoPostPropagationTasks(VNBlock* subsystem);
    // Registers the block's zero-crossing signals with the subsystem (none here).
    virtual void postSubsysRegisterZcSignalInfo(VNBlock* subsystem);
    virtual void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind);
    // The subsystem's output and update tasks as this kind runs them: the given task unchanged, or a
    // task of the kind's that owns it.
    virtual SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    virtual SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    // Draws the kind's icon in the rectangle of its port on the subsystem (nothing here).
    virtual void drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const;

    // The subsystem's icon: the kind's icon on its port, unless the subsystem is a callable function
    // or has no port of the kind.
    void postSubsysDrawIcon(VNBlock* subsystem, WinRec_tag* window, const krrect* rect);

    // ---- propagation (ControlPortBlockPropagation.cpp) ------------------------------------------
    // The subsystem set the symbolic dimensions of its input port of this kind: output port 0 takes
    // them (store rule); a block without outputs keeps nothing.
    void postSubsysSetCompInputPortSymbolicDimsFcn(int id);
    // The subsystem set the unit of its input port of this kind: with exactly one output port that
    // must carry the subsystem port's unit, output port 0 takes it (store rule).
    void postSubsysSetCompInputPortUnitFcn(SubsystemBlock* subsystem, int unit);
    // Whether output port 0 carries the unit of the subsystem's control input (yes here: the port
    // passes the control signal on).
    virtual bool outputPortMustHaveSameUnitAsSubsysCtrlPort(const SubsystemBlock* subsystem, int unit) const;
    // Lists the run hands the block: an input list is stored as the run stores any block's; an
    // output list goes to SetCompOutputPortTypePropInfoHelper.
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    // The list becomes the output port's and the block is queued again (kinds may do more).
    virtual void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run);

    // The index of the subsystem's graphical input port of this kind: searched from the last port by
    // port type; a subsystem with fewer than two ports answers its only port (0) untested. -1 when
    // no port has the type.
    int getGrSubsysPortIndex(const VNBlock* subsystem) const;
    // The registry entry's port type code and port vector index.
    int getPortSignalType() const;
    int getPortVectorIndex() const;

    // ---- compiled members ----------------------------------------------------------------------
    int getSubsysCtrlInputWidth() const noexcept { return fSubsysCtrlInputWidth; }
    // The compiled width of the control signal, as compilation sets it.
    void setSubsysCtrlInputWidth(int width) noexcept { fSubsysCtrlInputWidth = width; }
    int getSubsysCtrlInputPortIdx() const noexcept { return fSubsysCtrlInputPortIdx; }
    // The zero-crossing signals the port contributes to its subsystem (0: none, and the decorator
    // then skips every zero-crossing hook) and the index the first of them was given.
    int getNumZcSignals() const noexcept { return fNumZcSignals; }
    void setNumZcSignals(int n) noexcept { fNumZcSignals = n; }
    int getZcSignalIdx() const noexcept { return fZcSignalIdx; }
    void setZcSignalIdx(int index) noexcept { fZcSignalIdx = index; }

protected:
    ControlPortBlock(const ControlPortBlock& other);

private:
    // The subsystem's port of this kind as postSubsysDrawIcon looks it up, or -1.
    int findSubsysPortForIcon(const VNBlock* subsystem) const;

    std::int32_t fSubsysCtrlInputWidth = 0;
    std::int32_t fSubsysCtrlInputPortIdx = 0;
    std::int32_t fNumZcSignals = 0;
    std::int32_t fZcSignalIdx = 0;
};
