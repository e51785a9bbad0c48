#pragma once
// Small kinds of the port-block bases for the tests, until the real port blocks exist: a
// control-port block of any kind that logs the hooks its subsystem reaches it through, a task that
// logs when it runs, and an Inport or Outport of the numbered-port base.
//
//   std::vector<std::string> log;
//   b.factories().set(TRIGGERPORT_BLOCK, lbtest::controlPortFactory(log));
//   b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/common/VNPrmDescListSingleton.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "propagation/EngInterface.hpp"

#include <memory>
#include <string>
#include <vector>

namespace lbtest {

// "<kind>:<hook>" entries, for example "trigger:postSubsysEvalParams".
using HookLog = std::vector<std::string>;

// Runs its name into the log, then the task it owns.
class NamedTask final : public SubsystemTask {
public:
    NamedTask(std::string name, HookLog& log, SubsystemTask* inner = nullptr)
        : mName(std::move(name)), mLog(log), mInner(inner)
    {}
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;

private:
    std::string mName;
    HookLog& mLog;
    std::unique_ptr<SubsystemTask> mInner;
};

// A control-port block of any kind that answers the control-port base as that kind's block does
// (the enable kind is enable-like: an output of the subsystem's control signal, same type and unit,
// allowed at the root) and, like the enable and trigger ports, takes the lists a propagation run
// hands its output through the base's helper.
class TestControlPort final : public ControlPortBlock, public vn_propagation::PropMgr::EngInterface {
public:
    TestControlPort(ControlPortType kind, VnBlockContext* context, HookLog* log);

    VNBlock* Clone() const override { return new TestControlPort(mKind, getBlockContext(), mLog); }
    unsigned getRegistryIndex() const override { return static_cast<unsigned>(mKind); }

    void postSubsysEvalParams(VNBlock* subsystem) override;
    void postSubsysDoPostPropagationTasks(VNBlock* subsystem) override;
    void postSubsysRegisterZcSignalInfo(VNBlock* subsystem) override;
    void postSubsysComputeZcSignal(const VNBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind) override;
    // A NamedTask of the kind's name around the given one.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) const override;
    void drawControlPortIconOnSubsystem(WinRec_tag* window, const krrect* rect) const override;
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    bool canHaveOutputPort() const override;
    bool canAddToRootGraph() const override;
    bool outputComputedBySubsystem() const override;
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override;
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override;
    bool supportsSigProp() const override;
    bool setTsForResetableOutports() const override;
    bool canBackPropTs() const override;
    bool treatAsNonVirtualInTsTable() const override;
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface&) const override {}

    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

    const char* kindName() const;

private:
    void note(const char* hook) const;

    ControlPortType mKind;
    HookLog* mLog;
};

// The block type of a control-port kind.
InternalBlockTypeEnum controlPortBlockType(ControlPortType kind);
// Makes a TestControlPort of the kind its request asks for (by control-port kind, else by type).
vntest::BlockFactory controlPortFactory(HookLog& log);

// The parameter list of the test kinds: the six numbered-port parameters only.
class TestNumberedPortPrmDescs final : public NumberedPortBlockPrmDescs,
                                       public VNPrmDescListSingleton<TestNumberedPortPrmDescs> {
public:
    TestNumberedPortPrmDescs() = default;
    vnsvStringOrID getBlockDescription() const override;
    const char* getHelpKey() const override { return "TESTPORT"; }
};

// An Inport-like (66), Inport-shadow-like (67, with a master) or Outport-like (89) block of the
// numbered-port base. It answers the port-block record of its kind and logs each postSetPortNumber
// ("postSetPortNumber(n)") and handleShadow_AddBlock when given a log.
class TestNumberedPort final : public NumberedPortBlock {
public:
    TestNumberedPort(InternalBlockTypeEnum type, VnBlockContext* context) : NumberedPortBlock(type, context) {}
    explicit TestNumberedPort(const TestNumberedPort* other) : NumberedPortBlock(other), mLog(other->mLog) {}
    VNBlock* Clone() const override { return new TestNumberedPort(this); }

    const NumberedPortBlockPrmDescs* getPrmDescs() const override { return TestNumberedPortPrmDescs::getInstance(); }
    // {-2, number, sub-index} for an Inport, {9, number, sub-index} for an Outport, else no port block.
    VNPortBlockInfo getPortBlockInfo() const override;
    void postSetPortNumber(int newNumber) override;
    void handleShadow_AddBlock(vnGraph* graph) override;
    NumberedPortBlock* getInportShadowMaster() const override { return mMaster; }
    // A shadow (67) is of the inport kind, as the Inport block's shadow is.
    int getBlockInterfaceElementType() const override
    {
        return getBlockType() == INPORTSHADOW_BLOCK ? INTERFACE_ELEMENT_INPORT
                                                    : NumberedPortBlock::getBlockInterfaceElementType();
    }

    void setLog(HookLog* log) noexcept { mLog = log; }
    void setMaster(NumberedPortBlock* master) noexcept { mMaster = master; }

private:
    HookLog* mLog = nullptr;
    NumberedPortBlock* mMaster = nullptr;
};

// Makes a TestNumberedPort of the request's type, numbered as the request says (1 when it does not),
// with the Port text of its number and the request's name as its port name.
vntest::BlockFactory numberedPortFactory();

} // namespace lbtest
