#include "langblocks/virtual_blks/ApplyLinkData.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

void ApplyLinkData(VNBlock*, const std::map<std::u16string, std::u16string>*)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError("ApplyLinkData is not available"), ""));
}

VN_FILE_STATICS();
