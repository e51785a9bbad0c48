/*
 * Works out which ports and functions of a model block get a sample time once one of them receives
 * one, either by giving every node the same rate or by following constraint edges from source to
 * destination. createSampleTimeConstraintsMap has to run before any propagation, since it picks
 * between these two modes and fills the map the walk reads. A propagation sets the starting node
 * and then either loops over all nodes or walks breadth-first, setting a node only after its last
 * source is set. The counts of unset sources carry over between propagations, so one call can
 * release a node that an earlier call had to leave waiting.
 */
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <string>

namespace {

using vnexec::execspec::sampletime::SampleTime;

// These numbers are compared directly with what SampleTime::getKind() returns, so they have to
// stay equal to its numbering.
constexpr std::uint8_t kZOHContinuous = 2;
constexpr std::uint8_t kPeriodicWithOffset = 3;
constexpr std::uint8_t kPeriodic = 4;
constexpr std::uint8_t kConstant = 6;
constexpr std::uint8_t kAsync = 9;

std::uint8_t kindOf(const vnMdlRefSampleTimePropagator::SampleTimeHandle& ts) noexcept
{
    // A null handle yields 0xFF, which equals none of the constants above, so callers can test for
    // a kind without a null check of their own.
    return ts ? ts->getKind() : 0xFF;
}

// Equal when both are the same object, or both of one kind and the first's comparison says so.
bool sameSampleTime(const vnMdlRefSampleTimePropagator::SampleTimeHandle& first,
                    const vnMdlRefSampleTimePropagator::SampleTimeHandle& other)
{
    // Two null handles also count as equal here, while one null and one non-null handle fall
    // through and compare unequal.
    if (first == other) {
        return true;
    }
    // The kinds are compared first, so compare() is only asked about two sample times of one kind.
    return first && other && first->getKind() == other->getKind() && first->compare(*other) == 0;
}

// The name a function node goes by: the function its function-call port group serves, else the name of the
// group's function-call input port.
std::u16string functionName(const ModelRefBlock* block, std::size_t group)
{
    const auto& groups = block->mFcnCallPortGroups;
    // The name is only used as text in a diagnostic, so an unknown group gives an empty name
    // instead of an error.
    if (group >= groups.size()) {
        return {};
    }
    const PortGroupedBlock::FcnCallPortGroup& g = groups[group];
    if (g.mIsServerFcnCall && !g.mServerFcnName.fFunctionName.empty()) {
        return fl::i18n::to_ustring(g.mServerFcnName.fFunctionName);
    }
    return g.mFcnCallInputPort < 0 ? std::u16string() : mdlref::GetInportNameFromBlockPrmInSubclass(block, g.mFcnCallInputPort);
}

// Empties the list on every exit, so that no member outlives the step that gathered it.
template <class List>
struct ClearOnExit {
    // This is a reference, so the guard has to be declared after the list it empties and must not
    // outlive it.
    List& list;
    ~ClearOnExit() { list.clear(); }
};

} // namespace

// The handle table starts with the inherited sample time as entry 0, and a default NodeState
// refers to entry 0, so every node has a valid sample time before anything is set. The table is
// therefore never empty, which sampleTimeIndex relies on when it reads back().
vnMdlRefSampleTimePropagator::vnMdlRefSampleTimePropagator(ModelRefBlock* block, std::uint64_t numInputs,
                                                           std::uint64_t numOutputs, std::uint64_t numFcns)
    : mNumInputs(numInputs),
      mNumOutputs(numOutputs),
      mNumFcns(numFcns),
      mBlock(block),
      mSampleTimes{vnexec::execspec::sampletime::InheritedSampleTime::getInstance()},
      mNodeStates(numInputs + numOutputs + numFcns)
{
    // Room for the few handles a propagation adds (its own, an event rate, a union), so that the
    // table does not grow during the first walks.
    mSampleTimes.reserve(8);
}

vnMdlRefSampleTimePropagator::~vnMdlRefSampleTimePropagator() = default;

void vnMdlRefSampleTimePropagator::createSampleTimeConstraintsMap()
{
    if (mdlref::GetModelRefSampleTimeInheritanceRule(mBlock) == 2) {
        std::vector<Edge> edges;
        gatherSampleTimeMapEdges(edges);
        mConstraintsMap.reserve(edges.size());
        for (const Edge& edge : edges) {
            // An edge to or from a node the block does not have would be read out of range later.
            if (edge.first >= getNumNodes() || edge.second >= getNumNodes()) {
                std::string text = "sample-time constraint edge (";
                text += std::to_string(edge.first);
                text += ", ";
                text += std::to_string(edge.second);
                text += ") names a node the model block does not have";
                mBlock->CreateDiagnosticAndThrow(Vantric::General::InternalError(text), "");
            }
            mConstraintsMap.addEdge(edge);
        }
        // The map is finished only after the last edge is in, and the counting below reads the
        // finished map.
        mConstraintsMap.finish();
        mSingleInheritance = false;
        // With no edges at all this returns at once, and the zeros that the node states start with
        // are already the right counts.
        countUnsetSources();
    } else {
        mSingleInheritance = true;
    }
    if (mBlock->compTgtGetIsExportFcnDiagram()) {
        mExportFunction = true;
    }
}

void vnMdlRefSampleTimePropagator::gatherSampleTimeMapEdges(std::vector<Edge>& edges) const
{
    const vnMdlRefCompTgt* target = mBlock->getCompTgt();
    if (target == nullptr) {
        // This call has to throw, because target is dereferenced right after it.
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "gatherSampleTimeMapEdges: the model block has no compile target")));
    }
    const vnMdlRefCompTgt::SampleTimeConstraintEdges& fromTarget = target->getSampleTimeConstraintEdges();
    edges.reserve(edges.size() + fromTarget.size());
    for (const auto& [src, dst] : fromTarget) {
        // Node numbers are not checked here. A negative one would convert to a huge value, which
        // the range check in createSampleTimeConstraintsMap then rejects.
        edges.emplace_back(static_cast<std::size_t>(src), static_cast<std::size_t>(dst));
    }
}

void vnMdlRefSampleTimePropagator::propagateSampleTimeToInport(std::size_t port, const SampleTimeHandle& ts,
                                                               PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    propagateSampleTimeToNode(port, ts, inUpdates, outUpdates);
}

void vnMdlRefSampleTimePropagator::propagateSampleTimeToOutport(std::size_t port, const SampleTimeHandle& ts,
                                                                PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    // With 2 inputs and 1 output, output port 0 is node 2 and function 0 is node 3. The index is
    // not checked against the number of ports, so the caller must pass a valid one.
    propagateSampleTimeToNode(mNumInputs + port, ts, inUpdates, outUpdates);
}

void vnMdlRefSampleTimePropagator::propagateSampleTimeToFcn(std::size_t index, const SampleTimeHandle& ts,
                                                            PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    propagateSampleTimeToNode(mNumInputs + mNumOutputs + index, ts, inUpdates, outUpdates);
}

void vnMdlRefSampleTimePropagator::propagateSampleTimeToNode(std::size_t node, const SampleTimeHandle& tsIn,
                                                             PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    inUpdates.clear();
    outUpdates.clear();
    // Our own share: the caller's handle may be one the nodes hold, and their table can grow below.
    const SampleTimeHandle ts = tsIn;
    const std::uint8_t kind = kindOf(ts);
    // This test comes before the readiness test because the node is already set and would be
    // refused there. It is the one path on which a propagation from outside changes a node that
    // has its sample time.
    if ((kind == kPeriodicWithOffset || kind == kPeriodic) && kindOf(getNodeSampleTime(node)) == kZOHContinuous &&
        mNodeStates[node].isSet != 0) {
        reserveUpdates(inUpdates, outUpdates);
        handleZOHContinuousReplacement(ts, inUpdates, outUpdates);
        return;
    }
    // When the node is already set or has sources, nothing changes and the caller gets two empty
    // lists.
    if (isNodeReadyToSetFromOutside(node, ts)) {
        reserveUpdates(inUpdates, outUpdates);
        // The starting node is set before anything else, because the walk begins at its
        // destinations and expects it to be counted as a set source already.
        setSampleTimeForNode(node, ts, inUpdates, outUpdates);
        if (mSingleInheritance) {
            handleSingleInheritance(ts, inUpdates, outUpdates);
        } else {
            handleDependentEdges(node, ts, inUpdates, outUpdates);
        }
    }
}

// Recounts every node from scratch instead of adjusting old counts, so it may run after some nodes
// have been set: a node with sources 0 and 1, of which only 0 is set, gets a count of 1.
void vnMdlRefSampleTimePropagator::countUnsetSources()
{
    if (unsetSourcesCounted()) {
        return;
    }
    const std::size_t numNodes = getNumNodes();
    for (std::size_t node = 0; node < numNodes; ++node) {
        const NodeSpan sources = mConstraintsMap.getAllSrcIdx(node);
        std::uint32_t unset = 0;
        for (const std::size_t src : sources) {
            unset += mNodeStates[src].isSet == 0 ? 1U : 0U;
        }
        mNodeStates[node].unsetSources = unset;
        mNodeStates[node].singleSource = sources.size() == 1 ? 1 : 0;
    }
    // Recorded last, so that the counts are taken as valid only once every node has been done.
    // Until then setSampleTimeForNode leaves them alone.
    mCountedEdges = mConstraintsMap.getNumEdges();
}

void vnMdlRefSampleTimePropagator::reserveUpdates(PortUpdates& inUpdates, PortUpdates& outUpdates) const
{
    inUpdates.reserve(static_cast<std::size_t>(mNumInputs));
    outUpdates.reserve(static_cast<std::size_t>(mNumOutputs));
}

std::uint32_t vnMdlRefSampleTimePropagator::addSampleTime(const SampleTimeHandle& ts)
{
    // A walk sets one handle to node after node, with the odd event rate or union in between: the
    // last few entries nearly always have it. Missing an older equal entry only costs a duplicate.
    constexpr std::size_t kLookBack = 8;
    const std::size_t size = mSampleTimes.size();
    // Looks at no more than the last 8 entries, newest first. With 10 entries, i runs from 10 down
    // to 3 and the entries compared are 9 to 2.
    for (std::size_t i = size; i > 0 && i + kLookBack > size; --i) {
        if (mSampleTimes[i - 1] == ts) {
            return static_cast<std::uint32_t>(i - 1);
        }
    }
    // Growing the table can move its entries, so a reference from getNodeSampleTime may dangle
    // after this, while the indices held by the nodes stay right because entries are never removed
    // or reordered.
    mSampleTimes.push_back(ts);
    return static_cast<std::uint32_t>(size);
}

bool vnMdlRefSampleTimePropagator::isNodeReadyToSetFromOutside(std::size_t node, const SampleTimeHandle&) const
{
    // A node with sources is refused even when it is unset, since its rate has to come from those
    // sources through the walk. Under single inheritance no edges are added, so only the first
    // test matters there.
    return mNodeStates[node].isSet == 0 && mConstraintsMap.getNumSrcs(node) == 0;
}

bool vnMdlRefSampleTimePropagator::areAllSrcsSet(std::size_t node) const
{
    // Reads the node states directly and not unsetSources, so the answer is right even when edges
    // were added after the last count.
    for (const std::size_t src : mConstraintsMap.getAllSrcIdx(node)) {
        if (mNodeStates[src].isSet == 0) {
            return false;
        }
    }
    return true;
}

void vnMdlRefSampleTimePropagator::addAllDstIdxToQueue(std::size_t node, NodeQueue& queue) const
{
    for (const std::size_t dst : mConstraintsMap.getAllDstIdx(node)) {
        queue.push(dst);
    }
}

void vnMdlRefSampleTimePropagator::setSampleTimeForNode(std::size_t node, const SampleTimeHandle& ts,
                                                        PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    // Only the first setting of a node may count down its destinations. A destination with two
    // sources starts at 2 and drops to 1 when the first is set; counting again when that source
    // gets a new rate would bring it to 0 too early, and once more would wrap the unsigned count.
    // When the counts are out of date they are skipped here, because countUnsetSources rebuilds
    // them all before the next walk.
    if (storeNodeSampleTime(node, ts, inUpdates, outUpdates) && unsetSourcesCounted()) {
        for (const std::size_t dst : mConstraintsMap.getAllDstIdx(node)) {
            if (dst < mNodeStates.size()) {
                --mNodeStates[dst].unsetSources;
            }
        }
    }
}

bool vnMdlRefSampleTimePropagator::storeNodeSampleTime(std::size_t node, const SampleTimeHandle& ts,
                                                       PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    // Points at the handle the node ends with; only a base rate needs a share of its own.
    const SampleTimeHandle* t = &ts;
    // These two live at function scope because t may point at either of them until the index is
    // taken near the end.
    SampleTimeHandle baseRate;
    SampleTimeHandle groupTs;
    // In an export-function model a constant rate is not handed to a port, which gets a base rate
    // instead. Function nodes are not covered by this and keep the constant rate.
    if (mExportFunction && kindOf(ts) == kConstant && isPortNode(node)) {
        const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(mBlock);
        if (root != nullptr && root->getIsExportFcnDiagram()) {
            baseRate = VnGrClasses::GetVNContext().getModelBlockBaseRate(mBlock, 0);
        } else {
            baseRate = getBaseRate(root);
        }
        t = &baseRate;
    }
    if (isInputNode(node)) {
        const int port = static_cast<int>(node);
        const SampleTimeHandle& portTs = BlockSamplingInfo::peekInputPortRate(mBlock, port);
        // A port that already runs at an initialize, reset or terminate event keeps that rate: the
        // node records it and no update is emitted, so the caller has nothing to apply to this
        // port.
        if (portTs && vnRateUtil::isInitResetTermEvent(portTs)) {
            t = &portTs;
        } else {
            inUpdates.emplace_back(port, *t);
        }
    } else if (isPortNode(node)) {
        const int port = static_cast<int>(node - mNumInputs);
        const SampleTimeHandle& portTs = BlockSamplingInfo::peekOutputPortRate(mBlock, port);
        if (portTs && vnRateUtil::isInitResetTermEvent(portTs)) {
            t = &portTs;
        } else {
            outUpdates.emplace_back(port, *t);
        }
    } else {
        // The function's own compiled rate wins when it is an initialize, reset or terminate event.
        groupTs = mBlock->getMdlBlkPortGroupCompTs(static_cast<int>(node - mNumInputs - mNumOutputs));
        if (groupTs && vnRateUtil::isInitResetTermEvent(groupTs)) {
            t = &groupTs;
        }
    }
    mNodeStates[node].sampleTime = sampleTimeIndex(*t);
    // Read before the flag is written, since the caller uses the answer to decide whether
    // destinations are counted down.
    const bool wasUnset = mNodeStates[node].isSet == 0;
    mNodeStates[node].isSet = 1;
    return wasUnset;
}

void vnMdlRefSampleTimePropagator::handleSingleInheritance(const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                                           PortUpdates& outUpdates)
{
    // The loop covers the starting node as well, which the caller has already set, so its port can
    // have two entries with the same rate. Every node is set afterwards, so later propagations
    // have an effect only through the replacement of continuous rates.
    const std::size_t numNodes = getNumNodes();
    for (std::size_t node = 0; node < numNodes; ++node) {
        setSampleTimeForNode(node, ts, inUpdates, outUpdates);
    }
}

void vnMdlRefSampleTimePropagator::handleDependentEdges(std::size_t start, const SampleTimeHandle& ts,
                                                        PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    // The walk trusts unsetSources without looking at the sources, so the counts must be current
    // here. The starting node is already set and is counted as such, whether by a recount now or
    // by the countdown when it was set.
    countUnsetSources();
    // The node states are never resized after construction, so this pointer stays valid while the
    // sample-time table grows during the walk.
    NodeState* const nodes = mNodeStates.data();
    const std::size_t numNodes = mNodeStates.size();
    const std::size_t numInputs = mNumInputs;
    const std::size_t numPorts = mNumInputs + mNumOutputs;
    const vnSampleTimeConstraintsMap::Lists destinations = mConstraintsMap.getAllDstLists();
    // One more increment would wrap the stamp to 0, the mark of a node that was never visited, and
    // the walk would then skip such nodes as done. The marks are wiped first, so the next stamp is
    // 1.
    if (mWalkStamp == UINT32_MAX) {
        for (std::size_t node = 0; node < numNodes; ++node) {
            nodes[node].visitedStamp = 0;
        }
        mWalkStamp = 0;
    }
    const std::uint32_t stamp = ++mWalkStamp;
    NodeQueue& queue = mWalkQueue;
    queue.clear();
    queue.reserve(numNodes);
    // Left empty on every exit, so a walk that throws leaves nothing for the next.
    struct ClearQueue {
        NodeQueue& q;
        ~ClearQueue() { q.clear(); }
    } const clearQueue{queue};

    // What a port node reached through its one source gets, unless it is an event port: ts itself,
    // whose entry is looked up once for the whole walk. The walk only hands out updates, so the
    // ports' rates stay as they are until it ends: when none is registered, no port is an event
    // port and none needs a look.
    const bool portsTakeTs = !(mExportFunction && kindOf(ts) == kConstant);
    const bool peekPorts = BlockSamplingInfo::hasPortRates(mBlock);
    const std::uint32_t tsEntry = sampleTimeIndex(ts);

    // Marking the start keeps a cycle of edges from bringing the walk back to set it again.
    nodes[start].visitedStamp = stamp;
    // A node already visited in this walk is not queued: it would be dropped when taken.
    for (const std::size_t dst : destinations.of(start)) {
        if (dst < numNodes && nodes[dst].visitedStamp != stamp) {
            queue.push(dst);
        }
    }
    while (!queue.empty()) {
        const std::size_t n = queue.pop();
        NodeState& state = nodes[n];
        // A node with an unset source is reached again when a later propagation sets it.
        if (state.unsetSources != 0 || state.visitedStamp == stamp) {
            continue;
        }
        // Whether the node still counts as an unset source of its destinations; a union sets the
        // node (and counts it) itself.
        bool countAsSet = false;
        if (state.singleSource != 0) {
            // Inline the common case: a port node that takes ts and is not an event port.
            bool takesTs = portsTakeTs && n < numPorts;
            if (takesTs && peekPorts) {
                const SampleTimeHandle& portTs =
                    n < numInputs ? BlockSamplingInfo::peekInputPortRate(mBlock, static_cast<int>(n))
                                  : BlockSamplingInfo::peekOutputPortRate(mBlock, static_cast<int>(n - numInputs));
                takesTs = !(portTs && vnRateUtil::isInitResetTermEvent(portTs));
            }
            if (takesTs) {
                if (n < numInputs) {
                    inUpdates.emplace_back(static_cast<int>(n), ts);
                } else {
                    outUpdates.emplace_back(static_cast<int>(n - numInputs), ts);
                }
                state.sampleTime = tsEntry;
                countAsSet = state.isSet == 0;
                state.isSet = 1;
            } else {
                // Function nodes, event ports and constant rates in an export-function model come
                // here, since each of them may end up with a rate other than ts.
                countAsSet = storeNodeSampleTime(n, ts, inUpdates, outUpdates);
            }
        } else {
            handleUnionEdges(n, inUpdates, outUpdates);
        }
        // Stamped before its destinations are looked at, so a node with an edge to itself does not
        // queue itself again.
        state.visitedStamp = stamp;
        // One pass over the destinations both counts the node as a set source of each and queues them.
        const std::uint32_t counted = countAsSet ? 1U : 0U;
        for (const std::size_t dst : destinations.of(n)) {
            if (dst < numNodes) {
                NodeState& d = nodes[dst];
                // The count goes down even for a destination that is not queued, because later
                // propagations rely on it too.
                d.unsetSources -= counted;
                if (d.visitedStamp != stamp) {
                    queue.push(dst);
                }
            }
        }
    }
}

// Reached through an edge by a node that does not have exactly one source, so there are at least
// two sources, and all of them are set. It gathers the sample times that differ, makes one out of
// them and sets the node with it.
void vnMdlRefSampleTimePropagator::handleUnionEdges(std::size_t node, PortUpdates& inUpdates, PortUpdates& outUpdates)
{
    const NodeSpan sources = mConstraintsMap.getAllSrcIdx(node);
    const bool unionAllowed =
        mBlock->compTgtGetIsExportFcnDiagram() || VNFEAT_ExportPeriodicFcnCall->value() > 0;

    std::vector<SampleTimeHandle>& members = mUnionMembers;
    NodeList& memberSources = mUnionMemberSources;
    members.clear();
    memberSources.clear();
    const ClearOnExit<std::vector<SampleTimeHandle>> clearMembers{members};
    const ClearOnExit<NodeList> clearMemberSources{memberSources};

    for (const std::size_t src : sources) {
        const SampleTimeHandle& x = getNodeSampleTime(src);
        // The first source always becomes a member, and an asynchronous one is added even when it
        // equals an earlier member.
        if (members.empty() || kindOf(x) == kAsync) {
            members.push_back(x);
            memberSources.push_back(src);
            continue;
        }
        // The comparison is with the first member only. With unions allowed, sources at 0.1, 0.2,
        // 0.1 give the members 0.1 and 0.2, while 0.1, 0.2, 0.2 give all three.
        if (sameSampleTime(members.front(), x)) {
            continue;
        }
        if (unionAllowed) {
            members.push_back(x);
            // Without unions, an input port whose rate differs from the first source is an error,
            // while a differing output or function adds no member.
            memberSources.push_back(src);
        } else if (isInputNode(src)) {
            const std::size_t first = sources.front();
            const std::u16string firstName = mdlref::GetInportNameFromBlockPrmInSubclass(mBlock, static_cast<int>(first));
            const std::u16string srcName = mdlref::GetInportNameFromBlockPrmInSubclass(mBlock, static_cast<int>(src));
            const SampleTimeHandle& firstTs = getNodeSampleTime(first);
            const std::string firstText = firstTs ? firstTs->toString() : std::string();
            const std::string srcText = x ? x->toString() : std::string();
            const std::u16string path = mBlock->getFullPath(false);
            // The message depends on the node being set: for an input port it also carries the
            // port number, counted from 1.
            if (isInputNode(node)) {
                mBlock->CreateDiagnosticAndThrow(Vantric::FcnCall::DiffSampleTimeForInputFeedingMultiFcnCallPortGroups(
                                                     path, firstName, srcName, static_cast<std::int64_t>(node + 1),
                                                     firstName, firstText, srcName, srcText),
                                                 "");
            }
            mBlock->CreateDiagnosticAndThrow(Vantric::FcnCall::DiffSampleTimeForMergedFcnCallPortGroups(
                                                 path, firstName, srcName, firstName, firstText, srcName, srcText),
                                             "");
        }
    }

    SampleTimeHandle result;
    // When all sources agree, their common sample time is used as it is and no union is created.
    if (members.size() == 1) {
        result = members.front();
    } else {
        const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(mBlock);
        const bool fixedStep = root != nullptr && root->getSolverType() == 2;
        try {
            result = VnGrClasses::GetVNContext().createUnionSampleTime(mBlock, members, 0, fixedStep);
        } catch (const fl::except::IException& e) {
            vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
            // The scratch lists are still filled at this point, as their guards empty them only
            // when the function is left, so each member can be named together with its source.
            addCauseToInvalidUnionSampleTime(diagnostic, memberSources, members);
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    }
    // The version that counts down destinations is needed here, since the walk leaves countAsSet
    // false for a node set by this function.
    setSampleTimeForNode(node, result, inUpdates, outUpdates);
}

void vnMdlRefSampleTimePropagator::handleZOHContinuousReplacement(const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                                                  PortUpdates& outUpdates)
{
    const std::size_t numNodes = getNumNodes();
    for (std::size_t node = 0; node < numNodes; ++node) {
        // The sample time is looked up afresh for each node, because setting the one before may
        // have moved the table. The nodes changed here are all those with this kind, whether or
        // not an edge links them to the node that received the new rate.
        if (kindOf(getNodeSampleTime(node)) == kZOHContinuous) {
            setSampleTimeForNode(node, ts, inUpdates, outUpdates);
        }
    }
}

void vnMdlRefSampleTimePropagator::addCauseToInvalidUnionSampleTime(vnsvDiagnosticImpl*& diagnostic,
                                                                    const NodeList& sources,
                                                                    const std::vector<SampleTimeHandle>& members) const
{
    // Stops at the shorter list, so a member without a recorded source is passed over.
    for (std::size_t i = 0; i < members.size() && i < sources.size(); ++i) {
        const std::size_t p = sources[i];
        const std::string text = members[i] ? members[i]->toString() : std::string();
        vnsvDiagnosticImpl* cause = nullptr;
        if (isInputNode(p)) {
            cause = vnsvCreateDiagnostic(
                Vantric::FcnCall::InportSampleTimeMsg(mdlref::GetInportNameFromBlockPrmInSubclass(mBlock, static_cast<int>(p)), text),
                "");
        } else if (isPortNode(p)) {
            cause = vnsvCreateDiagnostic(Vantric::FcnCall::OutportSampleTimeMsg(
                                             mdlref::GetOutportNameFromBlockPrmInSubclass(mBlock, static_cast<int>(p - mNumInputs)),
                                             text),
                                         "");
        } else {
            cause = vnsvCreateDiagnostic(
                Vantric::FcnCall::FunctionSampleTimeMsg(functionName(mBlock, p - mNumInputs - mNumOutputs), text),
                "");
        }
        // The cause goes to the last item, at index count - 1. The test for a non-empty diagnostic
        // keeps that index from falling below zero.
        if (vnsvGetNumItemsInDiagnostic(cause) > 0 && vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
            vnsvAddCauseToDiagnosticItem(diagnostic, vnsvGetNumItemsInDiagnostic(diagnostic) - 1, cause);
        } else {
            // A cause that was not attached has no other holder, so it is disposed of here.
            vnsvDiscardDiagnostic(cause);
        }
    }
}
