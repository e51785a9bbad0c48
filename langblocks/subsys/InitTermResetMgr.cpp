#include "langblocks/subsys/InitTermResetMgr.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

// The enclosing-subsystem search comes with the manager's checks; until then asking is an internal
// error rather than a wrong "none".
VNBlock* InitTermResetMgr::GetParentInitTermResetSS(const VNBlock*)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("InitTermResetMgr::GetParentInitTermResetSS is not available"), ""));
}

VN_FILE_STATICS();
