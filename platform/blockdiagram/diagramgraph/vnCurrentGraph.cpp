/*
 * Holds the current graph and block in two process-wide pointers that own nothing.
 */
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace {

vnGraph* gCurrentGraph = nullptr;
VNBlock* gCurrentBlock = nullptr;

} // namespace

vnGraph* vnCurrentGraph::getCurrentGraph() noexcept
{
    return gCurrentGraph;
}

void vnCurrentGraph::setCurrentGraph(vnGraph* graph) noexcept
{
    gCurrentGraph = graph;
}

VNBlock* vnCurrentGraph::getCurrentBlock() noexcept
{
    return gCurrentBlock;
}

void vnCurrentGraph::set(vnGraph* graph, VNBlock* block) noexcept
{
    gCurrentGraph = graph;
    gCurrentBlock = block;
    // The graph also remembers its current block by handle; when either pointer is null, its
    // earlier record stays.
    if (graph != nullptr && block != nullptr) {
        graph->setCurrentBlockHandleDirectly(block->getHandle());
    }
}

GcbRestorer::GcbRestorer() noexcept : mSaved(gCurrentBlock) {}

GcbRestorer::~GcbRestorer()
{
    // Puts back the pointer alone: the current graph and the handle recorded in a graph stay as
    // they are.
    gCurrentBlock = mSaved;
}
