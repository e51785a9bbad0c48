#include "langblocks/ctrlport/ControlPortBlock.hpp"

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

namespace {

// The registry record of the block's kind (the invalid record for a kind outside the registry).
const ControlPortMgr::RegistryEntry& entryOf(const ControlPortBlock& block)
{
    switch (block.getRegistryIndex()) {
    case CONTROLPORT_ENABLE:
        return REGISTRY_ENTRY_ENABLE_PORT;
    case CONTROLPORT_TRIGGER:
        return REGISTRY_ENTRY_TRIGGER_PORT;
    case CONTROLPORT_ACTION:
        return REGISTRY_ENTRY_ACTION_PORT;
    case CONTROLPORT_RESET:
        return REGISTRY_ENTRY_RESET_PORT;
    default:
        return REGISTRY_ENTRY_INVALID;
    }
}

bool hasPortType(const VNBlock* subsystem, int port, int type)
{
    const vnPort* p = subsystem->getGrInputPort(port);
    return p != nullptr && p->getKind() == type;
}

} // namespace

ControlPortBlock::ControlPortBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

ControlPortBlock::ControlPortBlock(const ControlPortBlock& other) : VNBlock(other) {}

ControlPortBlock::~ControlPortBlock() = default;

void ControlPortBlock::postSubsysEvalParams(VNBlock*)
{
    fSubsysCtrlInputWidth = 0;
    fSubsysCtrlInputPortIdx = -1;
    fNumZcSignals = 0;
    fZcSignalIdx = -1;
}

void ControlPortBlock::postSubsysDoPostPropagationTasks(VNBlock*) {}

void ControlPortBlock::postSubsysRegisterZcSignalInfo(VNBlock*) {}

void ControlPortBlock::postSubsysComputeZcSignal(const VNBlock*, vnSimBlock_tag*, vnZcSignalType) {}

SubsystemTask* ControlPortBlock::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

SubsystemTask* ControlPortBlock::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool) const
{
    return task;
}

void ControlPortBlock::drawControlPortIconOnSubsystem(WinRec_tag*, const krrect*) const {}

int ControlPortBlock::getPortSignalType() const
{
    return static_cast<int>(entryOf(*this).fPortSignalType);
}

int ControlPortBlock::getPortVectorIndex() const
{
    return entryOf(*this).fPortVectorIndex;
}

int ControlPortBlock::getGrSubsysPortIndex(const VNBlock* subsystem) const
{
    if (subsystem == nullptr) {
        return -1;
    }
    const int n = subsystem->getGrNumInputPorts();
    if (n < 2) {
        return 0;
    }
    const int type = getPortSignalType();
    for (int i = n - 1; i >= 0; --i) {
        if (hasPortType(subsystem, i, type)) {
            return i;
        }
    }
    return -1;
}

int ControlPortBlock::findSubsysPortForIcon(const VNBlock* subsystem) const
{
    const int n = subsystem->getGrNumInputPorts();
    const int type = getPortSignalType();
    for (int i = n - 1; i >= 0; --i) {
        if (hasPortType(subsystem, i, type)) {
            return i;
        }
    }
    return -1;
}

void ControlPortBlock::postSubsysDrawIcon(VNBlock* subsystem, WinRec_tag* window, const krrect* rect)
{
    const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem);
    if (ss == nullptr || ss->GetIsVantricFunctionBlock() || findSubsysPortForIcon(subsystem) < 0) {
        return;
    }
    drawControlPortIconOnSubsystem(window, rect);
}

VN_FILE_STATICS();
