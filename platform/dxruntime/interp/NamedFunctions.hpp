#pragma once
// The numeric product's functions as the interpreter call service reaches them by name.
//
// Nothing here evaluates text: a test registers a function object under a name, and a call by that
// name runs it with the call's output slots and inputs. Every call is recorded by name.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <functional>
#include <string>
#include <vector>

namespace interp {

// Fills outputs[0 .. nlhs-1] (arrays handed to the caller) from the inputs; failures are thrown.
using NamedFunction = std::function<void(int nlhs, dxArray** outputs, int nrhs, const dxArray* const* inputs)>;

// Registers (or replaces) the function of that name.
VN_EXPORT void registerFunction(const std::string& name, NamedFunction function);
VN_EXPORT void unregisterFunction(const std::string& name);
// The function of that name, or null.
VN_EXPORT const NamedFunction* findFunction(const std::string& name);
// Names of the calls made so far, in order, and the clearing of that record.
VN_EXPORT std::vector<std::string> recordedCalls();
VN_EXPORT void recordCall(const std::string& name);
VN_EXPORT void clearRecordedCalls();

// Registers a function for a scope and restores what the name had before.
class VN_EXPORT ScopedFunction {
public:
    ScopedFunction(std::string name, NamedFunction function);
    ~ScopedFunction();
    ScopedFunction(const ScopedFunction&) = delete;
    ScopedFunction& operator=(const ScopedFunction&) = delete;

private:
    std::string mName;
    NamedFunction mSaved;
};

} // namespace interp
