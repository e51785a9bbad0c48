#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

vnBlockDiagramEditParams* vnBlockDiagramEditParams::get(const VNRootBD* diagram) noexcept
{
    return diagram == nullptr ? nullptr : &diagram->getEditParams();
}
