// The model block's function-call port groups: the referenced model's groups from the compile
// target, one group per model event port after them, the functions of the referenced model seen
// from the parent, and the export-function queries.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"

#include <algorithm>

namespace {

// The event kinds whose task the compile target names.
constexpr int INIT_EVENT = 7;
constexpr int TERM_EVENT = 8;
constexpr int RESET_EVENT = 9;
// Tried with the same reset name when the lookup under RESET_EVENT answers -1.
constexpr int RESET_WITH_INIT_EVENT = 10;
// The target's port sides.
constexpr int INPUT_SIDE = 0;
constexpr int OUTPUT_SIDE = 1;

// The role of an event port decides twice: which data ports belong to its group, and how the group
// finds its task.
enum class EventPortRole { Initialize, Terminate, Reset, Periodic };

// Does no range check. Callers must first make sure that port is non-negative and below
// marks.size(), as removeTaken does.
bool taken(const std::vector<bool>& marks, int port)
{
    return marks[static_cast<std::size_t>(port)];
}

} // namespace

// Rebuilds the block's port groups from the compile target, which must exist. The target's own
// groups come first, the groups of the model event ports follow, and sample times and function
// paths are adjusted last so that both kinds are covered.
void ModelRefBlock::resetFcnCallPortGroupInfo()
{
    if (mCompTgt == nullptr) {
        CreateDiagnosticAndThrow(
            Vantric::General::InternalError("ModelRefBlock::resetFcnCallPortGroupInfo needs a compile target"), "");
    }
    const vnMdlRefCompTgt& target = *mCompTgt;
    // With neither event ports nor groups in the target, the default grouping is built from the
    // port counts, and nothing is copied from the target's data group.
    if (getGrNumMdlEventInputPorts() == 0 && target.getFcnCallPortGroups().empty()) {
        SetDefaultFcnCallAndDataPortGroups(getGrNumInputPorts(), getGrNumOutputPorts(), mFcnCallPortGroups,
                                           mDataPortGroup, mPortGroupsRequireSameRate, mNumFcnCallPortGroups);
        mNumEventPortGroups = 0;
        return;
    }
    mDataPortGroup.mDataInputPorts.clear();
    mDataPortGroup.mDataOutputPorts.clear();
    mDataPortGroup.mSrcPortGroups.clear();
    while (!mFcnCallPortGroups.empty()) {
        mFcnCallPortGroups.pop_back();
    }
    // A copy is taken because the groups are changed below: event groups are appended, sample
    // times are reset and function names are rescoped. The target keeps its own version.
    mFcnCallPortGroups = target.getFcnCallPortGroups();
    const DataPortGroup& targetData = target.getDataPortGroup();
    mDataPortGroup.mDataInputPorts = targetData.mDataInputPorts;
    mDataPortGroup.mDataOutputPorts = targetData.mDataOutputPorts;
    mDataPortGroup.mSrcPortGroups = targetData.mSrcPortGroups;
    // Runs after the data group has been copied, because it removes from that group the ports that
    // the event groups take over.
    if (getGrNumMdlEventInputPorts() > 0) {
        addFcnCallPortGroupsForMdlEventInputPorts();
    }
    resetFcnCallPortGroupSampleTimes(mFcnCallPortGroups);
    rescopeReferencedFunctionsAndCallers(mFcnCallPortGroups);
    mPortGroupsRequireSameRate = target.getPortGroupsRequireSameRate();
    mNumFcnCallPortGroups = target.getPortGroupSetupValue();
}

// Appends one group per model event port and moves the data ports that the event handles out of
// the data group. It expects mCompTgt to be set and mDataPortGroup to be filled, which
// resetFcnCallPortGroupInfo sees to.
void ModelRefBlock::addFcnCallPortGroupsForMdlEventInputPorts()
{
    const vnMdlRefCompTgt& target = *mCompTgt;
    const int events = getGrNumMdlEventInputPorts();
    const int numInputs = getGrNumDataInputPorts();
    // Event ports occupy the end of the input range. With 5 inputs and 2 events, the ordinary
    // inputs are 0 to 2 and the event ports are 3 and 4.
    const int numDataInputs = numInputs - events;
    const int numOutputs = getGrNumOutputPorts();
    // The lower bound of 0 matters because a negative count cast to size_t would ask for an
    // enormous vector.
    std::vector<bool> takenInputs(static_cast<std::size_t>(std::max(numDataInputs, 0)), false);
    std::vector<bool> takenOutputs(static_cast<std::size_t>(numOutputs), false);
    bool anyTaken = false;

    for (int port = numDataInputs; port < numInputs; ++port) {
        FcnCallPortGroup group(port);
        // An event runs no method of its own: only Is Async stays of the bits set by default.
        group.mHasEnableMethod = group.mHasDisableMethod = group.mHasStartMethod = false;
        group.mHasSetupRuntimeResourcesMethod = group.mHasCleanupRuntimeResourcesMethod = false;
        group.mHasTerminateMethod = group.mHasInitializeMethod = false;
        group.mFlag13 = group.mFlag14 = false;

        // Reset is the starting assumption and remains for a port that passes none of the tests
        // for initialize, terminate and periodic.
        EventPortRole role = EventPortRole::Reset;
        std::u16string resetName;
        double period = 0.0;
        double offset = 0.0;
        // An initialize port can only be the first event port, so its position together with
        // hasMdlInitializePort() identifies it.
        if (port == numDataInputs && hasMdlInitializePort()) {
            role = EventPortRole::Initialize;
        } else if (port == getMdlTerminatePortIndex()) {
            role = EventPortRole::Terminate;
        } else if (getGrNumMdlPeriodicEventPorts() > 0 && getGrInputPortIsMdlPeriodicEventPort(port)) {
            role = EventPortRole::Periodic;
            period = getGrInputPortMdlPeriodicEventPeriod(port);
            offset = getGrInputPortMdlPeriodicEventOffset(port);
        } else {
            // A reset event is known by its port label, which serves both for finding its data
            // ports and for looking up its task.
            resetName = eventPortAt(port).getPortLabel();
        }

        // Tells whether data port p on the given side belongs to the current event. For the three
        // named kinds the target answers; for a periodic event the port's period and offset must
        // both match the event's. AlmostEqual is used because rates are floating-point numbers and
        // equal rates may differ in their last digits.
        const auto belongs = [&](int p, int side) {
            switch (role) {
            case EventPortRole::Initialize:
                return target.getPortIsInInitFcnCallPortGroup(p, side);
            case EventPortRole::Terminate:
                return target.getPortIsInTermFcnCallPortGroup(p, side);
            case EventPortRole::Reset:
                return target.getPortIsInResetFcnCallPortGroup(p, side, resetName);
            case EventPortRole::Periodic:
                return vnexec::execspec::sampletime::legacy::AlmostEqual(target.getPortSampleTimePeriod(p, side),
                                                                        period) &&
                       vnexec::execspec::sampletime::legacy::AlmostEqual(target.getPortSampleTimeOffset(p, side),
                                                                        offset);
            }
            return false;
        };
        // Membership is tested separately for each event, so a port can appear in more than one
        // group, for instance when two periodic events have the same rate. The marks merely record
        // that some group took it.
        for (int i = 0; i < numDataInputs; ++i) {
            if (belongs(i, INPUT_SIDE)) {
                group.mDataInputPorts.push_back(i);
                takenInputs[static_cast<std::size_t>(i)] = true;
                anyTaken = true;
            }
        }
        for (int o = 0; o < numOutputs; ++o) {
            if (belongs(o, OUTPUT_SIDE)) {
                group.mDataOutputPorts.push_back(o);
                takenOutputs[static_cast<std::size_t>(o)] = true;
                anyTaken = true;
            }
        }

        switch (role) {
        case EventPortRole::Initialize:
            group.mPortGroupTid = target.getEventTID(INIT_EVENT, u"Init");
            break;
        case EventPortRole::Terminate:
            group.mPortGroupTid = target.getEventTID(TERM_EVENT, u"Term");
            break;
        case EventPortRole::Reset:
            group.mPortGroupTid = target.getEventTID(RESET_EVENT, resetName);
            // -1 means that no task was found for the reset, so the second reset kind is asked
            // under the same name. If that fails too, -1 stays.
            if (group.mPortGroupTid == -1) {
                group.mPortGroupTid = target.getEventTID(RESET_WITH_INIT_EVENT, resetName);
            }
            break;
        case EventPortRole::Periodic:
            // A periodic event has no named task to ask the target for; its group is recognized by
            // its rate instead.
            group.mPortGroupTid = -1;
            break;
        }
        mFcnCallPortGroups.push_back(std::move(group));
    }
    // These are the last groups in mFcnCallPortGroups, so this count also tells where the target's
    // own groups end.
    mNumEventPortGroups = events;

    // A port handled by an event must not remain in the general data group. If an event takes
    // input 1, the list 0, 1, 2 becomes 0, 2.
    if (anyTaken) {
        const auto removeTaken = [](std::vector<int>& ports, const std::vector<bool>& marks) {
            ports.erase(std::remove_if(ports.begin(), ports.end(),
                                       [&marks](int p) {
                                           // The range test protects the lookup in marks. Port
                                           // numbers outside the marked range are kept in the
                                           // list.
                                           return p >= 0 && static_cast<std::size_t>(p) < marks.size() &&
                                                  taken(marks, p);
                                       }),
                        ports.end());
        };
        removeTaken(mDataPortGroup.mDataInputPorts, takenInputs);
        removeTaken(mDataPortGroup.mDataOutputPorts, takenOutputs);
    }
}

// Replaces whatever compiled sample time a group brought along with the inherited one, so that
// rates compiled for the referenced model do not carry over to the parent.
void ModelRefBlock::resetFcnCallPortGroupSampleTimes(std::vector<FcnCallPortGroup>& groups)
{
    for (FcnCallPortGroup& group : groups) {
        group.mCompiledTs = vnexec::execspec::sampletime::InheritedSampleTime::getInstance();
    }
}

// Functions of the referenced model are known in the parent under paths that begin at this block.
void ModelRefBlock::rescopeReferencedFunctionsAndCallers(std::vector<FcnCallPortGroup>& groups) const
{
    // Only server calls and callers inside a group hold function names. If there are none, the
    // method returns before it needs the compiled diagram, whose absence is otherwise an internal
    // error.
    const bool anyName = std::any_of(groups.begin(), groups.end(), [](const FcnCallPortGroup& g) {
        return g.mIsServerFcnCall || !g.mFcnCallersInside.empty();
    });
    if (!anyName) {
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        CreateDiagnosticAndThrow(Vantric::General::InternalError(
                                     "ModelRefBlock::rescopeReferencedFunctionsAndCallers needs the compiled diagram"),
                                 "");
    }
    const vn::fcncall::CompVantricFunctionCatalog& catalog = compiled->getCompFunctionCatalog();
    // Rewrites a name in place. A name that already has a scope path gets the full path. One
    // without a scope gets it only if the catalog finds the function there, with a defining block
    // and a visibility other than 1; otherwise its scope stays empty.
    const auto rescope = [&](vn::fcncall::QualifiedFunctionName& name) {
        const std::u16string fullPath = catalog.GetFullPathToVantricFunction(this, name.fScopePath);
        const vn::fcncall::CompVantricFunction* function = catalog.getCompFcn(name.fFunctionName, fullPath);
        if (!name.fScopePath.empty() ||
            (function != nullptr && function->getDefiningBlock() != nullptr && function->getFunctionVisibility() != 1)) {
            name.fScopePath = fullPath;
        }
    };
    for (FcnCallPortGroup& group : groups) {
        if (group.mIsServerFcnCall) {
            rescope(group.mServerFcnName);
        }
        for (vn::fcncall::QualifiedFunctionName& caller : group.mFcnCallersInside) {
            rescope(caller);
        }
    }
}

// Repeats the referenced model's functions in the parent's catalog with this block as their owner.
// Multiplicity is preserved: a name with 2 definitions and 3 callers is registered twice as a
// function and three times as a caller, so duplicates remain countable. Without a cached interface
// nothing is registered.
void ModelRefBlock::registerGraphFunctions(vn::fcncall::GraphFunctionCatalog& catalog)
{
    if (mGrIntrfInfo == nullptr) {
        return;
    }
    const vn::fcncall::GraphFunctionCatalog& inner = mGrIntrfInfo->getFunctionCatalog();
    for (const std::string& name : inner.getFunctionNames()) {
        for (int i = inner.getNumDefinitions(name); i > 0; --i) {
            catalog.registerFunction(name, this);
        }
        for (int i = inner.getNumCallers(name); i > 0; --i) {
            catalog.registerCaller(name, this, std::string());
        }
    }
}

// Answers with the setting of the diagram that contains this block, not that of the referenced
// model.
bool ModelRefBlock::enableExpFcnMdlSchedulingChecks() const
{
    return VNRootBDAPI::getEnableSchedulingChecksExportFunctionModel(VNRootBlockPlatformInfo::getGrBlockDiagram(this));
}
