/*
 * Keeps names unique by searching the list before each insertion.
 */
#include "platform/blockdiagram/paramengine/VnVarList.hpp"

bool VnVarList::insert(std::unique_ptr<VnVariable> variable)
{
    // A rejected variable is destroyed with the by-value parameter, so the caller cannot retry
    // with it.
    if (variable == nullptr || contains(variable->getName())) {
        return false;
    }
    mVariables.push_back(std::move(variable));
    return true;
}

const VnVariable* VnVarList::find(const std::string& name) const noexcept
{
    for (const auto& variable : mVariables) {
        if (variable->getName() == name) {
            return variable.get();
        }
    }
    return nullptr;
}
