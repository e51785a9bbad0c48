#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

vnBlockDiagramLoadSave* vnBlockDiagramLoadSave::get(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : &diagram->getLoadSave();
}

bool gbd_is_saving_vnx(const VNRootBD* diagram) noexcept
{
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(diagram);
    return record != nullptr && (record->flags2 & vnBlockDiagramLoadSave::FLAG_SAVING_VNX) != 0;
}
