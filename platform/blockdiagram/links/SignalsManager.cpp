/*
 * Converts a foundation exception that a listener threw into a diagnostic and throws it, so
 * executeListeners does not resume after the call.
 */
#include "platform/blockdiagram/links/SignalsManager.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace vnes {

SignalsManager::SignalsManager() = default;

SignalsManager::~SignalsManager() = default;

void SignalsManager::throwAsDiagnostic(const fl::except::IException& exception)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromIException(exception, true));
}

} // namespace vnes
