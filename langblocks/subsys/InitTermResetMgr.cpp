#include "langblocks/subsys/InitTermResetMgr.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

VNBlock* InitTermResetMgr::GetParentInitTermResetSS(const VNBlock*)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("InitTermResetMgr::GetParentInitTermResetSS is not available"), ""));
}

VN_FILE_STATICS();
