#pragma once
// Dravex code's side of the class system: constructing instances of registered classes, reading
// and writing their properties and calling their methods, as the interpreter does for code such
// as `s = Vantric.FunctionSignature; s.Name = "f"; s.getDialogSchema()`.
//
// Objects are 1-by-1 instance arrays. An unknown class, property or method, and an object that is
// no instance of a registered class, throw std::invalid_argument naming it; errors of the native
// code pass through unchanged.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <string>

namespace dxo::client {

// A new instance of the class made by its no-argument constructor (an array the caller owns).
VN_EXPORT dxArray* construct(const std::string& className);
// The same through the class's first constructor, given the inputs (as many as it takes).
VN_EXPORT dxArray* construct(const std::string& className, int nrhs, const dxArray* const* prhs);
// The value of the property of element 0 (a new array the caller owns; null for a null value).
VN_EXPORT dxArray* getProperty(const dxArray* object, const std::string& property);
// Assigns the property of element 0.
VN_EXPORT void setProperty(dxArray* object, const std::string& property, const dxArray* value);
// Calls the method on prhs[0] with the further inputs; fills plhs[0] (an array the caller owns)
// when the method has a result and nlhs is at least 1 (a result asked for by no output is destroyed).
VN_EXPORT void callMethod(const std::string& method, int nlhs, dxArray** plhs, int nrhs, const dxArray* const* prhs);
// Calls the package function of that full name ("Package.function") with the inputs, filling plhs[0]
// as callMethod does.
VN_EXPORT void callFunction(const std::string& fullName, int nlhs, dxArray** plhs, int nrhs,
                            const dxArray* const* prhs);
// Frees the object: the binding registry lets go of the instance of element 0 (destroying the native
// objects its class owns), then the array is destroyed.
VN_EXPORT void free(dxArray* object);

} // namespace dxo::client
