#include "archapp/connectivity/BlockConnectivityGraph.hpp"

#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"
#include "archapp/connectivity/DiagramGraphLookup.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "archapp/utils/GraphUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/services/io/uout.hpp"

#include <boost/property_map/property_map.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace vn::sysarch {

BlockConnectivityGraph::BlockConnectivityGraph(vnGraph* graph) : mGraph(graph)
{
    // Made here rather than among the members, so that no failure while the members are made has
    // the map destroyed after all (it never is: see its declaration).
    std::construct_at(&mObjectToVertex, &mArena);
    mObjectToVertex.max_load_factor(1.0F);
    mGotoTargets.graph = graph;
    helpers::assertBottomUpWorkflow();
}

BlockConnectivityGraph::BlockConnectivityGraph(double graphHandle) : BlockConnectivityGraph(graphOfHandle(graphHandle))
{
}

// The object map is not destroyed: see its declaration.
BlockConnectivityGraph::~BlockConnectivityGraph() {}

BlockConnectivityGraph::Vertex BlockConnectivityGraph::addVertex(VNSVKRObjectBase* object)
{
    // Made empty and filled in place: a vertex made whole elsewhere and copied in would be written
    // twice, and read back in pieces other than those it was written in.
    const Vertex vertex = boost::add_vertex(mConnectivity);
    // The graph made the vertex's out-edge array empty on the heap's resource: it is made anew on
    // the arena's (an array's resource stays with it, through moves too).
    auto& outEdges = mConnectivity.out_edge_list(vertex);
    std::destroy_at(&outEdges);
    std::construct_at(&outEdges, &mArena);
    VertexProperty& property = mConnectivity[vertex];
    property.object = object;
    property.objectType = object == nullptr ? 0 : object->getObjectType();
    property.handle = object == nullptr ? 0.0 : object->getHandle();
    std::u16string_view name;
    if (property.objectType == VN_OBJECT_BLOCK) {
        name = static_cast<const VNBlock*>(object)->getName();
    } else {
        const vnPort* port = property.objectType == VN_OBJECT_PORT ? static_cast<const vnPort*>(object) : nullptr;
        mNameBuffer.clear();
        helpers::appendPortName(mNameBuffer, port);
        name = mNameBuffer;
        if (port != nullptr) {
            property.portOwner = port->getOwner();
            property.inputPort = port->isInput();
            property.portOfComponent = helpers::blockIsComponent(property.portOwner);
        }
    }
    // The name is kept as it is now: a later rename or the object's end does not change it.
    if (!name.empty()) {
        auto* characters = static_cast<char16_t*>(mArena.allocate(name.size() * sizeof(char16_t), alignof(char16_t)));
        name.copy(characters, name.size());
        property.name = std::u16string_view(characters, name.size());
    }
    mObjectToVertex.insert_or_assign(object, vertex);
    return vertex;
}

BlockConnectivityGraph::Edge BlockConnectivityGraph::addEdge(const VNSVKRObjectBase* source,
                                                             const VNSVKRObjectBase* target)
{
    const Vertex from = mObjectToVertex.at(source);
    const Vertex to = mObjectToVertex.at(target);
    if (const auto [existing, found] = boost::edge(from, to, mConnectivity); found) {
        return existing;
    }
    return boost::add_edge(from, to,
                           EdgeProperty{const_cast<VNSVKRObjectBase*>(source), const_cast<VNSVKRObjectBase*>(target)},
                           mConnectivity)
        .first;
}

void BlockConnectivityGraph::appendEdge(Vertex from, Vertex to, const EdgeProperty& property,
                                        std::vector<Vertex>& toCheck)
{
    boost::add_edge(from, to, property, mConnectivity);
    if (boost::out_degree(from, mConnectivity) == 2) {
        toCheck.push_back(from);
    }
}

void BlockConnectivityGraph::dropSecondEdges(const std::vector<Vertex>& toCheck)
{
    if (toCheck.empty()) {
        return;
    }
    std::vector<bool> seen(boost::num_vertices(mConnectivity), false);
    for (const Vertex vertex : toCheck) {
        // The first edge to each target stays, in its place.
        boost::remove_out_edge_if(
            vertex,
            [&](const Edge& edge) {
                const Vertex to = boost::target(edge, mConnectivity);
                const bool again = seen[to];
                seen[to] = true;
                return again;
            },
            mConnectivity);
        for (const Edge edge : boost::make_iterator_range(boost::out_edges(vertex, mConnectivity))) {
            seen[boost::target(edge, mConnectivity)] = false;
        }
    }
}

void BlockConnectivityGraph::removeEdge(const VNSVKRObjectBase* source, const VNSVKRObjectBase* target)
{
    boost::remove_edge(mObjectToVertex.at(source), mObjectToVertex.at(target), mConnectivity);
}

namespace {

// How many blocks ahead of the one being read the loop asks for a block's memory, and how many for
// its ports' (whose addresses are only known once the block is in): a large diagram lies far beyond
// the caches, and reading its objects one after the other waits for each in turn.
constexpr std::size_t kBlocksAhead = 16;
constexpr std::size_t kPortsAhead = 8;
// A line takes little work when its ends are where the line order points: the vertex it will be
// tried at is asked for further ahead.
constexpr std::size_t kLinesAhead = 64;
constexpr std::size_t kEdgesAhead = 8;

void prefetchObject(const void* object) noexcept
{
    // The fields init reads lie in the first 128 bytes of a block or port: two lines, or three
    // when the object does not start a line (the heap aligns it to 16 bytes only).
    __builtin_prefetch(object);
    __builtin_prefetch(static_cast<const char*>(object) + 64);
    __builtin_prefetch(static_cast<const char*>(object) + 127);
}

void prefetchPortsOf(const VNBlock* block) noexcept
{
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        prefetchObject(block->getGrInputPortUnchecked(i));
    }
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        prefetchObject(block->getGrOutputPortUnchecked(i));
    }
}

} // namespace

void BlockConnectivityGraph::init()
{
    SYSTEMS_ENG_GRAPH_DEBUG(u"Constructing Block connectivity");

    const std::vector<VNBlock*>& blocks = vngg::blocksOf(mGraph, 1);
    // Room for a block and two ports each, made once: counting the ports first would read every
    // block one time more. A graph of blocks with more ports grows its arrays as it fills. The
    // map's buckets are many more than its entries, so that an entry seldom shares its bucket
    // with another: each look at an entry of the bucket is a look far into memory.
    const std::size_t expected = boost::num_vertices(mConnectivity) + 3 * blocks.size();
    mObjectToVertex.reserve(2 * expected);
    mConnectivity.m_vertices.reserve(expected);
    const Vertex firstMade = boost::num_vertices(mConnectivity);
    const std::size_t entriesBefore = mObjectToVertex.size();

    // The lines of the whole diagram, the root graph's first and then each subsystem graph's, in
    // their order, as they stand before the graphical context is asked about the Goto blocks.
    // Their ends are taken while the blocks are read, a share of the lines with each block: lines
    // mostly lie in memory beside the blocks drawn with them, so that a line is read while its page
    // is at hand rather than in a second pass over a large diagram's pages. Which line is read
    // when changes nothing but the time: the ends are joined after all blocks have their vertices,
    // in the lines' order.
    const VNRootBD* diagram = mGraph == nullptr ? nullptr : mGraph->getBlockDiagram();
    // The lists of lines by number: the root graph's, then each subsystem graph's (a missing graph
    // has none).
    const std::size_t listCount = diagram == nullptr ? 0 : 1 + diagram->getSubsystemGraphs().size();
    const auto linesOfList = [diagram](std::size_t list) -> const std::vector<std::unique_ptr<vnSegment>>* {
        const vnGraph* graph = list == 0 ? diagram->getRootGraph() : diagram->getSubsystemGraphs()[list - 1].get();
        return graph == nullptr ? nullptr : &graph->getSegments();
    };
    std::size_t lineCount = 0;
    for (std::size_t list = 0; list < listCount; ++list) {
        if (const auto* lines = linesOfList(list)) {
            lineCount += lines->size();
        }
    }
    struct LineEnds {
        vnPort* source;
        vnPort* destination;
    };
    const auto lineEnds = std::make_unique_for_overwrite<LineEnds[]>(lineCount);
    std::size_t linesTaken = 0;
    // The next line to take and the end of its list, and the list's number. Each block is due its
    // share of the lines, counted without a division per block: `due` is the lines owed times the
    // blocks.
    using LineSlot = std::unique_ptr<vnSegment>;
    const LineSlot* nextLine = nullptr;
    const LineSlot* listEnd = nullptr;
    std::size_t listNumber = 0;
    if (listCount > 0) {
        if (const auto* lines = linesOfList(0)) {
            nextLine = lines->data();
            listEnd = nextLine + lines->size();
        }
    }
    const std::size_t blockCount = blocks.size();
    std::size_t due = 0;
    const auto takeLine = [&] {
        while (nextLine == listEnd) {
            const auto* lines = linesOfList(++listNumber);
            nextLine = lines == nullptr ? nullptr : lines->data();
            listEnd = lines == nullptr ? nullptr : nextLine + lines->size();
        }
        const vnSegment& line = **nextLine++;
        lineEnds[linesTaken++] = LineEnds{line.getSourcePort(), line.getDestPort()};
    };
    // The lines as far ahead as the blocks are asked for.
    const std::ptrdiff_t linesAhead =
        blockCount == 0 ? 0 : static_cast<std::ptrdiff_t>(kBlocksAhead * lineCount / blockCount);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (b + kBlocksAhead < blocks.size()) {
            const VNBlock* ahead = blocks[b + kBlocksAhead];
            prefetchObject(ahead);
            __builtin_prefetch(ahead->getTypeRecordAddress());
            if (listEnd - nextLine > linesAhead) {
                __builtin_prefetch(nextLine[linesAhead].get());
            }
        }
        if (b + kPortsAhead < blocks.size()) {
            prefetchPortsOf(blocks[b + kPortsAhead]);
        }
        VNBlock* block = blocks[b];
        // The vertices just made need no lookup for the edges between a block and its ports.
        const Vertex blockVertex = addVertex(block);
        if (block->getBlockType() == GOTO_BLOCK) {
            mGotoTargets.targets[block].clear();
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            vnPort* port = block->getGrInputPort(i);
            boost::add_edge(addVertex(port), blockVertex, EdgeProperty{port, block}, mConnectivity);
        }
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            vnPort* port = block->getGrOutputPort(i);
            boost::add_edge(blockVertex, addVertex(port), EdgeProperty{block, port}, mConnectivity);
        }
        for (due += lineCount; due >= blockCount; due -= blockCount) {
            takeLine();
        }
    }
    while (linesTaken < lineCount) {
        takeLine();
    }

    // The edges that may come twice (two lines between two ports, a Goto naming an object twice)
    // are added as they come and the second ones dropped after: a look for an existing edge at
    // each would cost the out-degree, all of a wide fan-out's at each of its lines.
    std::vector<Vertex> toCheck;

    // The ports of the blocks of this graph are the ports with a vertex: finding both ends tells
    // whether a line lies in this graph without reading the ports and blocks themselves. (A Goto
    // edge leaves a block and a line a port, so no vertex gets edges of both kinds: their order is
    // not mixed.)
    // Lines are mostly drawn in the order their blocks were made, so a line's end mostly has the
    // vertex that lies as far from the previous line's as that one lay from the one before: that
    // vertex is tried first, by the object it holds, and the map asked only when it is another's.
    // Only the vertices made here are tried, and only when each was its object's first: then an
    // object found there has no other vertex.
    const bool eachMadeOnce =
        mObjectToVertex.size() - entriesBefore == boost::num_vertices(mConnectivity) - firstMade;
    struct EndGuess {
        Vertex last = 0;
        Vertex step = 0;
    };
    constexpr Vertex none = static_cast<Vertex>(-1);
    const auto vertexOfEnd = [&](const VNSVKRObjectBase* port, EndGuess& guess) {
        if (eachMadeOnce) {
            // Unsigned steps wrap: a step back is a step forward by all but its length.
            const Vertex tried = guess.last + guess.step;
            if (tried >= firstMade && tried < boost::num_vertices(mConnectivity) &&
                mConnectivity[tried].object == port) {
                guess.last = tried;
                // The vertex the line as far ahead as the lines are asked for will be tried at.
                const Vertex ahead = tried + guess.step * kLinesAhead;
                if (ahead < boost::num_vertices(mConnectivity)) {
                    __builtin_prefetch(&mConnectivity[ahead].object);
                }
                return tried;
            }
        }
        const auto found = mObjectToVertex.find(port);
        if (found == mObjectToVertex.end()) {
            return none;
        }
        guess.step = found->second - guess.last;
        guess.last = found->second;
        return found->second;
    };
    EndGuess sources;
    EndGuess destinations;
    const VNSVKRObjectBase* lastSource = nullptr;
    Vertex from = none;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const LineEnds& line = lineEnds[i];
        if (line.source == nullptr || line.destination == nullptr) {
            continue;
        }
        // The lines of a fan-out share their source.
        if (line.source != lastSource) {
            lastSource = line.source;
            from = vertexOfEnd(line.source, sources);
        }
        if (from == none) {
            continue;
        }
        if (const Vertex to = vertexOfEnd(line.destination, destinations); to != none) {
            appendEdge(from, to, EdgeProperty{line.source, line.destination}, toCheck);
        }
    }

    if (!mGotoTargets.targets.empty()) {
        VnGrClasses::GetVNContext().fillGotoTargets(mGotoTargets.graph, mGotoTargets.targets);
        for (const auto& [gotoBlock, objects] : mGotoTargets.targets) {
            const Vertex from = mObjectToVertex.at(gotoBlock);
            for (VNSVKRObjectBase* object : objects) {
                // The context may name objects of other graphs: they have no vertex here.
                if (const auto to = mObjectToVertex.find(object); to != mObjectToVertex.end()) {
                    appendEdge(from, to->second, EdgeProperty{gotoBlock, object}, toCheck);
                }
            }
        }
    }
    dropSecondEdges(toCheck);
    SYSTEMS_ENG_GRAPH_DEBUG(u"Block connectivity constructed!");
}

void BlockConnectivityGraph::populateComponentConnectivity(const VNBlock* component,
                                                           ArchitectureConnectivityGraph& archGraph)
{
    const Vertex start = mObjectToVertex.at(component);
    ConnectivityTracer tracer(*this, archGraph, toBlock(start));
    mReachedInWalk.resize(boost::num_vertices(mConnectivity));
    if (++mWalk == 0) {
        // The stamps came round: the stamps of the walks long gone must not pass for this one's.
        std::fill(mReachedInWalk.begin(), mReachedInWalk.end(), 0U);
        mWalk = 1;
    }
    // Depth first, as the graph library's own visit goes and in its order of events (each out-edge
    // in order; a vertex is discovered when first reached, finished once all it reaches is), on a
    // way back of two words a step: a chain's walk is as deep as the chain is long.
    mReachedInWalk[start] = mWalk;
    tracer.discover_vertex(start, mConnectivity);
    mWalkSteps.clear();
    mWalkSteps.push_back(WalkStep{start, 0});
    while (!mWalkSteps.empty()) {
        WalkStep& step = mWalkSteps.back();
        const auto& outEdges = mConnectivity.out_edge_list(step.vertex);
        if (step.nextEdge == outEdges.size()) {
            const Vertex finished = step.vertex;
            mWalkSteps.pop_back();
            tracer.finish_vertex(finished, mConnectivity);
            continue;
        }
        if (step.nextEdge + kEdgesAhead < outEdges.size()) {
            // A wide fan-out's targets, asked for ahead of the walk: each event tests the hook,
            // and each test waits for every read before it.
            __builtin_prefetch(&mConnectivity.m_vertices[outEdges[step.nextEdge + kEdgesAhead].get_target()]);
        }
        const Vertex next = outEdges[step.nextEdge++].get_target();
        if (mReachedInWalk[next] != mWalk) {
            mReachedInWalk[next] = mWalk;
            tracer.discover_vertex(next, mConnectivity);
            mWalkSteps.push_back(WalkStep{next, 0});
        }
    }
}

bool BlockConnectivityGraph::isBlockInCurrentGraph(const VNBlock* block) const noexcept
{
    return block != nullptr && block->getGraph() == mGraph;
}

VNBlock* BlockConnectivityGraph::toBlock(Vertex vertex) const noexcept
{
    const VertexProperty& property = mConnectivity[vertex];
    return property.objectType == VN_OBJECT_BLOCK ? static_cast<VNBlock*>(property.object) : nullptr;
}

vnPort* BlockConnectivityGraph::toPort(Vertex vertex) const noexcept
{
    const VertexProperty& property = mConnectivity[vertex];
    return property.objectType == VN_OBJECT_PORT ? static_cast<vnPort*>(property.object) : nullptr;
}

std::u16string BlockConnectivityGraph::nameOf(Vertex vertex) const
{
    if (vertex >= boost::num_vertices(mConnectivity)) {
        throw std::out_of_range("no such vertex");
    }
    return std::u16string(mConnectivity[vertex].name);
}

void BlockConnectivityGraph::print() const
{
    std::size_t edges = 0;
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        edges += boost::out_degree(vertex, mConnectivity);
    }
    std::cout << "***** Stats for Block connectivity graph" << std::endl;
    std::cout << "Number of vertices: " << boost::num_vertices(mConnectivity) << std::endl;
    std::cout << "Number of edges: " << edges << std::endl;
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        services::io::uout << nameOf(vertex);
        for (const Edge edge : boost::make_iterator_range(boost::out_edges(vertex, mConnectivity))) {
            services::io::uout << u"-->" << nameOf(boost::target(edge, mConnectivity)) << u" ";
        }
        std::cout << std::endl;
    }
}

// ---- tracer ---------------------------------------------------------------------------------------

ConnectivityTracer::ConnectivityTracer(BlockConnectivityGraph& blockGraph, ArchitectureConnectivityGraph& archGraph,
                                       const VNBlock* sourceComponent)
    : mBlockGraph(&blockGraph), mArchGraph(&archGraph), mSourceComponent(sourceComponent)
{
}

void ConnectivityTracer::discover_vertex(Vertex vertex, const Graph& /*graph*/)
{
    if (helpers::graphTracingOn()) {
        helpers::writeTraceLine(__PRETTY_FUNCTION__, u"Discovering vertex: " + getVertexName(vertex));
    }
    const BlockConnectivityGraph::VertexProperty& property = mBlockGraph->getConnectivity()[vertex];
    vnPort* port = mBlockGraph->toPort(vertex);
    if (port == nullptr) {
        return;
    }
    mPath.push_back(port);
    mPathHandles.push_back(property.handle);
    // A walk that comes back to an input of the source component through feedback must not make
    // that input the source: the paths found after it would leave from an input.
    if (property.portOwner == mSourceComponent && !property.inputPort) {
        mSourcePort = port;
    }
}

void ConnectivityTracer::finish_vertex(Vertex vertex, const Graph& /*graph*/)
{
    if (helpers::graphTracingOn()) {
        helpers::writeTraceLine(__PRETTY_FUNCTION__, u"Finishing vertex: " + getVertexName(vertex));
    }
    const BlockConnectivityGraph::VertexProperty& property = mBlockGraph->getConnectivity()[vertex];
    vnPort* port = mBlockGraph->toPort(vertex);
    if (port == nullptr) {
        return;
    }
    if (property.portOfComponent && property.portOwner != mSourceComponent) {
        mDestinationPort = port;
    }
    if (mDestinationPort != nullptr) {
        mArchGraph->addSignalEdge(mSourcePort, mDestinationPort, mPathHandles);
        mDestinationPort = nullptr;
    }
    mPath.pop_back();
    mPathHandles.pop_back();
}

std::u16string ConnectivityTracer::getVertexName(Vertex vertex) const
{
    if (const VNBlock* block = mBlockGraph->toBlock(vertex)) {
        return block->getName() + u"(block)";
    }
    return helpers::getPortName(mBlockGraph->toPort(vertex)) + u"(port)";
}

// ---- primer ---------------------------------------------------------------------------------------

Primer::Primer(BlockConnectivityGraph& blockGraph, const VNBlock* sourceComponent,
               const std::vector<const VNBlock*>& components)
    : mBlockGraph(&blockGraph), mSourceComponent(sourceComponent), mComponents(components)
{
    for (const VNBlock* component : mComponents) {
        if (component == nullptr || component == mSourceComponent) {
            continue;
        }
        for (int i = 0; i < component->getGrNumInputPorts(); ++i) {
            const vnPort* port = component->getGrInputPort(i);
            mRemoved.emplace_back(port, component);
            mBlockGraph->removeEdge(port, component);
        }
    }
}

// An edge that cannot be put back would leave the graph cut for every later walk: ending the
// process is what the noexcept destructor does then.
Primer::~Primer()
{
    for (const auto& [port, block] : mRemoved) {
        mBlockGraph->addEdge(port, block);
    }
}

} // namespace vn::sysarch

VN_FILE_STATICS();
