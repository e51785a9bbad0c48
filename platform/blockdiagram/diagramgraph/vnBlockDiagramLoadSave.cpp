#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"

vnBlockDiagramLoadSave::vnBlockDiagramLoadSave() = default;

vnBlockDiagramLoadSave::~vnBlockDiagramLoadSave() = default;

void vnBlockDiagramLoadSave::setPackageReader(std::unique_ptr<vnsPackageReader> reader) noexcept
{
    mPackageReader = std::move(reader);
}

vnBlockDiagramLoadSave* vnBlockDiagramLoadSave::get(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : &diagram->getLoadSave();
}

bool gbd_is_saving_vnx(const VNRootBD* diagram) noexcept
{
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(diagram);
    return record != nullptr && (record->flags2 & vnBlockDiagramLoadSave::FLAG_SAVING_VNX) != 0;
}
