#pragma once
// Base of the enable, trigger, action and reset port blocks: a block inside a subsystem's graph that
// gives the subsystem a control input port of its kind and fills the graph's control-port slot of
// that kind.
//
// The parent subsystem reaches a control-port block through its decorator of the block's kind
// (ControlPortDecorator): the postSubsys... hooks and the task decorators below. The defaults here
// do what a kind without behaviour of its own does; the kinds differ only through the added
// operations and the registry record their getRegistryIndex selects.
//
// Compiled port attributes (data type, symbolic dimensions, unit) are written under the store rule:
// a known old value that differs from the new one marks the port changed.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/TypesProp.hpp"

#include <cstdint>

class ControlPortBlockPrmDescs;
class SubsystemBlock;
class SubsystemTask;
class vnCommand;
class vnTypeInfo;
struct Color_tag;
struct WinRec_tag;
struct krrect;
struct vnSimBlock_tag;
struct vnsGraphicalInterface;
enum vnZcSignalType : int;

class VN_EXPORT ControlPortBlock : public VNBlock {
public:
    ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // Asks for a redraw of the parent subsystem.
    ~ControlPortBlock() override;

    // ---- block operations ------------------------------------------------------------------------
    // {getRegistryIndex(), 0, 0}.
    VNPortBlockInfo getPortBlockInfo() const override;
    // A new ControlPortExecBlock.
    VNExecBlock* CreateExecutionBlock() override;
    // Frames and fills the icon, then drawIconInRect.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // Control ports emit no code of their own.
    void XCGCG(void* codeGenerationBlock) override;
    // Redraws the parent subsystem and, outside loading and simulation-status setting 2, brings the
    // graph's interface up to date.
    void UpdateStoredPrmValues(const VNExecBlock* execBlock) override;
    // The output port takes the type (checked first by checkOutputPortDataType); the subsystem's
    // control input too when the kind requires the same type.
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    // The output port and the subsystem's control input take the id.
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
    // The output port takes the dimensions, then the subsystem's port of the kind (found by the
    // graphical search, recorded as fSubsysCtrlInputPortIdx) gets them through its setter.
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    // Capability set 2.
    const VnBlockCapabilities* getCapabilities() const override;
    // The insertion checks, in order; the first that fails throws.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;
    // The engine context's control-port checksum; nothing else.
    void AddToStructuralChecksum(vnChecksumInfoRec* info) override;

    // ---- added operations, in slot order ---------------------------------------------------------
    virtual void drawIconInRect(WinRec_tag* window, const krrect* rect) const = 0;
    virtual void drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const;
    // Rejects data types the kind cannot carry (data-type id, the id resolved through aliases).
    virtual void checkOutputPortDataType(int dataType, int resolvedDataType) const;
    virtual void checkInputPortCountsForDebugBuild(InputPortCounts counts) const = 0;
    // The subsystem's parameters were evaluated: the compiled members start over (width 0, port
    // index -1, no zero-crossing signals, zero-crossing index -1).
    virtual void postSubsysEvalParams(VNBlock* subsystem);
    // Records the element count of the subsystem's control input and its port index.
    virtual void postSubsysSetCompInputPortDimsFcn(const VNBlock* subsystem, int port, const VnDims* dims);
    // With exactly one output port that must carry the control input's type: output 0 takes it.
    virtual void postSubsysSetCompInputPortDataTypeFcn(const VNBlock* subsystem, int dataType);
    virtual void postSubsysDoPostPropagationTasks(VNBlock* subsystem);
    virtual void postSubsysRegisterZcSignalInfo(VNBlock* subsystem);
    virtual void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind);
    // The subsystem's output and update tasks as this kind runs them: the given task unchanged, or a
    // task of the kind's that owns it.
    virtual SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    virtual SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const;
    // The block's kind in the control-port registry (ControlPortType); also the graph slot it fills.
    virtual unsigned getRegistryIndex() const = 0;
    // The registry record's capitalised name ("Enable", "Trigger", "Action", "Reset").
    virtual const char* getTypeStrForLoopErrMsg() const;
    virtual bool canHaveOutputPort() const = 0;
    virtual bool canAddToRootGraph() const;
    virtual bool outputComputedBySubsystem() const = 0;
    virtual bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const = 0;
    virtual bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const = 0;
    virtual bool supportsSigProp() const = 0;
    virtual bool setTsForResetableOutports() const = 0;
    virtual bool canBackPropTs() const = 0;
    virtual bool treatAsNonVirtualInTsTable() const = 0;
    // True when the parent subsystem's sample-time policy allows it; otherwise whether the rate is
    // of kind 6.
    virtual bool canAddSrcTsToChecksum(const SampleTimeHandle& rate) const;
    virtual bool DisallowConstTsAndPrmTs() const;
    // What a root-level port hands the Inport that stands for it (nothing here).
    virtual void copyRootControlPortParametersToInport(VNBlock* inport) const;
    virtual void fillInGraphicalInterfaceInformation(vnsGraphicalInterface& info) const = 0;
    // The block's foreground colour.
    virtual const Color_tag* getPortColor() const;

    // ---- for the subsystem and the other kinds ---------------------------------------------------
    // The index of the subsystem's graphical input port of this kind: searched from the last port by
    // port type; a subsystem with fewer than two ports answers its only port (0) untested. -1 when
    // no port has the type.
    int getGrSubsysPortIndex(const VNBlock* subsystem) const;
    // The subsystem's icon: the kind's icon on its port, unless the subsystem is a callable function
    // or has no port of the kind.
    void postSubsysDrawIcon(VNBlock* subsystem, WinRec_tag* window, const krrect* rect);
    // The registry record's port type code and port vector index.
    int getPortSignalType() const;
    int getPortVectorIndex() const;
    // The subsystem set the symbolic dimensions of its input port of this kind: output port 0 takes
    // them, whatever the kind (a block with other than one output keeps nothing).
    void postSubsysSetCompInputPortSymbolicDimsFcn(int id);
    // The subsystem set the unit of its input port of this kind: output 0 takes it when the kind
    // requires the same unit.
    void postSubsysSetCompInputPortUnitFcn(SubsystemBlock* subsystem, int unit);
    // Hands the block, the command and the subsystem to the engine context's undo record.
    void pushSubsystemControlPortInfoToUndoSetCommand(vnCommand* command, VNBlock* subsystem) const;
    // Names the block, sets up its ports, registers its dialog through the list and sets its flag
    // words; every kind's factory calls it once.
    static void ConfigureDefaultBlock(ControlPortBlock* block, const char* name, ControlPortBlockPrmDescs* list);
    // A propagated list reaches output `port` of `block` (the enable and trigger kinds' propagation
    // entry): a mixed value is refused (a unit becomes 0), a known value is stored, and for any kind
    // but the trigger port the list and value go on to the parent subsystem's enable input. Works
    // on `block`, not on the object it is called on.
    void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                             vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                             vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run);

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

    // The flag the block's first flag byte carries when the kind can have an output port.
    static constexpr std::uint16_t BLK_FLAG_CAN_HAVE_OUTPUT = 0x08;

protected:
    // A copy of the block base only.
    ControlPortBlock(const ControlPortBlock& other);

    std::int32_t fSubsysCtrlInputWidth = 0;
    std::int32_t fSubsysCtrlInputPortIdx = 0;
    std::int32_t fNumZcSignals = 0;
    std::int32_t fZcSignalIdx = 0;
};

// The rectangle of a control port's icon on a subsystem drawn in `rect`: a square of the window's
// string height times 1.6, centred on the port's location mapped from the block's rectangle into
// `rect`, against the edge the subsystem's orientation and flip put the port on.
VN_EXPORT krrect GetRectBasedOnAlternateBlockPlacement(const VNBlock* subsystem, const vnPort* port,
                                                        const krrect* rect, const WinRec_tag* window);
