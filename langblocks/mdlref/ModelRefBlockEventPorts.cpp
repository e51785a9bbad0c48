// The model block's event input ports: which exist, how they are numbered among the input ports,
// their text form, the list the referenced model calls for and the notice when the two differ.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

namespace prm = mdlref::prm;

// The event ports need function-call data type 9 on each port.
constexpr int FCN_CALL_DATA_TYPE = 9;
// The index type every event input port's values carry.
constexpr int EVENT_PORT_INDEX_TYPE = 2;
// The first release whose model files can describe model event ports.
constexpr vnu::VantricVersion FIRST_RELEASE_WITH_EVENT_PORTS{8, 8};

bool on(const VnFeature* feature)
{
    return feature->value() > 0;
}

bool boolPrm(const ModelRefBlock* block, int index)
{
    return block->getGrParamIntValue(index) != 0;
}

// An index without a descriptor gives an empty prompt, so callers need no null check.
std::string promptOf(int index)
{
    const VNPrmDesc* desc = ModelRefBlockPrmDescs::getInstance().getPrmDescAt(index);
    return desc == nullptr ? std::string() : fl::i18n::to_string(desc->getPrompt().getDisplayText().ustring());
}

} // namespace

// ---- numbering and index queries -----------------------------------------------------------------

int ModelRefBlock::getGrNumMdlEventInputPorts() const noexcept
{
    return mMdlEventPortInfo.getNumEventPorts();
}

// Event ports occupy the end of the data inputs: 5 data inputs with 2 events start at index 3. The
// indices kept in the port info count from this port, so the other queries add it to them.
int ModelRefBlock::getFirstMdlEventInputPortIndex() const noexcept
{
    const int events = getGrNumMdlEventInputPorts();
    return events == 0 ? -1 : getGrNumDataInputPorts() - events;
}

// Starts from the count of all input ports, not from the data input count that the index queries
// use.
int ModelRefBlock::getGrNumNonMdlEventInputPorts() const noexcept
{
    return getGrNumInputPorts() - getGrNumMdlEventInputPorts();
}

bool ModelRefBlock::getGrInputPortIsMdlEventInputPort(int port) const noexcept
{
    const int events = getGrNumMdlEventInputPorts();
    // The test for zero events is needed: without it, a block with no event ports would accept
    // port numbers from the data input count upward.
    return events != 0 && port >= getGrNumDataInputPorts() - events;
}

bool ModelRefBlock::hasMdlInitializePort() const noexcept
{
    // The count is checked first because front() on an empty list is undefined. Looking at the
    // first entry is enough, as the initialize port is placed ahead of all the others.
    return getGrNumMdlEventInputPorts() > 0 &&
           mMdlEventPortInfo.mEventPorts.front()->getKind() == ModelEventPortKind::Initialize;
}

int ModelRefBlock::getMdlInitializePortIndex() const noexcept
{
    return hasMdlInitializePort() ? getFirstMdlEventInputPortIndex() : -1;
}

bool ModelRefBlock::hasMdlTerminatePort() const noexcept
{
    return mMdlEventPortInfo.mTerminateIdx != -1;
}

int ModelRefBlock::getMdlTerminatePortIndex() const noexcept
{
    // With 5 data inputs and the events initialize, reset, reset, terminate, the first event port
    // is 1 and the terminate entry is 3, so the result is port 4.
    return hasMdlTerminatePort() ? getFirstMdlEventInputPortIndex() + mMdlEventPortInfo.mTerminateIdx : -1;
}

int ModelRefBlock::getFirstMdlResetPortIndex() const noexcept
{
    return mMdlEventPortInfo.mFirstResetIdx == -1 ? -1
                                                  : getFirstMdlEventInputPortIndex() + mMdlEventPortInfo.mFirstResetIdx;
}

int ModelRefBlock::getGrNumMdlResetPorts() const noexcept
{
    // The reset ports form one unbroken run, so its two ends give the count: entries 1 to 2 make 2
    // ports. Code that orders the list must keep them together.
    return mMdlEventPortInfo.mFirstResetIdx == -1
               ? 0
               : mMdlEventPortInfo.mLastResetIdx - mMdlEventPortInfo.mFirstResetIdx + 1;
}

// True for plain resets alone; a reset port that also initializes answers false here and true in
// getGrInputPortIsMdlResetWithInitPort.
bool ModelRefBlock::getGrInputPortIsMdlResetPort(int port) const noexcept
{
    const int first = getFirstMdlResetPortIndex();
    if (first == -1 || port < first || port >= first + getGrNumMdlResetPorts()) {
        return false;
    }
    // The range test above is what makes this unchecked cast valid, since entries between the
    // first and last reset index are reset ports.
    const auto& reset = static_cast<const ModelResetPortInterface&>(eventPortAt(port));
    return !reset.getIsResetWithInit();
}

bool ModelRefBlock::getGrInputPortIsMdlResetWithInitPort(int port) const noexcept
{
    const int first = getFirstMdlResetPortIndex();
    if (first == -1 || port < first || port >= first + getGrNumMdlResetPorts()) {
        return false;
    }
    const auto& reset = static_cast<const ModelResetPortInterface&>(eventPortAt(port));
    return reset.getIsResetWithInit();
}

int ModelRefBlock::getFirstMdlPeriodicEventPortIndex() const noexcept
{
    return mMdlEventPortInfo.mFirstPeriodicIdx == -1
               ? -1
               : getFirstMdlEventInputPortIndex() + mMdlEventPortInfo.mFirstPeriodicIdx;
}

int ModelRefBlock::getGrNumMdlPeriodicEventPorts() const noexcept
{
    // As with resets, the periodic ports must be adjacent for the count and the range test to
    // hold.
    return mMdlEventPortInfo.mFirstPeriodicIdx == -1
               ? 0
               : mMdlEventPortInfo.mLastPeriodicIdx - mMdlEventPortInfo.mFirstPeriodicIdx + 1;
}

bool ModelRefBlock::getGrInputPortIsMdlPeriodicEventPort(int port) const noexcept
{
    const int first = getFirstMdlPeriodicEventPortIndex();
    return first != -1 && port >= first && port < first + getGrNumMdlPeriodicEventPorts();
}

// Translates an input port number to an entry of the event list. A port before the first event
// gives a negative entry, which becomes a huge size_t, so at() throws std::out_of_range for it
// just as for one past the end.
const ModelEventPortInterface& ModelRefBlock::eventPortAt(int port) const
{
    const int entry = port - (getGrNumDataInputPorts() - getGrNumMdlEventInputPorts());
    return *mMdlEventPortInfo.mEventPorts.at(static_cast<std::size_t>(entry));
}

const ModelPeriodicEventPortInterface& ModelRefBlock::periodicEventPortAt(int port) const
{
    const ModelEventPortInterface& entry = eventPortAt(port);
    // The kind is checked before the cast because the period, offset and index getters accept a
    // port number straight from their callers. The message counts ports from 1.
    if (entry.getKind() != ModelEventPortKind::PeriodicEvent) {
        CreateDiagnosticAndThrow(Vantric::General::InternalError("input port " + std::to_string(port + 1) +
                                                                 " of the model block is no periodic event port"),
                                 "");
    }
    return static_cast<const ModelPeriodicEventPortInterface&>(entry);
}

const std::u16string& ModelRefBlock::getGrInputPortMdlResetIdentifier(int port) const
{
    // Reads the label through the common interface, so the kind of the port is not checked; the
    // periodic label getter does the same.
    return eventPortAt(port).getPortLabel();
}

const std::u16string& ModelRefBlock::getGrInputPortMdlPeriodicEventPortLabel(int port) const
{
    return eventPortAt(port).getPortLabel();
}

const std::u16string& ModelRefBlock::getGrInputPortMdlPeriodicEventPeriodStr(int port) const
{
    return periodicEventPortAt(port).getPeriod();
}

const std::u16string& ModelRefBlock::getGrInputPortMdlPeriodicEventOffsetStr(int port) const
{
    return periodicEventPortAt(port).getOffset();
}

const std::u16string& ModelRefBlock::getGrInputPortMdlPeriodicEventTsIdx(int port) const
{
    return periodicEventPortAt(port).getTsIdx();
}

// A text that is no number is reported as the block's own diagnostic: a parser exception would
// escape the engine's diagnostic handling.
double ModelRefBlock::getGrInputPortMdlPeriodicEventPeriod(int port) const
{
    const ModelPeriodicEventPortInterface& entry = periodicEventPortAt(port);
    double period = 0.0;
    if (!parseModelEventPortNumber(entry.getPeriod(), period)) {
        CreateDiagnosticAndThrow(Vantric::modelReference::InvalidModelEventPortInfo(getFullPath(), entry.getPortLabel()),
                                 "");
    }
    return period;
}

double ModelRefBlock::getGrInputPortMdlPeriodicEventOffset(int port) const
{
    const ModelPeriodicEventPortInterface& entry = periodicEventPortAt(port);
    // An empty offset means zero and must be handled before parsing, which would otherwise decide
    // what an empty text means.
    if (entry.getOffset().empty()) {
        return 0.0;
    }
    double offset = 0.0;
    if (!parseModelEventPortNumber(entry.getOffset(), offset)) {
        CreateDiagnosticAndThrow(Vantric::modelReference::InvalidModelEventPortInfo(getFullPath(), entry.getPortLabel()),
                                 "");
    }
    return offset;
}

// ---- which ports the block shows ------------------------------------------------------------------

bool ModelRefBlock::showMdlInitializePort() const
{
    // Uses the support flag cached by the last computeModelEventPortInfo call, not a fresh look at
    // the referenced model. The reset and periodic queries rely on the same flag.
    return on(VNFEAT_InitTermSubsystems) && mRefMdlSupportsEventPorts && boolPrm(this, prm::ShowModelInitializePort);
}

bool ModelRefBlock::showMdlResetPorts() const
{
    return on(VNFEAT_InitTermSubsystems) && mRefMdlSupportsEventPorts && boolPrm(this, prm::ShowModelResetPorts);
}

bool ModelRefBlock::showMdlTerminatePort() const
{
    // The terminate port depends on the initialize port: with the latter hidden, its own parameter
    // has no effect.
    return showMdlInitializePort() && boolPrm(this, prm::ShowModelTerminatePort);
}

bool ModelRefBlock::showMdlPeriodicEventPorts() const
{
    // Periodic ports need a second feature on top of the one that governs the other event ports.
    return on(VNFEAT_InitTermSubsystems) && on(VNFEAT_FcnCallAdaptationForRateBasedModel) &&
           mRefMdlSupportsEventPorts && boolPrm(this, prm::ShowModelPeriodicEventPorts);
}

std::string ModelRefBlock::getShowMdlInitializePortPrompt() const
{
    return promptOf(prm::ShowModelInitializePort);
}

std::string ModelRefBlock::getShowMdlResetPortsPrompt() const
{
    return promptOf(prm::ShowModelResetPorts);
}

std::string ModelRefBlock::getShowMdlTerminatePortPrompt() const
{
    return promptOf(prm::ShowModelTerminatePort);
}

std::string ModelRefBlock::getShowMdlPeriodicEventPortPrompt() const
{
    return promptOf(prm::ShowModelPeriodicEventPorts);
}

// ---- pre-compile attributes ------------------------------------------------------------------------

void ModelRefBlock::setPreCompInfoForMdlEventInputPorts()
{
    const int events = getGrNumMdlEventInputPorts();
    if (events == 0) {
        return;
    }
    const int first = getGrNumDataInputPorts() - events;
    for (int port = first; port < first + events; ++port) {
        setPreCompInputPortDims(port, VnDims(1));
        setPreCompInputPortDimensionsMode(port, 0);
        setPreCompInputPortSymbolicDims(port, 0);
        setPreCompInputPortDataType(port, FCN_CALL_DATA_TYPE);
        setPreCompInputPortComplexSignal(port, 0);
        setPreCompInputPortUnit(port, 0);
        setPreCompInputPortFrameData(port, 0);
        vnuIdxSetPortIndexType(this, port, PORT_TYPE_INPUT, static_cast<vnIdxPortType>(EVENT_PORT_INDEX_TYPE));
    }
}

// ---- the ports the referenced model calls for ------------------------------------------------------

bool ModelRefBlock::computeRefMdlSupportsEventPorts() const
{
    // The cached interface may be absent; the model then does not count as an export-function
    // model, and one of the two features has to be on.
    const bool exportFunctionModel = mGrIntrfInfo != nullptr && mGrIntrfInfo->getIsExportFunctionModel();
    if (VNFEAT_FcnCallAdaptationForRateBasedModel->value() == 0 && VNFEAT_RateBasedModelWithIRT->value() == 0 &&
        !exportFunctionModel) {
        return false;
    }
    if (boolPrm(this, prm::Variant)) {
        return false;
    }
    // A protected model is settled here by its own release test, before the code below looks for
    // an open diagram or reads a model file.
    if (mdlref::askDispatcherForModelFileInformation(this).isProtected) {
        return isProtectedModelFrom16_2OrLater();
    }
    // A model file that is missing or cannot be read offers no event ports; nothing is reported.
    try {
        const std::u16string name = mdlref::GetModelRefName(this);
        vnu::VantricVersion version;
        // An open diagram is preferred and saves reading the file. In both cases the version is
        // the one recorded for the model file.
        if (const VNRootBD* open = vnBlockDiagramSet::nameToBlockDiagram(name)) {
            version = vnConfigManager::getVantricVersionSpecifiedInFile(open);
        } else {
            vnsMDLInfo reader(vnsFileNameUtils::ResolveName(name, 0).ustring());
            reader.run(false);
            version = reader.getVantricVersion();
        }
        // A negative major number is refused explicitly. Release 8.7 fails the comparison and 8.8
        // passes.
        return version.major >= 0 && version >= FIRST_RELEASE_WITH_EVENT_PORTS;
    } catch (...) {
        return false;
    }
}

// Builds the list that the parameters and the referenced model call for now, without touching the
// ports the block holds. The order of the pushes is the port order: initialize, resets, terminate,
// periodic events. The numbering queries depend on this grouping.
ModelEventPortInfo ModelRefBlock::computeModelEventPortInfo() const
{
    // Must come first, since the show queries below read this flag. The method is const yet
    // updates the cached member.
    mRefMdlSupportsEventPorts = computeRefMdlSupportsEventPorts();
    ModelEventPortInfo info;
    if (showMdlInitializePort()) {
        info.mEventPorts.push_back(std::make_shared<ModelInitializePortInterface>());
    }
    // Without a compile target the cached interface lists the resets; a block with neither
    // offers none.
    if (showMdlResetPorts()) {
        // A compile target takes precedence over the cached interface, even if it lists no resets.
        if (mCompTgt != nullptr) {
            for (const auto& [name, withInit] : mCompTgt->getResetEventsWithInitFlags()) {
                info.mEventPorts.push_back(std::make_shared<ModelResetPortInterface>(name, withInit));
            }
        } else if (mGrIntrfInfo != nullptr) {
            for (const auto& [name, withInit] : mGrIntrfInfo->getResetEvents()) {
                info.mEventPorts.push_back(std::make_shared<ModelResetPortInterface>(name.ustring(), withInit));
            }
        }
    }
    if (showMdlTerminatePort()) {
        info.mEventPorts.push_back(std::make_shared<ModelTerminatePortInterface>());
    }
    // Periodic events are taken from the cached interface even when a compile target exists;
    // without that interface none are added.
    if (showMdlPeriodicEventPorts() && mGrIntrfInfo != nullptr) {
        for (const auto& event : mGrIntrfInfo->getPeriodicEvents()) {
            info.mEventPorts.push_back(
                std::make_shared<ModelPeriodicEventPortInterface>(event[0].ustring(), event[1].ustring(), event[2].ustring()));
        }
    }
    return info;
}

// Compares more than the count: ports in the same number but of another kind, order or label also
// differ. Computing the expected list refreshes the cached support flag as a side effect.
bool ModelRefBlock::hasMdlEventInputPortCountMismatch() const
{
    const ModelEventPortInfo expected = computeModelEventPortInfo();
    // Equal counts are established first, so that the loop can use one index for both lists.
    if (expected.getNumEventPorts() != mMdlEventPortInfo.getNumEventPorts()) {
        return true;
    }
    for (std::size_t i = 0; i < expected.mEventPorts.size(); ++i) {
        const ModelEventPortInterface& want = *expected.mEventPorts[i];
        const ModelEventPortInterface& have = *mMdlEventPortInfo.mEventPorts[i];
        // Kind and label decide; a change in a period, an offset or a reset's initialize flag
        // alone is not reported as a difference.
        if (want.getKind() != have.getKind() || want.getPortLabel() != have.getPortLabel()) {
            return true;
        }
    }
    return false;
}

// Shows a notice in the editor when ports were asked for but the given list is empty. At least one
// port in the list means there is nothing to tell.
void ModelRefBlock::notifyUserAboutEventPortsIfNeeded(const ModelEventPortInfo& info) const
{
    if (info.getNumEventPorts() > 0) {
        return;
    }
    // With the initialize parameter on, an empty list is reason enough for the notice. With it
    // off, the reset parameter must be on and the info must hold a reset range.
    if (!boolPrm(this, prm::ShowModelInitializePort)) {
        const bool resetRange = info.mFirstResetIdx != -1 && info.mLastResetIdx - info.mFirstResetIdx + 1 > 0;
        if (!boolPrm(this, prm::ShowModelResetPorts) || !resetRange) {
            return;
        }
    }
    const std::u16string path = getFullPath();
    // The message by value: the generated classes add only their constructors to the base.
    const resource_core::BaseMsgID message = [&]() -> resource_core::BaseMsgID {
        // The order sets which reason the user reads: a block with variants gets the variants
        // message even if it also exports functions, and the last message covers the remaining
        // cases.
        if (boolPrm(this, prm::Variant)) {
            return Vantric::modelReference::IOEventPortMismatchNotificationBar_ModelVariants(path);
        }
        if (getGrIsExportFunctions()) {
            return Vantric::modelReference::IOEventPortMismatchNotificationBar_PriorTo16_2(path);
        }
        return Vantric::modelReference::IOEventPortMismatchNotificationBar_NonExpFcn(path);
    }();
    const std::u16string text = vnsvGetMessageFromMessageIDAsUString(message, true);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // A block that is in no diagram passes 0.0 as the handle instead of dereferencing null.
    VnGrClasses::GetVNContext().showEditorNotification(diagram == nullptr ? 0.0 : diagram->getBlockDiagramHandle(),
                                                       message.getName(), text);
}

bool ModelRefBlock::getContainsBlocksWithInitResetTermSampleTimes() const
{
    // Without a compile target there is no answer to give, so this is raised as an internal error
    // instead of returning false.
    if (mCompTgt == nullptr) {
        CreateDiagnosticAndThrow(Vantric::General::InternalError(
                                     "ModelRefBlock::getContainsBlocksWithInitResetTermSampleTimes needs a compile target"),
                                 "");
    }
    return mCompTgt->getContainsBlocksWithInitResetTermSampleTimes();
}

// Climbs from the block's own graph through the enclosing subsystems and returns the innermost one
// that resets its states, or null if there is none.
SubsystemBlock* ModelRefBlock::getParentSubsystemWhichResets() const
{
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const vnGraph* graph = getGraph();
    while (graph != nullptr) {
        auto* owner = dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner());
        // An owner that is no subsystem ends the climb, as does a missing owner, because
        // dynamic_cast gives null for both.
        if (owner == nullptr) {
            return nullptr;
        }
        const int kind = owner->getSubsystemType();
        // Subsystems of type 2 are passed over, and those of type 3 count just when they have a
        // reset port block. These tests come before the graph walk, which is then skipped for
        // owners they rule out.
        if (kind != 2 && (kind != 3 || owner->getResetPortBlock() != nullptr) &&
            SubsystemBlock::getSystemStatesResetUsingGrWalk(root, owner)) {
            return owner;
        }
        // Continues one level up, from the graph that contains the rejected subsystem.
        graph = owner->getGraph();
    }
    return nullptr;
}

// ---- the text form -------------------------------------------------------------------------------

std::u16string ModelRefBlock::getMdlEventPortInfoText() const
{
    return mMdlEventPortInfo.toParamText();
}

// Model files are outside data: an entry that could not be written back the same way is refused
// and the ports stay as they were.
vnsvDiagnosticImpl* ModelRefBlock::setMdlEventPortInfoText(const std::u16string& text)
{
    std::u16string badEntry;
    // On failure badEntry carries the offending entry into the message. The diagnostic is
    // returned, not thrown, so the caller has to look at the result; null means the text was
    // accepted.
    if (!ModelEventPortInfo::fromParamText(text, mMdlEventPortInfo, badEntry)) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::modelReference::InvalidModelEventPortInfo(getFullPath(), badEntry));
    }
    return nullptr;
}
