#pragma once
// Calls a function of the numeric product by name through the interpreter call service.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <string_view>

// Runs the function with nrhs inputs and fills nlhs output slots (arrays the caller then owns). A
// name the numeric product does not know raises Vantric:General:UndefinedFunction as a thrown
// diagnostic; an error of the function itself leaves as it was raised.
VN_EXPORT void vnsvFEVAL(int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs, const char* name);

class vnsvDiagnosticImpl;

// A new 1-by-N character array of the text, as a call's input (the caller destroys it).
VN_EXPORT dxArray* vnsvCreateDxArrayFromChars(std::u16string_view text);

// Marks an argument array as local to the call it is made for (the temporary scope): the caller
// still destroys it after the call.
VN_EXPORT void vnsvSetLocalScope(dxArray* a);

// The same call, with a failure answered instead of thrown: a diagnostic (the thrown diagnostic, or
// one made from the exception), null on success. Output slots the call did not fill stay null.
VN_EXPORT vnsvDiagnosticImpl* vnsvFEVAL_NoThrow(int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs,
                                                const char* name);

// Whether the interpreter is available, and whether the host runs its Java virtual machine (both
// true unless a test says otherwise).
VN_EXPORT bool vnsvIsDravexAvailable() noexcept;
VN_EXPORT bool svJavaUseJVM() noexcept;
// For tests: what the two queries answer; each answers the setting it replaced.
VN_EXPORT bool vnsvSetDravexAvailable(bool available) noexcept;
VN_EXPORT bool svSetJavaUseJVM(bool use) noexcept;

// The call with every failure trapped: 0 when the function ran, 1 when it failed (the failure is
// dropped; output slots the call did not fill stay null).
VN_EXPORT int inCallFcnWithTrap(int nlhs, dxArray** plhs, int nrhs, dxArray** prhs, const char* name);
