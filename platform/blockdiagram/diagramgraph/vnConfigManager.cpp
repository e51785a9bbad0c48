/*
 * Answers questions about a diagram's file and configuration by asking the diagram, and gives an
 * empty answer when there is no diagram.
 */
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

vnu::VantricVersion vnConfigManager::getVantricVersionSpecifiedInFile(const VNRootBD* diagram) noexcept
{
    if (diagram == nullptr) {
        return {};
    }
    const auto [major, minor] = diagram->getFileVersion();
    return {major, minor};
}

// --- graphical interface and logging

std::u16string vnConfigManager::getRevision(const VNRootBD* diagram)
{
    return diagram == nullptr ? std::u16string() : diagram->getModelRevision();
}
