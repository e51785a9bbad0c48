#pragma once
// Spreads a sample time set on one node of a model block through the referenced model's
// sample-time constraints. Nodes are numbered in one range: the input ports (0 .. nIn-1), then the
// output ports (nIn + port), then the functions, i.e. the block's function-call port groups
// (nIn + nOut + group). Given one new sample time the propagator works out every node that it fixes
// and hands back the port sample times that the block must then set; functions never produce an
// entry. The compile target supplies the edges.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ModelRefBlock;
class vnsvDiagnosticImpl;
namespace vnexec::execspec::sampletime {
class SampleTime;
}

class VN_EXPORT vnMdlRefSampleTimePropagator : public vnSampleTimePropagator {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;
    using Edge = vnSampleTimeConstraintsMap::Edge;
    using NodeList = vnSampleTimeConstraintsMap::NodeList;
    using NodeSpan = vnSampleTimeConstraintsMap::NodeSpan;
    // (port index, sample time) entries the block applies to its input or output ports.
    using PortUpdates = std::vector<std::pair<int, SampleTimeHandle>>;

    // A first-in first-out queue of node numbers: a list read from the front, so that taking a node
    // costs nothing and the walk allocates only when the list grows.
    class NodeQueue {
    public:
        void reserve(std::size_t n) { mNodes.reserve(n); }
        void push(std::size_t node) { mNodes.push_back(node); }
        bool empty() const noexcept { return mHead == mNodes.size(); }
        std::size_t pop() noexcept { return mNodes[mHead++]; }
        std::size_t size() const noexcept { return mNodes.size() - mHead; }
        // Empties the queue, keeping its room.
        void clear() noexcept
        {
            mNodes.clear();
            mHead = 0;
        }

    private:
        std::vector<std::size_t> mNodes;
        std::size_t mHead = 0;
    };

    // Every node unset, holding the inherited sample time; not an export-function model.
    vnMdlRefSampleTimePropagator(ModelRefBlock* block, std::uint64_t numInputs, std::uint64_t numOutputs,
                                 std::uint64_t numFcns);
    ~vnMdlRefSampleTimePropagator() override;

    // Reads the referenced model's inheritance rule: rule 2 takes the compile target's edges in list
    // order (dependent ports), any other rule none (single inheritance: one rate for every node).
    // Then notes whether the referenced model is an export-function model. An edge naming a node
    // outside the block's range throws an internal error (before anything is noted).
    void createSampleTimeConstraintsMap() override;
    // Appends the compile target's sample-time map edges (an internal error without a target).
    void gatherSampleTimeMapEdges(std::vector<Edge>& edges) const;

    // Map the index to its node and propagate to it.
    void propagateSampleTimeToInport(std::size_t port, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                     PortUpdates& outUpdates);
    void propagateSampleTimeToOutport(std::size_t port, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                      PortUpdates& outUpdates);
    void propagateSampleTimeToFcn(std::size_t index, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                  PortUpdates& outUpdates);
    // Empties both lists, then sets the node and what follows from it: a set node keeps its sample
    // time and a node with sources waits for them, except that a periodic rate meeting a set node
    // that is continuous in minor steps moves every such node.
    void propagateSampleTimeToNode(std::size_t node, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                                   PortUpdates& outUpdates);

    // Not yet set and without sources (ts is not read).
    bool isNodeReadyToSetFromOutside(std::size_t node, const SampleTimeHandle& ts) const;
    // Every source of the node is set (true for a node without sources).
    bool areAllSrcsSet(std::size_t node) const;
    // Appends the node's destinations in map order.
    void addAllDstIdxToQueue(std::size_t node, NodeQueue& queue) const;

    std::uint64_t getNumNodes() const noexcept { return mNumInputs + mNumOutputs + mNumFcns; }
    int getNumInputs() const noexcept { return static_cast<int>(mNumInputs); }
    int getNumOutputs() const noexcept { return static_cast<int>(mNumOutputs); }
    int getNumPortGroups() const noexcept { return static_cast<int>(mNumFcns); }
    bool isNodeSet(std::size_t node) const noexcept { return mNodeStates[node].isSet != 0; }
    // The reference holds until the next propagation.
    const SampleTimeHandle& getNodeSampleTime(std::size_t node) const noexcept
    {
        return mSampleTimes[mNodeStates[node].sampleTime];
    }
    bool getSingleInheritance() const noexcept { return mSingleInheritance; }
    bool getExportFunction() const noexcept { return mExportFunction; }

private:
    void setSampleTimeForNode(std::size_t node, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                              PortUpdates& outUpdates);
    // setSampleTimeForNode without counting the node as a set source of its destinations, for a
    // caller that passes over them anyway: true when the node was not set before.
    bool storeNodeSampleTime(std::size_t node, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                             PortUpdates& outUpdates);
    void handleSingleInheritance(const SampleTimeHandle& ts, PortUpdates& inUpdates, PortUpdates& outUpdates);
    void handleDependentEdges(std::size_t start, const SampleTimeHandle& ts, PortUpdates& inUpdates,
                              PortUpdates& outUpdates);
    void handleUnionEdges(std::size_t node, PortUpdates& inUpdates, PortUpdates& outUpdates);
    void handleZOHContinuousReplacement(const SampleTimeHandle& ts, PortUpdates& inUpdates, PortUpdates& outUpdates);
    // One cause per union member, each naming the source node that contributed it (the two lists
    // run in step), attached to the diagnostic's last item.
    void addCauseToInvalidUnionSampleTime(vnsvDiagnosticImpl*& diagnostic, const NodeList& sources,
                                          const std::vector<SampleTimeHandle>& members) const;
    bool isInputNode(std::size_t node) const noexcept { return node < mNumInputs; }
    bool isPortNode(std::size_t node) const noexcept { return node < mNumInputs + mNumOutputs; }
    // The entry of mSampleTimes holding the handle, added when it is not among the latest entries.
    std::uint32_t sampleTimeIndex(const SampleTimeHandle& ts)
    {
        // Nearly always the handle just stored; the search of the latest entries is out of line.
        return mSampleTimes.back() == ts ? static_cast<std::uint32_t>(mSampleTimes.size() - 1) : addSampleTime(ts);
    }
    std::uint32_t addSampleTime(const SampleTimeHandle& ts);
    // Brings the per-node counts of unset sources up to date with the map (only when edges were added
    // since they were counted).
    void countUnsetSources();
    bool unsetSourcesCounted() const noexcept { return mCountedEdges == mConstraintsMap.getNumEdges(); }
    // Room in both lists for every port, so that a walk setting many ports does not regrow them.
    void reserveUpdates(PortUpdates& inUpdates, PortUpdates& outUpdates) const;

    std::uint64_t mNumInputs;
    std::uint64_t mNumOutputs;
    std::uint64_t mNumFcns;
    ModelRefBlock* mBlock;
    // The sample times the nodes hold, each distinct handle once or a few times; each node keeps the
    // entry of its own, so that setting a node writes one number instead of taking a share of the
    // handle (the result lists take the only share a node set costs).
    std::vector<SampleTimeHandle> mSampleTimes;
    // What the walk asks of every node it reaches, kept together so that a node costs one read:
    // - sampleTime: the node's entry in mSampleTimes;
    // - unsetSources: how many of its sources (one per edge) are not set yet, which setting a node
    //   keeps true by counting down its destinations; singleSource: whether it has exactly one
    //   source. Both hold for the map's first mCountedEdges edges;
    // - visitedStamp: the node is visited in the current walk when this is the walk's stamp, so the
    //   marks need no clearing between walks (a block propagates once per port);
    // - isSet: 1 once the node has received its sample time (never back to 0).
    struct NodeState {
        std::uint32_t sampleTime = 0;
        std::uint32_t unsetSources = 0;
        std::uint32_t visitedStamp = 0;
        std::uint8_t singleSource = 0;
        std::uint8_t isSet = 0;
    };
    std::vector<NodeState> mNodeStates;
    std::uint32_t mWalkStamp = 0;
    // The walk's queue, kept with its room for the next walk.
    NodeQueue mWalkQueue;
    std::size_t mCountedEdges = 0;
    bool mSingleInheritance = false;
    bool mExportFunction = false;
    // Scratch lists of the union step, kept so that a walk over many merging nodes does not allocate
    // for each (emptied before and after every use).
    std::vector<SampleTimeHandle> mUnionMembers;
    NodeList mUnionMemberSources;
};
