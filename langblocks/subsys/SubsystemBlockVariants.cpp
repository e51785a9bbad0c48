#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

// Variant subsystems are not configured yet: asking is an internal error until they are.
bool SubsystemBlock::IsVariantSubsystemConfigForCodeVariants() const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("SubsystemBlock::IsVariantSubsystemConfigForCodeVariants is not available"),
        ""));
}

VN_FILE_STATICS();
