/*
 * Tracks the current workspace in one process-wide pointer and keeps a set of registered name and
 * kind pairs. Setting a workspace hands back a unique_ptr whose deleter restores the previous one
 * and frees nothing.
 */
#include "platform/dxruntime/interp/NatxWorkspace.hpp"

#include <set>
#include <utility>

namespace {

void*& currentWorkspace() noexcept
{
    static void* workspace = nullptr;
    return workspace;
}

// The base workspace's marker for a restorer (a restorer must hold a non-null pointer).
char baseWorkspaceMarker;

std::set<std::pair<std::string, int>>& functionsOfType()
{
    static std::set<std::pair<std::string, int>> functions;
    return functions;
}

} // namespace

void NatxCurrentWorkspaceRestorer::operator()(void* previous) const noexcept
{
    currentWorkspace() = previous == &baseWorkspaceMarker ? nullptr : previous;
}

void* inGetCurrentNatxWorkspace() noexcept
{
    return currentWorkspace();
}

// The caller must keep the result for as long as the workspace should stay current; dropping it
// restores the previous one at once.
NatxWorkspaceRestorerPtr inSetCurrentNatxWorkspace(void* workspace)
{
    void* previous = currentWorkspace();
    currentWorkspace() = workspace;
    // A unique_ptr skips its deleter for null, so the marker's address stands in for the base
    // workspace.
    return NatxWorkspaceRestorerPtr(previous == nullptr ? &baseWorkspaceMarker : previous);
}

bool mdDoesDravexFcnOfTypeExist(const std::string& name, int kind)
{
    return functionsOfType().count({name, kind}) != 0;
}

void registerDravexFcnOfType(const std::string& name, int kind)
{
    functionsOfType().insert({name, kind});
}

void clearDravexFcnsOfType()
{
    functionsOfType().clear();
}
