#pragma once
// Calls of class methods of the numeric product's class system by class and method name. Nothing is
// evaluated: a class method is a function object registered under (class, method); the stand-in
// registers the classes the system uses ("Vantric.ModelVersion", ModelVersion.hpp).

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"

#include <string>

// Runs the class method with nrhs inputs, filling nlhs outputs (arrays the caller then owns). An
// unknown class or method throws std::invalid_argument naming it; a failure of the method leaves as
// it was raised.
VN_EXPORT void omCallMethod(const char* className, const char* method, int nlhs, dxArray** plhs, int nrhs,
                            const dxArray* const* prhs);

namespace dxo {
// Registers (or replaces) a class method; unregisters one.
VN_EXPORT void registerClassMethod(const std::string& className, const std::string& method, interp::NamedFunction fn);
VN_EXPORT void unregisterClassMethod(const std::string& className, const std::string& method);
} // namespace dxo
