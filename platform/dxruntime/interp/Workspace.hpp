#pragma once
// The base workspace of the numeric product: named variables that expressions and type names are
// looked up in. Tests fill it; the stand-in evaluates nothing.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <map>
#include <string>
#include <string_view>

namespace interp {

class VN_EXPORT Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Stores a persistent copy of the value under the name, replacing what the name held; a null
    // value removes the name.
    void setVariable(const std::string& name, const dxArray* value);
    bool removeVariable(const std::string& name);
    void clear();
    // The value of a variable (owned by the workspace), or null.
    const dxArray* findVariable(const std::string& name) const;
    // The value a dotted name reaches: the variable of its first part, then for each further part the
    // field or property of that name of the first element; null when any part is missing.
    const dxArray* resolve(std::string_view dottedName) const;

private:
    std::map<std::string, dxArray*, std::less<>> mVariables;
};

// Sets a variable of the base workspace for a scope and restores what the name held before.
class VN_EXPORT ScopedVariable {
public:
    ScopedVariable(std::string name, const dxArray* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string mName;
    dxArray* mSaved = nullptr;
};

} // namespace interp

// The process's base workspace (never null).
VN_EXPORT interp::Workspace* inGetBaseWorkSpacePointer();
