#pragma once
// The engine's linking step of a compilation for Goto and From blocks, as tests and benchmarks
// perform it: each From of a Goto's corresponding set linked to that Goto, the Goto's destination set
// and compiled destination list filled in set order, and the diagram marked as compiled that far.

#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"

#include <functional>
#include <vector>

namespace gftest {

inline std::vector<VNBlock*> elementsOf(const utSet* set)
{
    std::vector<VNBlock*> out;
    for (void* e = utGetNextSetElement(set, nullptr); e != nullptr; e = utGetNextSetElement(set, e)) {
        out.push_back(static_cast<VNBlock*>(e));
    }
    return out;
}

// Every block of the graph and below it, depth first.
inline void forEachBlock(const vnGraph* graph, const std::function<void(VNBlock*)>& visit)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* b : graph->getBlocks()) {
        visit(b);
        if (b->getOwnedGraph() != nullptr && b->getOwnedGraph() != graph) {
            forEachBlock(b->getOwnedGraph(), visit);
        }
    }
}

// The engine's linking of a compilation: every From of a Goto's corresponding set linked to it, in
// set order, and the diagram marked as compiled that far. What an earlier compilation linked is
// undone first: a From whose Goto has gone (or whose tag no longer matches) reads from none, and a
// Goto's destinations are only the Froms linked now.
inline void linkGotoFromBlocks(VNRootBD& diagram)
{
    // A new compilation: the Froms are not linked yet, so the sets come from their tags.
    diagram.getCompInfo().setCompilePhase(0);
    forEachBlock(diagram.getRootGraph(), [](VNBlock* b) {
        if (b->getBlockType() == FROM_BLOCK) {
            static_cast<FromBlk*>(b)->SetGotoBlock(nullptr);
        }
    });
    forEachBlock(diagram.getRootGraph(), [](VNBlock* b) {
        if (b->getBlockType() != GOTO_BLOCK) {
            return;
        }
        VNCompBlockPlatformInfo::clearCompWalkThroughDstList(b);
        utSet* destinations = GotoBlk::sGetGotoBlockDstSet(b);
        for (VNBlock* from : elementsOf(destinations)) {
            utRemoveElementFromSet(destinations, from);
        }
        utSet* found = utCreateSet();
        vnsvDiagnosticImpl* d = GotoBlk::sGetCorrespondingFromBlocksSet(b, found);
        vnsvDiscardDiagnostic(d);
        for (VNBlock* from : elementsOf(found)) {
            static_cast<FromBlk*>(from)->SetGotoBlock(b);
            utAddElementToSet(GotoBlk::sGetGotoBlockDstSet(b), from);
            VNCompBlockPlatformInfo::addCompWalkThroughDst(b, from);
        }
        utDestroySet(found);
    });
    diagram.setSimulationStatus(3);
    diagram.getCompInfo().setCompilePhase(4);
}

} // namespace gftest
