#include "platform/blockdiagram/modelservices/CDravexCommand.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

CDravexCommand::~CDravexCommand() = default;

vnsvDiagnosticImpl* CDravexCommand::execute(bool catchErrors)
{
    if (!canExecute()) {
        return nullptr;
    }
    vnsvDiagnosticImpl* raised = nullptr;
    try {
        body();
    } catch (const fl::except::IException& e) {
        if (!catchErrors) {
            cleanup();
            throw;
        }
        raised = vnsvCreateDiagnosticFromIException(e, true);
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    return raised;
}
