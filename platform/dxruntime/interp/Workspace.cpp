/*
 * Stores named arrays that the workspace owns as persistent copies. Values passed in stay with the
 * caller, and pointers handed out stay valid only until the variable is replaced, removed or
 * cleared. ScopedVariable builds on this to swap a base workspace variable for a while.
 */
#include "platform/dxruntime/interp/Workspace.hpp"

#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <utility>

namespace interp {

namespace {

dxArray* persistentCopy(const dxArray* value)
{
    dxArray* copy = dxDuplicateArray(value);
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    return copy;
}

} // namespace

Workspace::~Workspace()
{
    clear();
}

void Workspace::setVariable(const std::string& name, const dxArray* value)
{
    if (value == nullptr) {
        removeVariable(name);
        return;
    }
    // Copied before the old array is destroyed, so the value may be the very array the name holds,
    // and a failed copy leaves the variable unchanged.
    dxArray* copy = persistentCopy(value);
    auto [it, inserted] = mVariables.try_emplace(name, copy);
    if (!inserted) {
        dxDestroyArray(std::exchange(it->second, copy));
    }
}

bool Workspace::removeVariable(const std::string& name)
{
    const auto it = mVariables.find(name);
    if (it == mVariables.end()) {
        return false;
    }
    dxDestroyArray(it->second);
    mVariables.erase(it);
    return true;
}

void Workspace::clear()
{
    for (auto& [name, value] : mVariables) {
        dxDestroyArray(value);
    }
    mVariables.clear();
}

const dxArray* Workspace::findVariable(const std::string& name) const
{
    const auto it = mVariables.find(name);
    return it == mVariables.end() ? nullptr : it->second;
}

// For "a.b.c" it finds the variable a, then b in it, then c in that. A null value ends the walk
// early, and so does a part that is neither struct nor object.
const dxArray* Workspace::resolve(std::string_view dottedName) const
{
    std::size_t dot = dottedName.find('.');
    const auto it = mVariables.find(dottedName.substr(0, dot));
    const dxArray* value = it == mVariables.end() ? nullptr : it->second;
    while (value != nullptr && dot != std::string_view::npos) {
        const std::size_t start = dot + 1;
        dot = dottedName.find('.', start);
        const std::string part(dottedName.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dxIsStruct(value)) {
            value = dxGetField(value, 0, part.c_str());
        } else if (dxIsObject(value)) {
            value = dxGetProperty(value, 0, part.c_str());
        } else {
            value = nullptr;
        }
    }
    return value;
}

ScopedVariable::ScopedVariable(std::string name, const dxArray* value) : mName(std::move(name))
{
    Workspace* ws = inGetBaseWorkSpacePointer();
    // Needs its own copy because setVariable destroys the array the workspace held.
    if (const dxArray* old = ws->findVariable(mName)) {
        mSaved = persistentCopy(old);
    }
    ws->setVariable(mName, value);
}

ScopedVariable::~ScopedVariable()
{
    // A null mSaved removes the name again. Otherwise the workspace takes another copy, so mSaved
    // still has to be destroyed here.
    inGetBaseWorkSpacePointer()->setVariable(mName, mSaved);
    dxDestroyArray(mSaved);
}

} // namespace interp

interp::Workspace* inGetBaseWorkSpacePointer()
{
    static interp::Workspace* base = new interp::Workspace; // outlives every static that reads it
    return base;
}
