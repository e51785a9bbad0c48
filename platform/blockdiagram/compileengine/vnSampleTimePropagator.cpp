#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <algorithm>

void vnSampleTimeConstraintsMap::addEdge(const Edge& edge)
{
    const std::size_t needed = std::max(edge.first, edge.second) + 1;
    if (mSources.size() < needed) {
        mSources.resize(needed);
        mDestinations.resize(needed);
    }
    mDestinations[edge.first].push_back(edge.second);
    mSources[edge.second].push_back(edge.first);
    ++mNumEdges;
}

void vnSampleTimeConstraintsMap::reserve(std::size_t numNodes, const std::vector<Edge>& edges)
{
    std::vector<std::size_t> numSources(numNodes, 0);
    std::vector<std::size_t> numDestinations(numNodes, 0);
    for (const Edge& edge : edges) {
        if (edge.first < numNodes && edge.second < numNodes) {
            ++numDestinations[edge.first];
            ++numSources[edge.second];
        }
    }
    if (mSources.size() < numNodes) {
        mSources.resize(numNodes);
        mDestinations.resize(numNodes);
    }
    for (std::size_t node = 0; node < numNodes; ++node) {
        mSources[node].reserve(mSources[node].size() + numSources[node]);
        mDestinations[node].reserve(mDestinations[node].size() + numDestinations[node]);
    }
}

const vnSampleTimeConstraintsMap::NodeList& vnSampleTimeConstraintsMap::none() noexcept
{
    static const NodeList empty;
    return empty;
}

vnSampleTimePropagator::~vnSampleTimePropagator() = default;

vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime> getBaseRate(const VNRootBD* root)
{
    using vnexec::execspec::sampletime::SampleTime;
    if (root != nullptr && root->getSolverType() == 2 && root->getFixedStepSize() > 0.0) {
        return SampleTime::create(root->getFixedStepSize(), 0.0);
    }
    return SampleTime::create(0.0, 0.0);
}
