#include "langblocks/interface/PortSubref.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

bool PortSubref::IsPortSubref(const VNBlock* block)
{
    const InternalBlockTypeEnum type = block == nullptr ? UNKNOWN_BLOCK : block->getBlockType();
    return type == INPORTSUBREF_BLOCK || type == OUTPORTSUBREF_BLOCK;
}

void PortSubref::setModeledBlock(vn::mdfcore::interfaceModel::PortBlock)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError("PortSubref::setModeledBlock is not available"), ""));
}

VN_FILE_STATICS();
