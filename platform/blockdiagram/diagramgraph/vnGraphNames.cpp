#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace {

std::u16string withoutWhiteSpace(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\v' && c != u'\f') {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

VNBlock* name2blockFcn(const vnGraph* graph, const std::u16string& name) noexcept
{
    return graph == nullptr ? nullptr : graph->findBlock(name);
}

VNBlock* name_to_block_ignore_white_space(const vnGraph* graph, const std::u16string& name)
{
    if (graph == nullptr) {
        return nullptr;
    }
    const std::u16string wanted = withoutWhiteSpace(name);
    for (VNBlock* b : graph->getBlocks()) {
        if (withoutWhiteSpace(b->getName()) == wanted) {
            return b;
        }
    }
    return nullptr;
}

// --- library-link update

VNBlock* fullpath_to_block(const std::u16string& fullPathName, int)
{
    const VNBlockPath path(fullPathName);
    const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(path);
    const auto& names = path.getBlockNames();
    if (diagram == nullptr || names.empty()) {
        return nullptr;
    }
    VNBlock* block = name2blockFcn(diagram->getRootGraph(), names.front());
    for (std::size_t i = 1; block != nullptr && i < names.size(); ++i) {
        block = name2blockFcn(block->getOwnedGraph(), names[i]);
    }
    return block;
}
