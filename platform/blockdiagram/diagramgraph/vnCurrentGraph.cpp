#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"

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
}

GcbRestorer::GcbRestorer() noexcept : mSaved(gCurrentBlock) {}

GcbRestorer::~GcbRestorer()
{
    gCurrentBlock = mSaved;
}
