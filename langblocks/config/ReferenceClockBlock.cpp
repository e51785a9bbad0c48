#include "langblocks/config/ReferenceClockBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

ReferenceClockBlock* ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(VnBlockContext*)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock is not available"),
        ""));
}

VN_FILE_STATICS();
