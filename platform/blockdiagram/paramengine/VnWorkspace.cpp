/*
 * Stores a mask's variables by name and answers lookups with a borrowed pointer or a diagnostic.
 */
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"

#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"

std::unique_ptr<vnEvalClient> vnEvalCreateInternalClient(const VNBlock* block)
{
    return std::make_unique<vnEvalClient>(block);
}

// Defined here because destroying the map needs the complete VnVariable, which the header only
// declares.
VnWorkspace::~VnWorkspace() = default;

void VnWorkspace::setVariable(const std::string& name, std::vector<int> valueDims, bool valueComplex)
{
    // Redefining a name destroys its earlier VnVariable, so pointers findVariable gave out for it
    // become invalid.
    mVariables[name] = std::make_unique<VnVariable>(name, std::move(valueDims), valueComplex);
}

bool VnWorkspace::removeVariable(const std::string& name)
{
    return mVariables.erase(name) > 0;
}

vnsvDiagnosticImpl* VnWorkspace::findVariable(const vnEvalClient*, const std::string& name,
                                              const VnVariable** variable) const
{
    // Counted before the search, so failed lookups count too.
    ++mLookups;
    const auto it = mVariables.find(name);
    *variable = it == mVariables.end() ? nullptr : it->second.get();
    if (*variable == nullptr) {
        return vnsvCreateDiagnostic(Vantric::Parameters::UndefinedWorkspaceVariable(name), "");
    }
    return nullptr;
}
