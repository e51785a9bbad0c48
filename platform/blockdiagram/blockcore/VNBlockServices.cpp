/*
 * Resolves blocks from path text, builds that text back from a block, and keeps block rectangles.
 * Lookup parses the path, finds the open diagram and walks down one graph per name, while
 * getPathText climbs from the block through the owners of its graphs; both rely on a slash inside
 * a name being doubled. Rectangles sit in one process-wide table keyed by block handle, whereas
 * orientation is stored on the block itself.
 */
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/MStackEnabler.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <unordered_map>

namespace {

// Created on first use and shared by all callers, since the services object itself holds no data.
std::unordered_map<double, krrect>& positions()
{
    static std::unordered_map<double, krrect> kept;
    return kept;
}

// Doubles each slash so that it cannot be taken for a separator: "a/b" becomes "a//b".
std::u16string escaped(const std::u16string& name)
{
    std::u16string text;
    for (const char16_t c : name) {
        text.push_back(c);
        if (c == u'/') {
            text.push_back(u'/');
        }
    }
    return text;
}

VNBlock* lookUp(const std::u16string& path)
{
    const VNBlockPath parsed(path);
    VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(parsed);
    // A path that names just a diagram has no block names and so finds nothing.
    if (diagram == nullptr || parsed.getBlockNames().empty()) {
        return nullptr;
    }
    const vnGraph* graph = diagram->getRootGraph();
    VNBlock* block = nullptr;
    // For "model/S/B" the first turn finds S in the root graph and moves to the graph S owns; the
    // second finds B there.
    for (const std::u16string& name : parsed.getBlockNames()) {
        if (graph == nullptr || name.empty()) {
            return nullptr;
        }
        block = graph->findBlock(name);
        if (block == nullptr) {
            return nullptr;
        }
        // Null for a block that owns no graph. That is fine for the last name; if another follows,
        // the test at the top of the loop ends the search.
        graph = block->getOwnedGraph();
    }
    return block;
}

} // namespace

VNBlockServices& VNBlockServices::of(const VNBlock*) noexcept
{
    static VNBlockServices services;
    return services;
}

vnGraph* VNBlockServices::getParentGraph(const VNBlock* block) const noexcept
{
    return block == nullptr ? nullptr : block->getGraph();
}

vnsvDiagnosticImpl* VNBlockServices::getBlockByFullPath(const std::u16string& path, VNBlock*& found) const
{
    // Written on both outcomes, so a failed lookup also clears whatever the caller had in found.
    found = lookUp(path);
    if (found != nullptr) {
        return nullptr;
    }
    const Vantric::General::BlockPathNotFound message(path);
    vnsv::util::MStackEnabler::report(message.getName());
    return vnsvCreateDiagnostic(message, "");
}

std::u16string VNBlockServices::getPathText(const VNBlock* block) const
{
    if (block == nullptr) {
        return {};
    }
    const vnGraph* graph = block->getGraph();
    if (graph == nullptr) {
        return escaped(block->getName());
    }
    // Inside a subsystem the owner's path comes first, recursively, until a graph without an owner
    // is reached; there the diagram's name starts the text.
    if (const VNBlock* owner = graph->GraphGetOwner()) {
        return getPathText(owner) + u"/" + escaped(block->getName());
    }
    const VNRootBD* diagram = graph->getBlockDiagram();
    return (diagram == nullptr ? std::u16string() : escaped(diagram->getName())) + u"/" + escaped(block->getName());
}

void VNBlockServices::setPosition(VNBlock* block, const krrect& rect, int)
{
    if (block != nullptr) {
        positions()[block->getHandle()] = rect;
    }
}

krrect VNBlockServices::getPosition(const VNBlock* block) const
{
    if (block == nullptr) {
        return {};
    }
    // Searches instead of indexing, so asking for a position does not add an entry.
    const auto it = positions().find(block->getHandle());
    return it == positions().end() ? krrect{} : it->second;
}

void VNBlockServices::setOrientation(VNBlock* block, int orientation, int)
{
    if (block != nullptr) {
        block->setGrOrientation(orientation);
    }
}

VN_FILE_STATICS();
