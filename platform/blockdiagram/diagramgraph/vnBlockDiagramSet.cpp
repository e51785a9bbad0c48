/*
 * Keeps the open diagrams in a process-wide list of plain pointers, in the order add was called,
 * and answers name lookups and walks from it. Closing goes through a second list, of holders,
 * which are asked in order of installation before the diagram is deleted directly.
 */
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"

#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, vnBlockDiagramSet::Holder>>& holders()
{
    static std::vector<std::pair<int, vnBlockDiagramSet::Holder>> list;
    return list;
}

std::vector<VNRootBD*>& openDiagrams()
{
    static std::vector<VNRootBD*> diagrams;
    return diagrams;
}

} // namespace

// The exact pass covers the whole list before case is ignored. With "Plant" and then "plant" open,
// asking for "plant" finds the second, and asking for "PLANT" finds the first.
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

// A diagram that is no longer in the list also gives null, so a walk that closes diagrams must
// fetch the next one before closing the current one.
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

// --- graphical interface loaders

void vnBlockDiagramSet::destroyBlockDiagram(VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return;
    }
    // A copy: a holder may install or remove holders while it lets its diagram go.
    const auto list = holders();
    for (const auto& [key, holder] : list) {
        // True means the diagram is already destroyed, so the pointer must not be touched again,
        // neither by later holders nor by the delete below.
        if (holder && holder(diagram)) {
            return;
        }
    }
    delete diagram;
}

int vnBlockDiagramSet::installHolder(Holder holder)
{
    // Keys count up from 1 and are not reused after a removal, so an old key cannot remove a newer
    // holder.
    static int next = 0;
    holders().emplace_back(++next, std::move(holder));
    return next;
}

void vnBlockDiagramSet::removeHolder(int key) noexcept
{
    auto& list = holders();
    list.erase(std::remove_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; }),
               list.end());
}
