#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"

#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <algorithm>
#include <vector>

namespace {

std::vector<VNRootBD*>& openDiagrams()
{
    static std::vector<VNRootBD*> diagrams;
    return diagrams;
}

} // namespace

VNRootBD* vnBlockDiagramSet::nameToBlockDiagram(const std::u16string& name) noexcept
{
    for (VNRootBD* d : openDiagrams()) {
        if (d->getName() == name) {
            return d;
        }
    }
    // Diagram names are file names, and the host's file system does not tell letter case apart.
    for (VNRootBD* d : openDiagrams()) {
        if (VNBlockPath::sameModelName(d->getName(), name)) {
            return d;
        }
    }
    return nullptr;
}

VNRootBD* vnBlockDiagramSet::nameToBlockDiagram(const VNBlockPath& path) noexcept
{
    return path.hasModelName() ? nameToBlockDiagram(path.getModelName()) : nullptr;
}

VNRootBD* vnBlockDiagramSet::first() noexcept
{
    const auto& diagrams = openDiagrams();
    return diagrams.empty() ? nullptr : diagrams.front();
}

VNRootBD* vnBlockDiagramSet::next(const VNRootBD* diagram) noexcept
{
    const auto& diagrams = openDiagrams();
    const auto it = std::find(diagrams.begin(), diagrams.end(), diagram);
    return it == diagrams.end() || it + 1 == diagrams.end() ? nullptr : *(it + 1);
}

void vnBlockDiagramSet::add(VNRootBD* diagram)
{
    openDiagrams().push_back(diagram);
}

void vnBlockDiagramSet::remove(const VNRootBD* diagram) noexcept
{
    auto& diagrams = openDiagrams();
    diagrams.erase(std::remove(diagrams.begin(), diagrams.end(), diagram), diagrams.end());
}
