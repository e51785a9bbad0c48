#pragma once
// The block-level connectivity of one diagram graph: a directed graph of its blocks and ports in
// which a signal flows input port -> block -> output port -> the input ports its line reaches (and
// from a Goto block to the blocks that read its tag). The tracer walks it from one component and
// reports each path that ends at an input port of another component to the architecture graph; the
// primer cuts it for the walk so that the walk stops at the first component it meets.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/depth_first_search.hpp>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
class VNSVKRObjectBase;
class vnGraph;
class vnPort;

namespace vn::sysarch {

class ArchitectureConnectivityGraph;

class VN_EXPORT BlockConnectivityGraph {
public:
    struct VertexProperty {
        VNSVKRObjectBase* object = nullptr;
        std::u16string name;
        // What a walk asks of the object, read once when the vertex is made: a walk then reads
        // only the graph, not the diagram's objects all over memory.
        int objectType = 0;
        double handle = 0.0;
        const VNBlock* portOwner = nullptr; // a port's block
        bool inputPort = false;
        bool portOfComponent = false; // a port whose block is a component
    };
    struct EdgeProperty {
        VNSVKRObjectBase* source = nullptr;
        VNSVKRObjectBase* target = nullptr;
    };
    // The out-edges of a vertex form a set, which addEdge and init keep: a second edge between two
    // vertices is the first one. Vertices and out-edges lie in arrays (vertices numbered in the
    // order they were made; nothing removes one), so that filling the graph and walking it stay
    // linear in the diagram.
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, VertexProperty, EdgeProperty>;
    using Vertex = Graph::vertex_descriptor;
    using Edge = Graph::edge_descriptor;

    // The objects each Goto block of the graph reaches without a line.
    struct GotoTargets {
        vnGraph* graph = nullptr;
        VnGrClasses::VNContext::GotoTargets targets;
    };

    explicit BlockConnectivityGraph(vnGraph* graph);
    // For the graph that the diagram-graph handle names.
    explicit BlockConnectivityGraph(double graphHandle);
    BlockConnectivityGraph(const BlockConnectivityGraph&) = delete;
    BlockConnectivityGraph& operator=(const BlockConnectivityGraph&) = delete;
    ~BlockConnectivityGraph();

    // Fills the graph: every block and its ports, the edges between them, the Goto edges and the
    // lines between ports of blocks of this graph.
    void init();
    // A new vertex for the object (there is no test for an existing one: the object's map entry
    // moves to the new vertex).
    Vertex addVertex(VNSVKRObjectBase* object);
    // The edge between the vertices of the two objects (the existing one when there is one).
    Edge addEdge(const VNSVKRObjectBase* source, const VNSVKRObjectBase* target);
    void removeEdge(const VNSVKRObjectBase* source, const VNSVKRObjectBase* target);
    // Walks from the component block and hands every path that reaches another component to the
    // architecture graph. A block without a vertex throws std::out_of_range.
    void populateComponentConnectivity(const VNBlock* component, ArchitectureConnectivityGraph& archGraph);

    bool isBlockInCurrentGraph(const VNBlock* block) const noexcept;
    VNBlock* toBlock(Vertex vertex) const noexcept;
    vnPort* toPort(Vertex vertex) const noexcept;
    // The statistics and the adjacency, on the standard output and the UTF-16 console stream.
    void print() const;

    vnGraph* getGraph() const noexcept { return mGraph; }
    const Graph& getConnectivity() const noexcept { return mConnectivity; }
    // The vertex of the object (std::out_of_range when it has none).
    Vertex vertexOf(const VNSVKRObjectBase* object) const { return mObjectToVertex.at(object); }
    // The printable name of the vertex (std::out_of_range for a vertex the graph does not have).
    const std::u16string& nameOf(Vertex vertex) const;
    const GotoTargets& getGotoTargets() const noexcept { return mGotoTargets; }

private:
    // Adds the edge without looking for one between the two vertices; a vertex that may have got a
    // second one goes on the list that dropSecondEdges clears.
    void appendEdge(Vertex from, Vertex to, const EdgeProperty& property, std::vector<Vertex>& toCheck);
    void dropSecondEdges(const std::vector<Vertex>& toCheck);

    vnGraph* mGraph;
    Graph mConnectivity;
    // Its entries come from an arena of the graph's own: made in the order of the vertices, found
    // close together, freed at once.
    std::pmr::monotonic_buffer_resource mArena;
    std::pmr::unordered_map<const VNSVKRObjectBase*, Vertex> mObjectToVertex{&mArena};
    GotoTargets mGotoTargets;
    // The colours of the walks, one per vertex, each stamped with the walk that set it: a colour of
    // an earlier walk reads as white, so that a walk costs what it reaches rather than the whole
    // graph, and nothing needs whitening after it.
    struct WalkColour {
        std::uint32_t walk = 0;
        boost::default_color_type colour = boost::white_color;
    };
    std::vector<WalkColour> mWalkColours;
    std::uint32_t mWalk = 0;
};

// Depth-first visitor of one walk from a source component.
class VN_EXPORT ConnectivityTracer : public boost::default_dfs_visitor {
public:
    using Graph = BlockConnectivityGraph::Graph;
    using Vertex = BlockConnectivityGraph::Vertex;

    ConnectivityTracer(BlockConnectivityGraph& blockGraph, ArchitectureConnectivityGraph& archGraph,
                       const VNBlock* sourceComponent);

    void discover_vertex(Vertex vertex, const Graph& graph);
    void finish_vertex(Vertex vertex, const Graph& graph);
    // "<block>(block)" or "<port name>(port)".
    std::u16string getVertexName(Vertex vertex) const;

    vnPort* getSourcePort() const noexcept { return mSourcePort; }
    const std::vector<vnPort*>& getPath() const noexcept { return mPath; }

private:
    BlockConnectivityGraph* mBlockGraph;
    ArchitectureConnectivityGraph* mArchGraph;
    const VNBlock* mSourceComponent;
    vnPort* mSourcePort = nullptr;
    vnPort* mDestinationPort = nullptr;
    std::vector<vnPort*> mPath;
    std::vector<double> mPathHandles; // the handles of the path's ports
};

// Cuts the edge into the block from every input port of the other components while it lives.
class VN_EXPORT Primer {
public:
    Primer(BlockConnectivityGraph& blockGraph, const VNBlock* sourceComponent,
           const std::vector<const VNBlock*>& components);
    ~Primer();
    Primer(const Primer&) = delete;
    Primer& operator=(const Primer&) = delete;

    const std::vector<std::pair<const vnPort*, const VNBlock*>>& getRemovedEdges() const noexcept
    {
        return mRemoved;
    }

private:
    BlockConnectivityGraph* mBlockGraph;
    const VNBlock* mSourceComponent;
    std::vector<const VNBlock*> mComponents;
    std::vector<std::pair<const vnPort*, const VNBlock*>> mRemoved;
};

} // namespace vn::sysarch
