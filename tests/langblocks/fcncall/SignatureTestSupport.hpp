/*
 * Registers the signature classes and supplies the small helpers with which tests build native
 * arguments and arrays and turn results into plain strings. Arrays are held by owners that release
 * them through the array deleter: Owned for a single holder, a shared pointer for values kept by
 * several. Registration must come before a test constructs one of the classes by name.
 */
#pragma once
// Shared pieces of the function-signature tests: the three classes registered with the class
// system as the host registers them, owned arrays, and small builders of arguments and arrays.

#include "langblocks/fcncall/FunctionCall.hpp"
#include "langblocks/fcncall/FunctionCallArg.hpp"
#include "langblocks/fcncall/FunctionStatusArg.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace sigtest {

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;

// Registers "Vantric.FunctionSignature", "Vantric.FunctionArgument" and
// "Vantric.FunctionStatusArgument" (again: nothing changes).
inline void registerSignatureClasses()
{
    dxo::COSPackage* vantric = dxo::COSPackage::addPackage("Vantric");
    vantric->addClass(FunctionCall::getDxoClass());
    vantric->addClass(FunctionCallArg::getDxoClass());
    vantric->addClass(FunctionStatusArg::getDxoClass());
}

// Takes over the array, so the caller must not destroy it. It is marked persistent first, leaving
// its lifetime to the shared pointer.
inline std::shared_ptr<dxArray_tag> shared(dxArray* a)
{
    dxSetArrayScope(a, DX_SCOPE_PERSISTENT);
    return std::shared_ptr<dxArray_tag>(a, TDxArrayDeleter());
}

inline std::shared_ptr<dxArray_tag> row(std::initializer_list<double> values)
{
    // An empty list gives a 0-by-0 array rather than 1-by-0; {2, 3} gives 1-by-2.
    dxArray* a = dxCreateDoubleMatrix(values.size() == 0 ? 0 : 1, values.size());
    std::size_t i = 0;
    for (double v : values) {
        dxGetPr(a)[i++] = v;
    }
    return shared(a);
}

inline std::shared_ptr<dxArray_tag> scalar(double v)
{
    return shared(dxCreateDoubleScalar(v));
}

inline std::shared_ptr<dxArray_tag> text(const char* t)
{
    return shared(dxCreateString(t));
}

// Goes through the native setters, so a name they refuse raises here.
inline FunctionCallArg arg(const std::string& name, const std::string& argumentType = "input")
{
    FunctionCallArg a;
    a.setName(name);
    a.setArgumentType(argumentType);
    return a;
}

inline std::vector<std::string> namesOf(const std::vector<FunctionCallArg>& args)
{
    std::vector<std::string> names;
    for (const FunctionCallArg& a : args) {
        names.push_back(a.getName());
    }
    return names;
}

inline std::string textOf(const dxArray* a)
{
    return dxArrayToStdString(a);
}

// Every item identifier of the recorded warnings.
inline std::vector<std::string> warningIds()
{
    std::vector<std::string> ids;
    // One warning may hold several items, so the result can be longer than the list of warnings.
    for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
        for (const vnsvDiagnosticItem& item : d.items) {
            ids.push_back(item.identifier());
        }
    }
    return ids;
}

} // namespace sigtest
