/*
 * Forwards each lookup unchanged to the static lookup of VNBlock, VNSVKRObjectBase or VNRootBD.
 * The class holds no state, so what a handle resolves to is decided entirely by those classes.
 */
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace VNGraphicalClasses::VNBlockDiagramAPI {

VNBlock* Utility::handle2block(double handle) noexcept
{
    return VNBlock::Handle2Block(handle);
}

VNSVKRObjectBase* Utility::Handle2VantricObject(double handle) noexcept
{
    return VNSVKRObjectBase::Handle2Object(handle);
}

VNRootBD* Utility::handle2block_diagram(double handle) noexcept
{
    return VNRootBD::handle2block_diagram(handle);
}

} // namespace VNGraphicalClasses::VNBlockDiagramAPI
