#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

vnBlockDiagramLoadSave* vnBlockDiagramLoadSave::get(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : &diagram->getLoadSave();
}
