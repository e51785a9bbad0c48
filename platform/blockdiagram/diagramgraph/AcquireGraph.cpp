/*
 * Keeps one process-wide count of live holds per graph address; construction adds one, destruction
 * takes one away, and a single mutex guards the whole table.
 */
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"

#include <map>
#include <mutex>

namespace {

std::mutex gMutex;

std::map<const vnGraph*, int>& holdCounts()
{
    static std::map<const vnGraph*, int> counts;
    return counts;
}

} // namespace

AcquireGraph::AcquireGraph(vnGraph* graph) : mGraph(graph)
{
    if (mGraph != nullptr) {
        std::lock_guard lock(gMutex);
        ++holdCounts()[mGraph];
    }
}

AcquireGraph::~AcquireGraph()
{
    if (mGraph == nullptr) {
        return;
    }
    std::lock_guard lock(gMutex);
    auto& counts = holdCounts();
    // The entry goes with its last hold, so the table lists held graphs only and holds() answers 0
    // for the rest.
    if (const auto it = counts.find(mGraph); it != counts.end() && --it->second <= 0) {
        counts.erase(it);
    }
}

int AcquireGraph::holds(const vnGraph* graph)
{
    std::lock_guard lock(gMutex);
    const auto& counts = holdCounts();
    const auto it = counts.find(graph);
    return it == counts.end() ? 0 : it->second;
}
