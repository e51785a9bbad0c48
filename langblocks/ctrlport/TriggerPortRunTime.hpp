#pragma once
// What an edge-triggered subsystem runs with: the wrappers around its output and update tasks that
// let it run only in steps with a trigger event and write the trigger port's output, and the access
// of state readers and writers to the previous signs of the port's zero-crossing signal, which the
// port owns as its state.
//
// The tasks find the port through the subsystem's compiled control-port record each time they run
// and allocate nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessCompInfo.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"

class VNBlock;
struct vnSimBlock_tag;
namespace XCGCG {
class CGIR_Block_IF;
class IRNode;
} // namespace XCGCG

// Runs the inner task only in a step in which an element of the trigger signal saw an event; keeps
// the result for the update check.
class VN_EXPORT CheckTriggerSignalInOutputTask final : public SubsystemTask {
public:
    explicit CheckTriggerSignalInOutputTask(SubsystemTask* inner) noexcept : SubsystemTask(inner) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// Runs the inner task when the output check of the step saw an event, then forgets it: one update
// per event.
class VN_EXPORT CheckTriggerSignalInUpdateTask final : public SubsystemTask {
public:
    explicit CheckTriggerSignalInUpdateTask(SubsystemTask* inner) noexcept : SubsystemTask(inner) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// For a boolean trigger signal: the port's output by trigger type (rising +1, falling -1, either +1
// when the input became true and -1 when it became false), then the inner task.
class VN_EXPORT MapBooleanTriggerInputToTriggerOutputPreTask final : public SubsystemTask {
public:
    explicit MapBooleanTriggerInputToTriggerOutputPreTask(SubsystemTask* inner) noexcept : SubsystemTask(inner) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

// The signed events of the trigger signal into the port's output of type T (double or signed
// char), then the inner task.
template <class T>
class VN_EXPORT UpdateSubsystemTriggerPortBlockOutputPreTask final : public SubsystemTask {
public:
    explicit UpdateSubsystemTriggerPortBlockOutputPreTask(SubsystemTask* inner) noexcept : SubsystemTask(inner) {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;
};

extern template class UpdateSubsystemTriggerPortBlockOutputPreTask<double>;
extern template class UpdateSubsystemTriggerPortBlockOutputPreTask<signed char>;

// What every trigger port tells readers and writers about its state before compilation: an
// unnamed boolean, real state of the trigger input's dimensions. One instance serves all ports.
class VN_EXPORT TriggerPortStateOwnerPropInterface final : public BlockAccess::StateOwnerPropInterface {
public:
    // Made on first use and kept for the process.
    static TriggerPortStateOwnerPropInterface* getInstance();

    std::u16string getStateName(const VNBlock* block) const override;
    VnDims getStateDims(const VNBlock* block) const override;
    int getStateDataType(const VNBlock* block) const override;
    bool getStateComplexSignal(const VNBlock* block) const override;
    int getStateSymbolicDims(const VNBlock* block) const override;
};

// Reading the previous signs in generated code.
class VN_EXPORT PrevZcSignStateAccessCompInfo final : public StateAccessCompInfo {
public:
    PrevZcSignStateAccessCompInfo(const VNBlock* subsystem, int zcSignalIdx) noexcept
        : fSubsystem(subsystem), fZcSignalIdx(zcSignalIdx)
    {}

    // The expression "previous sign positive" built through the accessor's code-generation block
    // (`currentBlock`, a CGIR_Block_IF); kept in lastReadExpression.
    void cgReadFromState(void* currentBlock, VNBlock* accessor) override;
    // Writing in generated code is the code generator's own (nothing here).
    void cgWriteToState(void* currentBlock, VNBlock* accessor) override;
    // The zero-crossing variable of the subsystem's code-generation block (null without one).
    void* getStateVariable(void* currentBlock) const override;

    // The read for the given construction interface; null without a state variable.
    XCGCG::IRNode* buildReadExpression(XCGCG::CGIR_Block_IF& block) const;
    XCGCG::IRNode* getLastReadExpression() const noexcept { return fLastRead; }
    const VNBlock* getSubsystem() const noexcept { return fSubsystem; }
    int getZcSignalIdx() const noexcept { return fZcSignalIdx; }

private:
    const VNBlock* fSubsystem;
    int fZcSignalIdx;
    XCGCG::IRNode* fLastRead = nullptr;
};

// Reading and writing the previous signs during simulation. Without a registered signal (index
// below 0) the state has no elements and nothing is copied.
class VN_EXPORT PrevZcSignStateAccessExecInfo final : public StateAccessExecInfo {
public:
    PrevZcSignStateAccessExecInfo(vnSimBlock_tag* subsystem, int zcSignalIdx) noexcept
        : fSubsystem(subsystem), fZcSignalIdx(zcSignalIdx)
    {}

    // Reader output byte k: 1 when the previous sign of element k is positive, else 0.
    void read(VNExecBlock* accessor) override;
    // Writer input element k into the previous sign of element k.
    void write(VNExecBlock* accessor) override;
    void* getStateStorage() const override;
    int getNumStateElements() const override;

    vnSimBlock_tag* getSubsystem() const noexcept { return fSubsystem; }
    int getZcSignalIdx() const noexcept { return fZcSignalIdx; }

private:
    vnSimBlock_tag* fSubsystem;
    int fZcSignalIdx;
};
