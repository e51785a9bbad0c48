#include "tests/langblocks/support/PortBlockKinds.hpp"

namespace lbtest {

// The name is logged before the inner task runs, so nested decorations log outermost first: a
// trigger task wrapped by an enable one gives "enable", then "trigger". A null inner task ends the
// chain.
void NamedTask::doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock)
{
    mLog.push_back(mName);
    if (mInner != nullptr) {
        mInner->doWork(subsystem, simBlock);
    }
}

TestControlPort::TestControlPort(ControlPortType kind, VnBlockContext* context, HookLog* log)
    : ControlPortBlock(controlPortBlockType(kind), context), mKind(kind), mLog(log)
{}

const char* TestControlPort::kindName() const
{
    // Indexed by the kind's value, so the order must match ControlPortType and a kind must lie in
    // 0 to 3.
    static const char* const names[] = {"enable", "trigger", "action", "reset"};
    return names[mKind];
}

void TestControlPort::note(const char* hook) const
{
    if (mLog != nullptr) {
        mLog->push_back(std::string(kindName()) + ":" + hook);
    }
}

void TestControlPort::postSubsysEvalParams(VNBlock* subsystem)
{
    // The base runs first, so the entry appears only once its work has returned.
    ControlPortBlock::postSubsysEvalParams(subsystem);
    note("postSubsysEvalParams");
}

void TestControlPort::postSubsysDoPostPropagationTasks(VNBlock*)
{
    note("postSubsysDoPostPropagationTasks");
}

void TestControlPort::postSubsysRegisterZcSignalInfo(VNBlock*)
{
    note("postSubsysRegisterZcSignalInfo");
}

void TestControlPort::postSubsysComputeZcSignal(const VNBlock*, vnSimBlock_tag*, vnZcSignalType)
{
    note("postSubsysComputeZcSignal");
}

SubsystemTask* TestControlPort::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    // The new task takes ownership of the given one, so the caller must go on with the returned
    // pointer. Without a log the task comes back unwrapped. The entry it logs is the bare kind
    // name, with no hook part.
    return mLog == nullptr ? task : new NamedTask(kindName(), *mLog, task);
}

void TestControlPort::drawControlPortIconOnSubsystem(WinRec_tag*, const krrect*) const
{
    note("drawControlPortIconOnSubsystem");
}

void TestControlPort::drawIconInRect(WinRec_tag*, const krrect*) const
{
    note("drawIconInRect");
}

bool TestControlPort::canHaveOutputPort() const
{
    return mKind == CONTROLPORT_ENABLE || mKind == CONTROLPORT_TRIGGER;
}

bool TestControlPort::canAddToRootGraph() const
{
    return mKind == CONTROLPORT_ENABLE || mKind == CONTROLPORT_TRIGGER;
}

bool TestControlPort::outputComputedBySubsystem() const
{
    return mKind == CONTROLPORT_TRIGGER;
}

bool TestControlPort::outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const
{
    return mKind == CONTROLPORT_ENABLE;
}

bool TestControlPort::outputPortMustHaveSameUnitAsSubsysCtrlPort() const
{
    return mKind == CONTROLPORT_ENABLE;
}

bool TestControlPort::supportsSigProp() const
{
    return mKind != CONTROLPORT_ACTION;
}

bool TestControlPort::setTsForResetableOutports() const
{
    return mKind == CONTROLPORT_ENABLE;
}

bool TestControlPort::canBackPropTs() const
{
    return mKind != CONTROLPORT_TRIGGER;
}

bool TestControlPort::treatAsNonVirtualInTsTable() const
{
    return mKind == CONTROLPORT_ENABLE || mKind == CONTROLPORT_RESET;
}

void TestControlPort::SetCompInputPortTypePropInfo(VNBlock*, int, vnTypeInfo*,
                                                   vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                   vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
}

void TestControlPort::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                    vn_propagation::PropMgr::BlocksQ* queue,
                                                    vn_propagation::PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

InternalBlockTypeEnum controlPortBlockType(ControlPortType kind)
{
    // Same index order as the names in kindName; controlPortFactory also searches this table
    // backwards, from type to kind.
    static const InternalBlockTypeEnum types[] = {ENABLEPORT_BLOCK, TRIGGERPORT_BLOCK, ACTIONPORT_BLOCK,
                                                  RESETPORT_BLOCK};
    return types[kind];
}

vntest::BlockFactory controlPortFactory(HookLog& log)
{
    return [&log](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        int kind = r.controlPortType;
        // A negative kind means the request named none, so each kind's block type is tried until
        // one matches. For a TRIGGERPORT_BLOCK request, enable leaves -1, trigger sets its own
        // value, and the loop ends. A kind given in the request skips the search.
        for (int k = CONTROLPORT_ENABLE; kind < 0 && k <= CONTROLPORT_RESET; ++k) {
            kind = controlPortBlockType(static_cast<ControlPortType>(k)) == r.type ? k : -1;
        }
        if (kind < 0) {
            return nullptr;
        }
        return std::make_unique<TestControlPort>(static_cast<ControlPortType>(kind), r.context, &log);
    };
}

vnsvStringOrID TestNumberedPortPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID("A port block of the tests");
}

VNPortBlockInfo TestNumberedPort::getPortBlockInfo() const
{
    switch (getBlockType()) {
    case INPORT_BLOCK:
        return {-2, getPortNumber(), getPortSubIndex()};
    case OUTPORT_BLOCK:
        return {9, getPortNumber(), getPortSubIndex()};
    // An inport shadow lands here too, although getBlockInterfaceElementType counts it as an
    // inport.
    default:
        return {};
    }
}

void TestNumberedPort::postSetPortNumber(int newNumber)
{
    // The log is null until setLog is called, and numberedPortFactory does not call it, so its
    // blocks stay silent until a test does.
    if (mLog != nullptr) {
        mLog->push_back("postSetPortNumber(" + std::to_string(newNumber) + ")");
    }
}

void TestNumberedPort::handleShadow_AddBlock(vnGraph*)
{
    if (mLog != nullptr) {
        mLog->push_back("handleShadow_AddBlock");
    }
}

vntest::BlockFactory numberedPortFactory()
{
    return [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        // Numbered before it has a context, as a block read from a model file: nothing is reported.
        auto port = std::make_unique<TestNumberedPort>(r.type, nullptr);
        // Zero and negative numbers both become 1. The number is then stored twice, as the port
        // number and as the parameter's text, and the two must agree.
        const int number = r.portNumber > 0 ? r.portNumber : 1;
        port->setPortNumber(number);
        port->setGrParamValue(NumberedPortBlock::PRM_PORT, std::to_string(number).c_str());
        port->setBlockContext(r.context);
        port->setPortName(r.name);
        return port;
    };
}

} // namespace lbtest
