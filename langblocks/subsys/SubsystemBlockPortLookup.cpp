// How other blocks and the engine find the port blocks inside a subsystem (by index, by name, the
// control-port blocks and their compiled twins), the action source, state owners by name, the proxy
// links between subsystems and the finishing step of model loading.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <unordered_set>

namespace {

// The blocks that may drive an action port: If and Switch Case blocks.
bool isActionSource(const VNBlock* block) noexcept
{
    // A null block is accepted and answers false, so setActionBlock can pass on the block of a
    // source entry without checking it first.
    return block != nullptr && (block->getBlockType() == IF_BLOCK || block->getBlockType() == SWITCHCASE_BLOCK);
}

// The name a data port block is found by: its port name while composite ports are on, else its name.
std::u16string lookupName(const VNBlock* block)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        if (const auto* port = dynamic_cast<const NumberedPortBlock*>(block)) {
            // Only a NumberedPortBlock has a port name to offer here. Any other block, such as a
            // control port block reached from getDataInportBlock, is still matched by its block
            // name.
            return port->getPortName();
        }
    }
    return block->getName();
}

// Expects trimmedName to be trimmed already, as both callers do once before their loop. The
// candidate's own name is trimmed here, so blanks around either name do not prevent a match.
bool namesMatch(const VNBlock* candidate, const std::u16string& trimmedName, bool prefix)
{
    const std::u16string own = vnsvTrimUString(lookupName(candidate));
    // The prefix form passes the fixed limit MAX_PREFIX_NAME_MATCH, not the length of the name
    // looked for.
    return prefix ? vnsvStrncmpWS(own, trimmedName, SubsystemBlock::MAX_PREFIX_NAME_MATCH) == 0
                  : vnsvStrcmpWS(own, trimmedName) == 0;
}

// A null record means that there are no compiled control ports, so the getComp getters built on
// this return null instead of failing. The slot is used as an index unchecked and must be one of
// the GRAPH_SLOT constants.
VNBlock* compSlot(const VnCompCtrlPortRecord* record, int slot) noexcept
{
    return record == nullptr ? nullptr : record->blocks[slot];
}

// The enable port block given, split by whether it runs in hardware-enable mode.
VNBlock* enableIn(VNBlock* enable, bool hardwareMode) noexcept
{
    // For one enable block exactly one of the two modes matches. The normal getter and the
    // hardware-enable getter therefore never both return it.
    return enable != nullptr && enable->getIsInHardwareEnvironment() == hardwareMode ? enable : nullptr;
}

// Appends to out and never clears it, so the recursive calls gather into one list. The order is
// depth first: a block comes before the blocks inside it, and those come before its next sibling.
void collectStateOwners(const vnGraph* graph, const std::string& stateName, std::vector<VNBlock*>& out)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* block : graph->getBlocks()) {
        // Blocks with GR_FLAG_TOP are neither compared nor entered.
        if ((block->getGrFlagWord() & VNRootBlock::GR_FLAG_TOP) != 0) {
            continue;
        }
        if (block->getGrIsStateOwnerBlock() && BlockAccess::AccessStateUtil::getOwnerStateName(block) == stateName) {
            out.push_back(block);
        }
        // This test is separate from the one above, so a subsystem that matched as a state owner
        // is still searched inside.
        if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block)) {
            collectStateOwners(subsystem->get_subsystem_graph(), stateName, out);
        }
    }
}

VNBlock* resolve(double handle) noexcept
{
    return VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

// A handle a proxy link may hold: none (-1) or a subsystem block's.
bool isValidProxyHandle(double handle) noexcept
{
    // The exact comparison works because -1.0 has an exact double representation, and it is the
    // same value that the getters return when there is no info record.
    if (handle == -1.0) {
        return true;
    }
    const VNBlock* block = resolve(handle);
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

// Follows one kind of proxy link from the block. A link chain may come back on itself (two
// subsystems made each other's proxy): the walk then stops at the first block it reaches again.
VNBlock* followProxy(VNBlock* block, bool follow, double (SubsystemBlock::*handleOf)() const noexcept)
{
    VNBlock* current = block;
    std::unordered_set<const VNBlock*> visited;
    // The cast ends the walk at a null block or at one that is not a subsystem. Such a starting
    // block is returned as it came, so a null input gives null.
    while (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(current)) {
        VNBlock* next = resolve((subsystem->*handleOf)());
        // Without follow only one link is taken. A block with no resolvable link stands for
        // itself, so the result is null only when the starting block is null.
        if (!follow) {
            return next == nullptr ? current : next;
        }
        if (next == nullptr) {
            return current;
        }
        // The current block is recorded before next is tested, so a block linked to itself is
        // caught at once. With A linked to B and B to A, a walk from A records A, moves to B,
        // records B, finds A again and returns A. A walk from B returns B in the same way.
        visited.insert(current);
        if (visited.count(next) != 0) {
            return next;
        }
        current = next;
    }
    return current;
}

} // namespace

// ---- by index --------------------------------------------------------------------------------------

VNBlock* SubsystemBlock::getInportBlock(int i) const
{
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    if (VNBlock* inport = graph->getPortMap().inport(i)) {
        return inport;
    }
    // An empty slot within the data inports has no block and must not be taken for a control port.
    // With two inports, index 1 without a block gives null, while index 2 goes on to the control
    // port lookup.
    if (i < graph->getPortMap().nInports()) {
        return nullptr;
    }
    return getCtrlPortBlkGivenInputPortIndex(i);
}

VNBlock* SubsystemBlock::getOutportBlock(int i) const
{
    // Unlike getInportBlock, there is no fallback to control ports, since those are looked up
    // among the input ports only.
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getPortMap().outport(i);
}

VNBlock* SubsystemBlock::getConnportBlock(int i) const
{
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getConnectionPortBlock(i);
}

VNBlock* SubsystemBlock::getCtrlPortBlkGivenInputPortIndex(int i) const
{
    const vnPort* port = getGrInputPort(i);
    if (port == nullptr) {
        return nullptr;
    }
    const ControlPortMgr::RegistryEntry& entry = ControlPortMgr::lookupPortSignalType(port->getKind());
    // The comparison is unsigned and CONTROLPORT_RESET is the highest index accepted. The cast
    // below relies on this check to get a value within the control port range.
    if (entry.fIndex > static_cast<unsigned>(CONTROLPORT_RESET)) {
        return nullptr; // not a control port
    }
    return getCtrlPortBlkGivenCtrlPortType(static_cast<ControlPortType>(entry.fIndex));
}

// ---- by name ---------------------------------------------------------------------------------------

VNBlock* SubsystemBlock::getDataInportBlock(const std::u16string& name, bool prefix) const
{
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    const std::u16string key = vnsvTrimUString(name);
    const GraphPortMap& ports = graph->getPortMap();
    // Ports are tried in index order, so when several names match, the lowest index wins.
    for (int j = 0; j < getGrNumDataInputPorts(); ++j) {
        VNBlock* candidate = ports.inport(j);
        if (candidate == nullptr) {
            // Same rule as in getInportBlock: an empty data slot is skipped, and only indexes past
            // the data inports are tried as control ports.
            if (j < ports.nInports()) {
                continue;
            }
            candidate = getCtrlPortBlkGivenInputPortIndex(j);
            if (candidate == nullptr) {
                continue;
            }
        }
        if (namesMatch(candidate, key, prefix)) {
            return candidate;
        }
    }
    return nullptr;
}

VNBlock* SubsystemBlock::getDataOutportBlock(const std::u16string& name, bool prefix) const
{
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    const std::u16string key = vnsvTrimUString(name);
    for (int j = 0; j < getGrNumDataOutputPorts(); ++j) {
        VNBlock* candidate = graph->getPortMap().outport(j);
        if (candidate != nullptr && namesMatch(candidate, key, prefix)) {
            return candidate;
        }
    }
    return nullptr;
}

// ---- control-port blocks -----------------------------------------------------------------------------

VNBlock* SubsystemBlock::getEnablePortBlock() const noexcept
{
    // Returns null when the enable port exists but is in hardware-enable mode, so null here does
    // not prove that the subsystem has no enable port.
    return enableIn(getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ENABLE), false);
}

VNBlock* SubsystemBlock::getEnablePortBlockInHardwareEnableMode() const noexcept
{
    return enableIn(getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ENABLE), true);
}

// The caller must supply room for two entries, and both are always written. The second is filled
// only for an enable port combined with a trigger; every other kind is reported alone in the
// first.
void SubsystemBlock::getCtrlPortBlocks(VNBlock* out[2]) const noexcept
{
    out[0] = nullptr;
    out[1] = nullptr;
    // Asks by control port type instead of through getEnablePortBlock, so an enable port counts in
    // either mode.
    if (VNBlock* enable = getCtrlPortBlkGivenCtrlPortType(CONTROLPORT_ENABLE)) {
        out[0] = enable;
        out[1] = getTriggerPortBlock();
        return;
    }
    // The order sets the priority: the first kind present is reported and the rest are ignored.
    for (VNBlock* candidate : {getTriggerPortBlock(), getIteratorBlock(), getActionPortBlock(), getResetPortBlock()}) {
        if (candidate != nullptr) {
            out[0] = candidate;
            return;
        }
    }
}

VNBlock* SubsystemBlock::getCompEnablePortBlock() const noexcept
{
    return enableIn(compSlot(mCompCtrlPortRecord, GRAPH_SLOT_ENABLE), false);
}

VNBlock* SubsystemBlock::getCompEnablePortBlockInHardwareEnableMode() const noexcept
{
    return enableIn(compSlot(mCompCtrlPortRecord, GRAPH_SLOT_ENABLE), true);
}

VNBlock* SubsystemBlock::getCompTriggerPortBlock() const noexcept
{
    return compSlot(mCompCtrlPortRecord, GRAPH_SLOT_TRIGGER);
}

VNBlock* SubsystemBlock::getCompActionPortBlock() const noexcept
{
    return compSlot(mCompCtrlPortRecord, GRAPH_SLOT_ACTION);
}

VNBlock* SubsystemBlock::getCompResetPortBlock() const noexcept
{
    return compSlot(mCompCtrlPortRecord, GRAPH_SLOT_RESET);
}

VNBlock* SubsystemBlock::getCompIteratorBlock() const noexcept
{
    return compSlot(mCompCtrlPortRecord, GRAPH_SLOT_ITERATOR);
}

bool SubsystemBlock::getCompIsForEachSS() const noexcept
{
    return VNImplicitIteratorUtil::IsForEachBlock(getCompIteratorBlock());
}

// ---- action source and state owners ----------------------------------------------------------------

void SubsystemBlock::setActionBlock()
{
    auto* actionPort = dynamic_cast<ActionPortBlock*>(getActionPortBlock());
    if (actionPort == nullptr) {
        return;
    }
    const VneActSrcs* sources = vneGetActSrcs(this, actionPort->getGrSubsysPortIndex(this));
    // Only the first source is examined. If it is not an If or Switch Case block, later sources
    // are not tried.
    if (sources != nullptr && !sources->empty() && isActionSource(sources->front().getBlock())) {
        actionPort->setActionBlock(sources->front().getBlock(), static_cast<std::int16_t>(sources->front().getPort()));
    } else {
        // Clears what an earlier call stored, so the port does not keep a source that is no longer
        // connected.
        actionPort->setActionBlock(nullptr, -1);
    }
}

VNBlock* SubsystemBlock::getActionBlock() const
{
    // Reads back what setActionBlock last stored on the action port and does not trace the
    // connection again.
    const auto* actionPort = dynamic_cast<const ActionPortBlock*>(getActionPortBlock());
    return actionPort == nullptr ? nullptr : actionPort->getActionBlock();
}

std::vector<VNBlock*> SubsystemBlock::getStateOwnerBlockWithStateName(const std::u16string& stateName) const
{
    std::vector<VNBlock*> owners;
    collectStateOwners(get_subsystem_graph(), fl::i18n::to_string(stateName), owners);
    return owners;
}

// ---- proxy links -----------------------------------------------------------------------------------

double SubsystemBlock::getProxyParentHandle() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    return record == nullptr ? -1.0 : record->proxyParentHandle;
}

double SubsystemBlock::getProxyChildHandle() const noexcept
{
    const SubsystemInfoRecord* record = getSubsystemInfoRecord();
    return record == nullptr ? -1.0 : record->proxyChildHandle;
}

vnsvDiagnosticImpl* SubsystemBlock::setProxyParentHandle(double handle)
{
    // The check comes before the write, so a refused handle leaves the stored link unchanged. Only
    // this block's record is written, never that of the block at the other end.
    if (!isValidProxyHandle(handle)) {
        return vnsvCreateDiagnostic(Vantric::blocks::SSProxyInvalid(), "");
    }
    if (SubsystemInfoRecord* record = getSubsystemInfoRecord()) {
        record->proxyParentHandle = handle;
    }
    return nullptr;
}

vnsvDiagnosticImpl* SubsystemBlock::setProxyChildHandle(double handle)
{
    if (!isValidProxyHandle(handle)) {
        return vnsvCreateDiagnostic(Vantric::blocks::SSProxyInvalid(), "");
    }
    if (SubsystemInfoRecord* record = getSubsystemInfoRecord()) {
        record->proxyChildHandle = handle;
    }
    return nullptr;
}

VNBlock* SubsystemBlock::getProxyParent(VNBlock* block, bool follow)
{
    return followProxy(block, follow, &SubsystemBlock::getProxyParentHandle);
}

VNBlock* SubsystemBlock::getProxyChild(VNBlock* block, bool follow)
{
    return followProxy(block, follow, &SubsystemBlock::getProxyChildHandle);
}

// ---- model loading ---------------------------------------------------------------------------------

void SubsystemBlock::vnModelConstructorDoFinishBlock()
{
    auto* trigger = dynamic_cast<TriggerPortBlock*>(getTriggerPortBlock());
    // The pending settings are used once, whatever happens to them.
    const bool pending = mPendingIsVantricFunction;
    // Cleared before the settings are applied, because ThrowException below may leave the method
    // early. Without a trigger port the pending request is dropped.
    mPendingIsVantricFunction = false;
    if (pending && trigger != nullptr) {
        trigger->setIsVantricFunction(true);
        if (vnsvDiagnosticImpl* diagnostic = trigger->setFunctionPrototypeString(mPendingFunctionPrototype)) {
            ThrowException(diagnostic);
        }
    }

    // Also reached by a trigger that was already marked as a function, with nothing pending.
    if (trigger != nullptr && trigger->getIsVantricFunction()) {
        // An existing function name is kept; only an empty one is filled from the block name. This
        // is done before the hand-off so that the trigger is passed on with its name set.
        if (trigger->getFunctionName().empty()) {
            trigger->setFunctionName(fl::i18n::to_string(trigger->getName()));
        }
        VNGraphicalClasses::getGraphicalClassesContext().handOffLoadedTrigger(trigger, get_subsystem_graph());
    }
}

VN_FILE_STATICS();
