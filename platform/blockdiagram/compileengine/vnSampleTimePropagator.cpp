#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <algorithm>

namespace {

const vnSampleTimeConstraintsMap::NodeList& listOf(const std::vector<vnSampleTimeConstraintsMap::NodeList>& lists,
                                                   std::size_t node) noexcept
{
    static const vnSampleTimeConstraintsMap::NodeList none;
    return node < lists.size() ? lists[node] : none;
}

} // namespace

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

const vnSampleTimeConstraintsMap::NodeList& vnSampleTimeConstraintsMap::getAllSrcIdx(std::size_t node) const noexcept
{
    return listOf(mSources, node);
}

const vnSampleTimeConstraintsMap::NodeList& vnSampleTimeConstraintsMap::getAllDstIdx(std::size_t node) const noexcept
{
    return listOf(mDestinations, node);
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
