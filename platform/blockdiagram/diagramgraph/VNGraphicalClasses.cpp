/*
 * Holds the one installed graphical classes context as a plain pointer that is never deleted here,
 * so the installer must keep the object alive while it is installed.
 */
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <utility>

namespace VNGraphicalClasses {

namespace {
GraphicalClassesContext* gContext = nullptr;
}

GraphicalClassesContext& getGraphicalClassesContext()
{
    if (gContext == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("graphical classes context"), ""));
    }
    return *gContext;
}

GraphicalClassesContext* setGraphicalClassesContext(GraphicalClassesContext* context) noexcept
{
    // Answering the former pointer lets a caller install a context temporarily and put the old one
    // back.
    return std::exchange(gContext, context);
}

} // namespace VNGraphicalClasses
