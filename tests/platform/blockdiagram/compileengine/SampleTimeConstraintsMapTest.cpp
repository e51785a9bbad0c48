// The sample-time constraint map lays its edges out in flat arrays: every node's sources and
// destinations must still come back in the order their edges were added, repeats included, and an
// edge added after the lists were read must show up in the next answer.

#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using Map = vnSampleTimeConstraintsMap;
using Nodes = std::vector<std::size_t>;

Nodes nodesOf(Map::NodeSpan nodes)
{
    return {nodes.begin(), nodes.end()};
}

TEST(SampleTimeConstraintsMap, ListsKeepTheOrderTheEdgesWereAddedIn)
{
    Map map;
    EXPECT_TRUE(map.getAllSrcIdx(0).empty());
    EXPECT_TRUE(map.getAllDstIdx(0).empty());

    // Edges out of order by node, a repeated edge, a self edge and a node (5) without any.
    const std::vector<Map::Edge> edges{{3, 1}, {0, 1}, {2, 0}, {0, 4}, {3, 1}, {6, 6}, {0, 2}};
    map.reserve(edges.size());
    for (const Map::Edge& edge : edges) {
        map.addEdge(edge);
    }
    map.finish();
    EXPECT_EQ(map.getNumEdges(), edges.size());

    const std::vector<Nodes> sources{{2}, {3, 0, 3}, {0}, {}, {0}, {}, {6}};
    const std::vector<Nodes> destinations{{1, 4, 2}, {}, {0}, {1, 1}, {}, {}, {6}};
    for (std::size_t node = 0; node < sources.size(); ++node) {
        EXPECT_EQ(nodesOf(map.getAllSrcIdx(node)), sources[node]) << node;
        EXPECT_EQ(nodesOf(map.getAllDstIdx(node)), destinations[node]) << node;
        EXPECT_EQ(map.getNumSrcs(node), sources[node].size()) << node;
    }
    // Past the highest node named by an edge.
    EXPECT_TRUE(map.getAllSrcIdx(7).empty());
    EXPECT_TRUE(map.getAllDstIdx(1000).empty());
    EXPECT_EQ(map.getNumSrcs(7), 0U);
}

TEST(SampleTimeConstraintsMap, AnEdgeAddedAfterAQuestionIsInTheNextAnswer)
{
    Map map;
    map.addEdge({0, 1});
    EXPECT_EQ(nodesOf(map.getAllDstIdx(0)), (Nodes{1})); // laid out by the question, without finish

    map.addEdge({0, 3});
    map.addEdge({2, 1});
    EXPECT_EQ(nodesOf(map.getAllDstIdx(0)), (Nodes{1, 3}));
    EXPECT_EQ(nodesOf(map.getAllSrcIdx(1)), (Nodes{0, 2}));
    EXPECT_EQ(nodesOf(map.getAllSrcIdx(3)), (Nodes{0}));
    EXPECT_EQ(map.getNumEdges(), 3U);

    map.finish();
    map.finish(); // nothing new: the lists stay as they are
    EXPECT_EQ(nodesOf(map.getAllDstIdx(2)), (Nodes{1}));
    EXPECT_TRUE(map.getAllDstIdx(1).empty());
}

} // namespace
