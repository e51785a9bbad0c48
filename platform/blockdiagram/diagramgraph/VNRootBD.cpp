/*
 * Builds a block diagram with its tables and root graph, registers it in the set of open diagrams,
 * and takes it all down in a fixed order. Subsystem graphs are kept in a list in creation order,
 * while their owner blocks refer to them by plain pointer. Parts that not every diagram needs,
 * such as the signals manager, engine data, execution plan and harness manager, are made on first
 * request. Connection callbacks are the exception to per-diagram state: they sit in one
 * process-wide table keyed by port handle.
 */
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/BdPropertiesHashTable.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnHarnessManager.hpp"
#include "platform/blockdiagram/diagramgraph/VnHighlightData.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/execplan/Application.hpp"
#include "platform/blockdiagram/execplan/VntpGraph.hpp"
#include <unordered_map>
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"

#include <utility>
#include <algorithm>

// Members are initialised in their declaration order, which puts the root graph after the tables
// and the properties, so those exist when the graph receives this pointer. Members declared after
// the root graph, such as the list of subsystem graphs, are not yet constructed at that moment.
VNRootBD::VNRootBD(std::u16string name)
    : mName(std::move(name)),
      mDataTypes(std::make_unique<VNTypeSys::DataTypeTable>()),
      mUnits(std::make_unique<VNUnitSys::UnitTable>()),
      mSymbolicDims(std::make_unique<VNTypeSys::SymbolicDimsTable>()),
      mConfigSet(std::make_unique<VNConfigSet>()),
      mCompInfo(std::make_unique<VNRootBDCompInfo>()),
      mEditParams(std::make_unique<vnBlockDiagramEditParams>()),
      mLoadSave(std::make_unique<vnBlockDiagramLoadSave>()),
      mProperties(std::make_unique<BdPropertiesHashTable>()),
      mRootGraph(std::make_unique<vnGraph>(this, vnGraph::OWNER_ROOT))
{
    // Registration comes last, so a lookup by name cannot meet a half-built diagram.
    vnBlockDiagramSet::add(this);
}

VNRootBD::~VNRootBD()
{
    // Compiled data points at blocks; blocks of subsystem graphs are owned by those graphs, whose
    // owners live in graphs above. Take the compiled diagram down first, then the subsystem graphs
    // innermost first (made last), then the root graph.
    // While the diagram goes, a block leaves its graph alone: graphs go here, in this order.
    vnBlockDiagramSet::remove(this);
    // The table maps subsystem blocks to graphs that are about to go, so it is emptied while they
    // still exist.
    mProperties->clear();
    mCompBD.reset();
    mRootSubsystem.reset();
    while (!mGraphs.empty()) {
        // The graph leaves the list before it is destroyed, so a nested destroySubsystemGraph call
        // cannot find it and destroy it twice. The loop tests the list afresh each time because
        // such calls may shorten it.
        std::unique_ptr<vnGraph> last = std::move(mGraphs.back());
        mGraphs.pop_back();
        last.reset();
    }
    mRootGraph.reset();
}

void VNRootBD::setHighlightData(std::unique_ptr<VnHighlightData> data) noexcept
{
    mHighlightData = std::move(data);
}

std::u16string VNRootBD::getModelRefParamArgNames() const
{
    std::u16string names;
    for (const ModelArgument& argument : mModelArguments) {
        // The comma goes in front of each name but the first: arguments Kp and Ki give "Kp,Ki",
        // and no arguments give an empty text.
        if (!names.empty()) {
            names += u',';
        }
        names += argument.name;
    }
    return names;
}

VNRootBD* VNRootBD::handle2block_diagram(double handle) noexcept
{
    // Null for a handle that resolves to no object or to an object that is not a diagram.
    return dynamic_cast<VNRootBD*>(Handle2Object(handle));
}

namespace {
// The ports' connection callbacks, by port handle (a port that goes takes its handle with it).
std::unordered_map<double, std::u16string>& connectionCallbacks()
{
    static std::unordered_map<double, std::u16string> table;
    return table;
}
} // namespace

const std::u16string& VNRootBD::getConnectionCallback(const vnPort* port)
{
    static const std::u16string none;
    // The handle must still resolve to this very port; otherwise the port counts as having no
    // callback, whatever the table holds.
    if (port == nullptr || Handle2Object(port->getHandle()) != port) {
        return none;
    }
    auto it = connectionCallbacks().find(port->getHandle());
    // The answer is a reference into the table. It survives the insertion of other ports' entries,
    // but not the erasure of this port's entry, and a later set for the port changes the text
    // behind it.
    return it == connectionCallbacks().end() ? none : it->second;
}

vnsvDiagnosticImpl* VNRootBD::setConnectionCallback(vnPort* port, const std::u16string& text, int)
{
    if (port == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("setConnectionCallback: no port"), "");
    }
    // Empty text removes the entry, so the table holds only ports with a callback and the getter
    // answers its shared empty string for the rest.
    if (text.empty()) {
        connectionCallbacks().erase(port->getHandle());
    } else {
        connectionCallbacks()[port->getHandle()] = text;
    }
    return nullptr;
}

vnGraph* VNRootBD::createSubsystemGraph(VNBlock* owner)
{
    mGraphs.push_back(std::make_unique<vnGraph>(this, vnGraph::OWNER_BLOCK));
    // The plain pointer stays valid when the list grows, since only the owning pointers move and
    // not the graphs.
    vnGraph* g = mGraphs.back().get();
    g->setOwner(owner);
    mProperties->setSSGraphical(owner, g);
    return g;
}

void VNRootBD::destroySubsystemGraph(vnGraph* graph)
{
    const auto it = std::find_if(mGraphs.begin(), mGraphs.end(),
                                 [graph](const std::unique_ptr<vnGraph>& g) { return g.get() == graph; });
    if (it == mGraphs.end()) {
        return;
    }
    // Out of the list before it goes: its blocks may destroy graphs of their own meanwhile.
    std::unique_ptr<vnGraph> doomed = std::move(*it);
    // The erase happens before the graph's destructor runs, because nested calls change this same
    // list and would invalidate the iterator.
    mGraphs.erase(it);
    doomed.reset();
}

void VNRootBD::setRootSubsystem(std::unique_ptr<VNBlock> block)
{
    // A root subsystem set earlier is destroyed by this assignment; passing null just removes it.
    mRootSubsystem = std::move(block);
    // The root subsystem stands for the root graph without owning it: the root graph keeps no owner.
    if (mRootSubsystem != nullptr) {
        mRootSubsystem->mOwnedGraph = mRootGraph.get();
    }
}

void VNRootBD::recordPortAttributeDisplay(PortAttributeDisplay what, bool show) noexcept
{
    // Every request counts, even one that changes nothing: show followed by hide leaves a count of
    // 2 and a shown state of false.
    ++mDisplayRequests[what];
    mDisplayShown[what] = show;
}

void VNRootBD::setCompBD(std::unique_ptr<VNCompBD> compiled)
{
    mCompBD = std::move(compiled);
}

vnes::SignalsManager& VNRootBD::getSignalsManager() const
{
    if (mSignals == nullptr) {
        // The member is mutable, so a const diagram can still create its manager here.
        mSignals = std::make_shared<vnes::SignalsManager>();
    }
    return *mSignals;
}

void vbd_dirtyNotUpdatingBlockMTimesThrows(VNRootBD* diagram, bool)
{
    if (diagram == nullptr) {
        return;
    }
    // The lock is checked before the flag is touched, so a refused call leaves the dirty state as
    // it was.
    if (diagram->isLocked()) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::Engine::BlockDiagramLocked(diagram->getName()), ""));
    }
    diagram->setDirty(true);
}

void VNRootBD::resetOpaqueSlot(OpaqueSlot slot, std::shared_ptr<void> object) noexcept
{
    // The old object goes only after the slot holds the new one, so that its destructor finds the
    // diagram in a consistent state.
    std::shared_ptr<void> previous = std::exchange(mOpaqueSlots[static_cast<std::size_t>(slot)], std::move(object));
    previous.reset();
}

std::shared_ptr<void> VNRootBD::releaseOpaqueSlot(OpaqueSlot slot) noexcept
{
    // The slot is emptied without destroying the object, which now lives as long as the caller or
    // another holder keeps the pointer.
    return std::exchange(mOpaqueSlots[static_cast<std::size_t>(slot)], nullptr);
}

// --- For Each per-iteration evaluation

VNRootBD::EngineData& VNRootBD::makeEngineData()
{
    // getEngineData answers null until this has run once; later calls keep the existing status
    // byte and workspace.
    if (mEngineData == nullptr) {
        mEngineData = std::make_unique<EngineData>();
    }
    return *mEngineData;
}

// --- execution plan and task partitioning

vnexec::execspec::app::Application& VNRootBD::getExecutionPlan()
{
    if (mExecutionPlan == nullptr) {
        mExecutionPlan = std::make_unique<vnexec::execspec::app::Application>();
    }
    return *mExecutionPlan;
}

vntp::core::Graph& VNRootBD::taskConnectivityGraph()
{
    if (mTaskConnectivityGraph == nullptr) {
        mTaskConnectivityGraph = std::make_unique<vntp::core::Graph>();
    }
    return *mTaskConnectivityGraph;
}

// References handed out earlier by getExecutionPlan and taskConnectivityGraph are invalid after
// this; the next call to either makes a new, empty object.
void VNRootBD::resetExecutionPlan() noexcept
{
    mTaskConnectivityGraph.reset();
    mExecutionPlan.reset();
}

// --- push to library

VNRootBD* VNRootBD::setLock(int lockType, unsigned sideEffects)
{
    mLastLockSideEffects = sideEffects;
    // Any value other than LOCK_UNLOCKED locks, so 1 and 7 have the same effect.
    mLocked = lockType != LOCK_UNLOCKED;
    return this;
}

vn::simharness::VnHarnessManager* VNRootBD::getHarnessManager() const
{
    if (mHarnessManager == nullptr) {
        mHarnessManager = std::make_unique<vn::simharness::VnHarnessManager>(this);
    }
    return mHarnessManager.get();
}

vnsvDiagnosticImpl* VNRootBD::getBlockDiagramHandle(const std::u16string& name, VNRootBD** diagram)
{
    VNRootBD* found = vnBlockDiagramSet::nameToBlockDiagram(name);
    // The out-argument is optional and is written before the check, so on failure it holds null
    // and not an old value.
    if (diagram != nullptr) {
        *diagram = found;
    }
    if (found == nullptr) {
        return vnsvCreateDiagnostic(Vantric::Engine::UnableToLoadBd(name), "");
    }
    return nullptr;
}
