/*
 * Obtains a mask parameter's value object by forwarding the request to the engine context.
 */
#include "platform/blockdiagram/paramengine/VnArray.hpp"

#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

VnArray::~VnArray() = default;

VnArray* vnGetVnArrayForBlockMaskPrm(const VNBlock* block, int i)
{
    return VnGrClasses::GetVNContext().getVnArrayForBlockMaskPrm(block, i);
}
