#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <algorithm>

void vnSampleTimeConstraintsMap::addEdge(const Edge& edge)
{
    mEdges.push_back(edge);
    mNumNodes = std::max(mNumNodes, std::max(edge.first, edge.second) + 1);
}

void vnSampleTimeConstraintsMap::reserve(std::size_t numEdges)
{
    mEdges.reserve(mEdges.size() + numEdges);
}

void vnSampleTimeConstraintsMap::finish()
{
    layOutIfNeeded();
}

void vnSampleTimeConstraintsMap::layOut() const
{
    // Counted into place in edge order, so that each list keeps the order its edges were added in.
    const std::size_t numNodes = mNumNodes;
    std::vector<std::size_t> sourceStart(numNodes + 1, 0);
    std::vector<std::size_t> destinationStart(numNodes + 1, 0);
    for (const Edge& edge : mEdges) {
        ++sourceStart[edge.second + 1];
        ++destinationStart[edge.first + 1];
    }
    for (std::size_t node = 0; node < numNodes; ++node) {
        sourceStart[node + 1] += sourceStart[node];
        destinationStart[node + 1] += destinationStart[node];
    }
    std::vector<std::size_t> sourceNodes(mEdges.size());
    std::vector<std::size_t> destinationNodes(mEdges.size());
    std::vector<std::size_t> nextSource(sourceStart.begin(), sourceStart.end() - 1);
    std::vector<std::size_t> nextDestination(destinationStart.begin(), destinationStart.end() - 1);
    for (const Edge& edge : mEdges) {
        sourceNodes[nextSource[edge.second]++] = edge.first;
        destinationNodes[nextDestination[edge.first]++] = edge.second;
    }
    mSourceStart = std::move(sourceStart);
    mDestinationStart = std::move(destinationStart);
    mSourceNodes = std::move(sourceNodes);
    mDestinationNodes = std::move(destinationNodes);
    mLaidOutEdges = mEdges.size();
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
