#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"

#include <atomic>
#include <string>

void vnsvFEVAL(int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs, const char* name)
{
    const std::string fcn = name != nullptr ? name : "";
    interp::recordCall(fcn);
    const interp::NamedFunction* function = interp::findFunction(fcn);
    if (function == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::UndefinedFunction(fcn), ""));
    }
    // A copy: the function may register or remove functions while it runs.
    const interp::NamedFunction call = *function;
    call(nlhs, plhs, nrhs, prhs);
}

vnsvDiagnosticImpl* vnsvFEVAL_NoThrow(int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs, const char* name)
{
    for (int i = 0; i < nlhs; ++i) {
        plhs[i] = nullptr;
    }
    try {
        vnsvFEVAL(nlhs, plhs, nrhs, prhs, name);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

int inCallFcnWithTrap(int nlhs, dxArray** plhs, int nrhs, dxArray** prhs, const char* name)
{
    vnsvDiagnosticImpl* failure = nullptr;
    try {
        failure = vnsvFEVAL_NoThrow(nlhs, plhs, nrhs, prhs, name);
    } catch (...) {
        return 1; // anything else the function threw is trapped too
    }
    if (failure == nullptr) {
        return 0;
    }
    vnsvDiscardDiagnostic(failure);
    return 1;
}

namespace {
std::atomic<bool> gDravexAvailable{true};
std::atomic<bool> gUseJVM{true};
} // namespace

bool vnsvIsDravexAvailable() noexcept
{
    return gDravexAvailable.load();
}

bool svJavaUseJVM() noexcept
{
    return gUseJVM.load();
}

bool vnsvSetDravexAvailable(bool available) noexcept
{
    return gDravexAvailable.exchange(available);
}

bool svSetJavaUseJVM(bool use) noexcept
{
    return gUseJVM.exchange(use);
}

void vnsvSetLocalScope(dxArray* a)
{
    dxSetArrayScope(a, DX_SCOPE_TEMPORARY);
}

dxArray* vnsvCreateDxArrayFromChars(std::u16string_view text)
{
    return dxCreateString_UTF16(text);
}
