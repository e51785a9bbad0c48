/*
 * Holds one plain pointer to the current context, which callers swap, test or dereference through
 * the functions below.
 */
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <utility>

namespace VnGrClasses {

namespace {
VNContext* gContext = nullptr;
}

VNContext& GetVNContext()
{
    if (gContext == nullptr) {
        // This call must not return, since the dereference below would then use a null pointer.
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::NoEngineContext("engine context"), ""));
    }
    return *gContext;
}

VNContext* setVNContext(VNContext* context) noexcept
{
    // Handing back the old pointer lets a caller restore it later.
    return std::exchange(gContext, context);
}

bool hasVNContext() noexcept
{
    return gContext != nullptr;
}

} // namespace VnGrClasses
