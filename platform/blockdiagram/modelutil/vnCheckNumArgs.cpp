#include "platform/blockdiagram/modelutil/vnCheckNumArgs.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

vnsvDiagnosticImpl* vnCheckNumArgs(int numOutputs, int maxOutputs, int numInputs, int minInputs, int maxInputs)
{
    if (numOutputs > maxOutputs) {
        return vnsvCreateDiagnostic(Vantric::General::TooManyOutputArguments(numOutputs, maxOutputs), "");
    }
    if (numInputs < minInputs || numInputs > maxInputs) {
        return vnsvCreateDiagnostic(Vantric::General::WrongNumberOfInputArguments(numInputs, minInputs, maxInputs),
                                    "");
    }
    return nullptr;
}
