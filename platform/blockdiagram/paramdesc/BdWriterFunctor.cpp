/*
 * Writes a vector value by converting it to a temporary array and passing that to the subclass's
 * writeArrayValue.
 */
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>

BdWriterFunctor::~BdWriterFunctor() = default;

void BdWriterFunctor::unnamed02() {}

void BdWriterFunctor::writeVectorValue(const VNPrmDesc* desc, vns::writer::blockDiagram* writer, const char* name,
                                       const Vector* value)
{
    // The array is destroyed on return, so writeArrayValue must not keep the pointer.
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> array(qbdtConvertToDravex(value));
    writeArrayValue(desc, writer, name, array.get(), VN_PRM_VECTOR);
}
