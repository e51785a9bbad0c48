/*
 * Turns graph edits that may throw into calls that answer a diagnostic, and adds small lookups for
 * ports, block type names, a scratch graph and a creation option. Adding and removing both go
 * through the graph's own methods, so ownership of the block changes there and not here.
 */
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <exception>

vnPort* VNGrUtil::Handle2port(double handle) noexcept
{
    // The cast yields null both for an unknown handle and for a handle of some other kind of
    // object.
    return dynamic_cast<vnPort*>(VNSVKRObjectBase::Handle2Object(handle));
}

std::u16string VNGrUtil::vnuVantricTypeToString(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getBlockTypeName().ustring();
}

// ---- library-link instantiation ----------------------------------------------------------------

vnsvDiagnosticImpl* VNGrUtil::GraphRemoveObject(VNBlock* block)
{
    // Nothing to remove counts as success, whereas GraphAddObject answers a diagnostic for a null
    // argument.
    if (block == nullptr || block->getGraph() == nullptr) {
        return nullptr;
    }
    try {
        block->getGraph()->removeBlock(block);
    } catch (const fl::except::IException& failure) {
        return vnsvCreateDiagnosticFromIException(failure, false);
    } catch (const std::exception& failure) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError(failure.what()), "");
    }
    return nullptr;
}

vnsvDiagnosticImpl* VNGrUtil::GraphAddObject(vnGraph* graph, VNBlock* block, int flag)
{
    if (graph == nullptr || block == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("GraphAddObject"), "");
    }
    try {
        graph->addBlock(block, flag);
    } catch (const fl::except::IException& failure) {
        // The graph has left the block out again; the caller keeps it.
        return vnsvCreateDiagnosticFromIException(failure, false);
    } catch (const std::exception& failure) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError(failure.what()), "");
    }
    return nullptr;
}

vnGraph* VNGrUtil::getTemporaryGraph()
{
    // The initialiser runs once, on the first call; later calls answer the same graph, so blocks
    // left in it are still there for the next user.
    static vnGraph* graph = [] {
        auto* g = new vnGraph(nullptr, vnGraph::OWNER_SCRATCH);
        g->setName(u"VANTRIC_temp");
        return g;
    }();
    return graph;
}

int GetBlockCreateOptFromBd(const VNRootBD* diagram)
{
    const vnBlockDiagramEditParams* params = vnBlockDiagramEditParams::get(diagram);
    // A diagram without edit parameters reads the same as one whose option is 0.
    return params == nullptr ? 0 : params->blockCreateOpt;
}
