#pragma once
// Sample-time propagation through a block whose ports' rates depend on each other: the constraint
// map (which node's rate flows into which) and the propagator base that owns it. Nodes are plain
// indices; the propagators that derive from the base give them their meaning.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

class VNRootBD;
namespace vnexec::execspec::sampletime {
class SampleTime;
}

class VN_EXPORT vnSampleTimeConstraintsMap {
public:
    // A constraint: the rate of `first` flows into `second`.
    using Edge = std::pair<std::size_t, std::size_t>;
    using NodeList = std::vector<std::size_t>;
    // A node's sources or destinations as the map lays them out.
    using NodeSpan = std::span<const std::size_t>;

    // Stores the edge; a repeated edge is stored again (the lists then hold the node twice).
    void addEdge(const Edge& edge);
    // Room for that many more edges.
    void reserve(std::size_t numEdges);
    // Lays the edges out as one source and one destination array with a start per node, so that a
    // walk reads each node's list without following a pointer of its own. The first question after
    // an addEdge does it too; calling it once the edges are in keeps the questions cheap throughout.
    void finish();

    // The nodes whose rate flows into the node, respectively that the node feeds, in the order their
    // edges were added; an empty list for a node without any. The view holds until the next addEdge.
    // Inline: a propagation asks them for every node it visits.
    NodeSpan getAllSrcIdx(std::size_t node) const
    {
        layOutIfNeeded();
        return listOf(mSourceStart, mSourceNodes, node);
    }
    NodeSpan getAllDstIdx(std::size_t node) const
    {
        layOutIfNeeded();
        return listOf(mDestinationStart, mDestinationNodes, node);
    }
    std::size_t getNumSrcs(std::size_t node) const
    {
        layOutIfNeeded();
        return node + 1 < mSourceStart.size() ? mSourceStart[node + 1] - mSourceStart[node] : 0;
    }
    std::size_t getNumEdges() const noexcept { return mEdges.size(); }

    // Every node's sources or destinations at once, for a walk that reads the lists of many nodes in
    // a row and so asks whether they are laid out only once. Holds until the next addEdge.
    class Lists {
    public:
        NodeSpan of(std::size_t node) const noexcept
        {
            return node + 1 < mNumStarts ? NodeSpan(mNodes + mStart[node], mStart[node + 1] - mStart[node]) : NodeSpan();
        }

    private:
        friend class vnSampleTimeConstraintsMap;
        Lists(const std::vector<std::size_t>& start, const std::vector<std::size_t>& nodes) noexcept
            : mStart(start.data()), mNodes(nodes.data()), mNumStarts(start.size())
        {
        }
        const std::size_t* mStart;
        const std::size_t* mNodes;
        std::size_t mNumStarts;
    };
    Lists getAllSrcLists() const
    {
        layOutIfNeeded();
        return Lists(mSourceStart, mSourceNodes);
    }
    Lists getAllDstLists() const
    {
        layOutIfNeeded();
        return Lists(mDestinationStart, mDestinationNodes);
    }

private:
    void layOutIfNeeded() const
    {
        if (mLaidOutEdges != mEdges.size()) {
            layOut();
        }
    }
    void layOut() const;
    static NodeSpan listOf(const std::vector<std::size_t>& start, const std::vector<std::size_t>& nodes,
                           std::size_t node) noexcept
    {
        return node + 1 < start.size() ? NodeSpan(nodes.data() + start[node], start[node + 1] - start[node])
                                       : NodeSpan();
    }

    // Every edge in the order it was added; the arrays below hold the first mLaidOutEdges of them.
    std::vector<Edge> mEdges;
    std::size_t mNumNodes = 0;
    // Per node n, its list runs from start[n] to start[n + 1] of the node array; made by the first
    // question after edges were added (the map is then read only).
    mutable std::vector<std::size_t> mSourceStart;
    mutable std::vector<std::size_t> mSourceNodes;
    mutable std::vector<std::size_t> mDestinationStart;
    mutable std::vector<std::size_t> mDestinationNodes;
    mutable std::size_t mLaidOutEdges = 0;
};

class VN_EXPORT vnSampleTimePropagator {
public:
    vnSampleTimePropagator() = default;
    virtual ~vnSampleTimePropagator();
    vnSampleTimePropagator(const vnSampleTimePropagator&) = delete;
    vnSampleTimePropagator& operator=(const vnSampleTimePropagator&) = delete;

    // Fills the constraint map from whatever the derived propagator learns its constraints from.
    virtual void createSampleTimeConstraintsMap() = 0;

    vnSampleTimeConstraintsMap& getConstraintsMap() noexcept { return mConstraintsMap; }
    const vnSampleTimeConstraintsMap& getConstraintsMap() const noexcept { return mConstraintsMap; }

protected:
    vnSampleTimeConstraintsMap mConstraintsMap;
};

// The base rate of a root diagram: its fixed step (period, offset 0) under a fixed-step solver with
// a positive step size, else the continuous rate.
VN_EXPORT vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime> getBaseRate(
    const VNRootBD* root);
