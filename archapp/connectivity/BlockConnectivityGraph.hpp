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
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
class VNSVKRObjectBase;
class vnGraph;
class vnPort;

namespace vn::sysarch {

class ArchitectureConnectivityGraph;

// A vertex of the block connectivity graph: the object and its name, and what a walk asks of the
// object, read once when the vertex is made, so that a walk reads only the graph, not the diagram's
// objects all over memory.
struct ConnectivityVertex {
    VNSVKRObjectBase* object = nullptr;
    std::u16string_view name; // its characters lie in the graph's arena
    double handle = 0.0;
    const VNBlock* portOwner = nullptr; // a port's block
    int objectType = 0;
    bool inputPort = false;
    bool portOfComponent = false; // a port whose block is a component
};

// An edge of the block connectivity graph: its source object and its target object.
struct ConnectivityEdge {
    VNSVKRObjectBase* source = nullptr;
    VNSVKRObjectBase* target = nullptr;
};

// The out-edges of a vertex, in an array drawn from the graph's arena (see addVertex): almost every
// block and port has one out-edge or none, and an array of its own from the heap for each would
// cost an allocation per vertex.
struct arenaOutEdgesS {};

} // namespace vn::sysarch

namespace boost {

template <class StoredEdge>
struct container_gen<vn::sysarch::arenaOutEdgesS, StoredEdge> {
    using type = std::pmr::vector<StoredEdge>;
};
template <>
struct parallel_edge_traits<vn::sysarch::arenaOutEdgesS> {
    using type = allow_parallel_edge_tag;
};

namespace detail {
// A directed adjacency list keeps each edge's property on the heap, one allocation per edge, so
// that an edge handle stays good while its source gets more out-edges. The block connectivity graph
// holds no edge handle across a change of the graph: its edges keep their property in place.
template <class Vertex>
class stored_edge_property<Vertex, vn::sysarch::ConnectivityEdge> : public stored_edge<Vertex> {
public:
    using property_type = vn::sysarch::ConnectivityEdge;
    stored_edge_property() = default;
    stored_edge_property(Vertex target, const property_type& property = property_type())
        : stored_edge<Vertex>(target), m_property(property)
    {
    }
    property_type& get_property() noexcept { return m_property; }
    const property_type& get_property() const noexcept { return m_property; }

private:
    property_type m_property;
};
} // namespace detail

} // namespace boost

namespace vn::sysarch {

class VN_EXPORT BlockConnectivityGraph {
public:
    using VertexProperty = ConnectivityVertex;
    using EdgeProperty = ConnectivityEdge;
    // The out-edges of a vertex form a set, which addEdge and init keep: a second edge between two
    // vertices is the first one. Vertices and out-edges lie in arrays (vertices numbered in the
    // order they were made; nothing removes one), so that filling the graph and walking it stay
    // linear in the diagram. An edge handle holds until the next edge is added or removed.
    using Graph =
        boost::adjacency_list<arenaOutEdgesS, boost::vecS, boost::directedS, VertexProperty, EdgeProperty>;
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
    std::u16string nameOf(Vertex vertex) const;
    const GotoTargets& getGotoTargets() const noexcept { return mGotoTargets; }

private:
    // Adds the edge without looking for one between the two vertices; a vertex that may have got a
    // second one goes on the list that dropSecondEdges clears.
    void appendEdge(Vertex from, Vertex to, const EdgeProperty& property, std::vector<Vertex>& toCheck);
    void dropSecondEdges(const std::vector<Vertex>& toCheck);

    vnGraph* mGraph;
    // The out-edge arrays, the map's entries and the vertices' names come from an arena of the
    // graph's own: made in the order of the vertices, found close together, freed at once. Made
    // before all that draws from it, it goes after them.
    std::pmr::monotonic_buffer_resource mArena;
    Graph mConnectivity;
    std::u16string mNameBuffer; // where addVertex builds a port's name
    // Every node and bucket of the map lies in the arena, which the graph's end releases at once:
    // the map is left without its destructor, which would visit every node and clear every bucket
    // to give the arena nothing back (its entries hold two plain words).
    union {
        std::pmr::unordered_map<const VNSVKRObjectBase*, Vertex> mObjectToVertex;
    };
    GotoTargets mGotoTargets;
    // Per vertex, the last walk that reached it: a vertex stamped by an earlier walk is one this
    // walk has not reached yet, so that a walk costs what it reaches rather than the whole graph,
    // and nothing needs clearing after it.
    std::vector<std::uint32_t> mReachedInWalk;
    // The walk's way back: each vertex on the path from the start and the next of its out-edges
    // to follow. Kept with the graph, so that the walks after the first find their room made.
    struct WalkStep {
        Vertex vertex;
        std::size_t nextEdge;
    };
    std::vector<WalkStep> mWalkSteps;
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
