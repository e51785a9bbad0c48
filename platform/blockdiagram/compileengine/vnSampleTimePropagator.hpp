#pragma once
// Sample-time propagation through a block whose ports' rates depend on each other: the constraint
// map (which node's rate flows into which) and the propagator base that owns it. Nodes are plain
// indices; the propagators that derive from the base give them their meaning.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstddef>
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

    // Stores the edge; a repeated edge is stored again (the lists then hold the node twice).
    void addEdge(const Edge& edge);
    // The nodes whose rate flows into the node, respectively that the node feeds, in the order their
    // edges were added; an empty list for a node without any. The reference holds until the next
    // addEdge.
    // Inline: a propagation asks them for every node it visits.
    const NodeList& getAllSrcIdx(std::size_t node) const noexcept
    {
        return node < mSources.size() ? mSources[node] : none();
    }
    const NodeList& getAllDstIdx(std::size_t node) const noexcept
    {
        return node < mDestinations.size() ? mDestinations[node] : none();
    }
    std::size_t getNumEdges() const noexcept { return mNumEdges; }
    // Room for the given edges' lists of nodes 0 .. numNodes-1 (an edge naming a node outside that is
    // left out), each list reserved once and in node order, so that adding those edges next does not
    // regrow a list and a walk over the nodes reads lists that lie close together.
    void reserve(std::size_t numNodes, const std::vector<Edge>& edges);

private:
    static const NodeList& none() noexcept;

    std::vector<NodeList> mSources;
    std::vector<NodeList> mDestinations;
    std::size_t mNumEdges = 0;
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
