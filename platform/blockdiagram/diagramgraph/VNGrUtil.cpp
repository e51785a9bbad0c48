#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

vnPort* VNGrUtil::Handle2port(double handle) noexcept
{
    return dynamic_cast<vnPort*>(VNSVKRObjectBase::Handle2Object(handle));
}
