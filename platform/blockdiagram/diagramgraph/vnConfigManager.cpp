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
