/*
 * Holds a table of functions by name and a separate record of call names, both guarded by one
 * mutex. Finding a function records nothing: whoever makes the call must also use recordCall.
 */
#include "platform/dxruntime/interp/NamedFunctions.hpp"

#include <map>
#include <mutex>

namespace interp {

namespace {

std::mutex gMutex;

std::map<std::string, NamedFunction>& functions()
{
    static std::map<std::string, NamedFunction> table;
    return table;
}

std::vector<std::string>& calls()
{
    static std::vector<std::string> record;
    return record;
}

} // namespace

void registerFunction(const std::string& name, NamedFunction function)
{
    std::lock_guard lock(gMutex);
    functions()[name] = std::move(function);
}

void unregisterFunction(const std::string& name)
{
    std::lock_guard lock(gMutex);
    functions().erase(name);
}

// The pointer leads into the table. Registering other names does not move it, but unregistering
// this name ends its life.
const NamedFunction* findFunction(const std::string& name)
{
    std::lock_guard lock(gMutex);
    const auto it = functions().find(name);
    return it == functions().end() ? nullptr : &it->second;
}

std::vector<std::string> recordedCalls()
{
    std::lock_guard lock(gMutex);
    return calls();
}

void recordCall(const std::string& name)
{
    std::lock_guard lock(gMutex);
    calls().push_back(name);
}

void clearRecordedCalls()
{
    std::lock_guard lock(gMutex);
    calls().clear();
}

ScopedFunction::ScopedFunction(std::string name, NamedFunction function) : mName(std::move(name))
{
    std::lock_guard lock(gMutex);
    // A new name gets an empty function here, so an empty mSaved means there was nothing to
    // restore.
    NamedFunction& slot = functions()[mName];
    mSaved = std::move(slot);
    slot = std::move(function);
}

// Nested scopes on one name must end in reverse order, since each puts back what it found.
ScopedFunction::~ScopedFunction()
{
    std::lock_guard lock(gMutex);
    if (mSaved) {
        functions()[mName] = std::move(mSaved);
    } else {
        functions().erase(mName);
    }
}

} // namespace interp
