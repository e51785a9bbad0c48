#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

vnPort* VNGrUtil::Handle2port(double handle) noexcept
{
    return dynamic_cast<vnPort*>(VNSVKRObjectBase::Handle2Object(handle));
}

std::u16string VNGrUtil::vnuVantricTypeToString(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getBlockTypeName().ustring();
}
