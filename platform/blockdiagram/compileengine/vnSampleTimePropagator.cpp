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
