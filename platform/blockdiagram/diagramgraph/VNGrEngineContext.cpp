/*
 * Keeps one process-wide pointer to the installed graphical engine context, which the setter swaps
 * and the getter dereferences.
 */
#include "platform/blockdiagram/diagramgraph/VNGrEngineContext.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <utility>

namespace vngr {

namespace {
VNGrEngineContext* gContext = nullptr;
}

VNGrEngineContext& getVNGrEngineContext()
{
    if (gContext == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("graphical engine context"), ""));
    }
    // Relies on the throw above: without it a null pointer would be dereferenced here.
    return *gContext;
}

VNGrEngineContext* setVNGrEngineContext(VNGrEngineContext* context) noexcept
{
    return std::exchange(gContext, context);
}

} // namespace vngr
