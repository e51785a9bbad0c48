#pragma once
// The interpreter's current language workspace, and the look-up of functions by kind.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

// Puts the workspace that was current back when the restorer is released.
struct VN_EXPORT NatxCurrentWorkspaceRestorer {
    void operator()(void* previous) const noexcept;
};
using NatxWorkspaceRestorerPtr = std::unique_ptr<void, NatxCurrentWorkspaceRestorer>;

// The current workspace (null: the base workspace).
VN_EXPORT void* inGetCurrentNatxWorkspace() noexcept;
// Makes the workspace current; the restorer puts the previous one back (a restorer is returned even
// when the previous one was the base workspace).
VN_EXPORT NatxWorkspaceRestorerPtr inSetCurrentNatxWorkspace(void* workspace);

// Whether a function of the name and kind exists (the kinds are the interpreter's: 2, 3 and 4).
// The stand-in knows the functions registered with registerDravexFcnOfType.
VN_EXPORT bool mdDoesDravexFcnOfTypeExist(const std::string& name, int kind);
VN_EXPORT void registerDravexFcnOfType(const std::string& name, int kind);
VN_EXPORT void clearDravexFcnsOfType();
