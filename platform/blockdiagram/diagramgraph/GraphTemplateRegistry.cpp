/*
 * Holds the add and remove factories by block type code, with a default of each kind for codes
 * that have none. A lookup returns a pointer into the registry itself, so it must not be kept
 * across a change of registrations. A Scope copies all four members when it opens and moves them
 * back when it closes.
 */
#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"

vnGraphTemplateRegistry& vnGraphTemplateRegistry::instance()
{
    static vnGraphTemplateRegistry registry;
    return registry;
}

void vnGraphTemplateRegistry::setAddFactory(InternalBlockTypeEnum type, AddFactory factory)
{
    // An empty factory is never stored, since a lookup would find it and miss the default.
    if (factory) {
        mAdd[type] = std::move(factory);
    } else {
        mAdd.erase(type);
    }
}

void vnGraphTemplateRegistry::setRemoveFactory(InternalBlockTypeEnum type, RemoveFactory factory)
{
    if (factory) {
        mRemove[type] = std::move(factory);
    } else {
        mRemove.erase(type);
    }
}

const vnGraphTemplateRegistry::AddFactory*
vnGraphTemplateRegistry::findAddFactory(InternalBlockTypeEnum type) const noexcept
{
    const auto it = mAdd.find(type);
    if (it != mAdd.end()) {
        return &it->second;
    }
    return mDefaultAdd ? &mDefaultAdd : nullptr;
}

const vnGraphTemplateRegistry::RemoveFactory*
vnGraphTemplateRegistry::findRemoveFactory(InternalBlockTypeEnum type) const noexcept
{
    const auto it = mRemove.find(type);
    if (it != mRemove.end()) {
        return &it->second;
    }
    return mDefaultRemove ? &mDefaultRemove : nullptr;
}

vnGraphTemplateRegistry::Scope::Scope()
{
    const vnGraphTemplateRegistry& r = instance();
    // Copied, not moved, so the registrations found here stay in force inside the scope.
    mAdd = r.mAdd;
    mRemove = r.mRemove;
    mDefaultAdd = r.mDefaultAdd;
    mDefaultRemove = r.mDefaultRemove;
}

vnGraphTemplateRegistry::Scope::~Scope()
{
    vnGraphTemplateRegistry& r = instance();
    // Whatever was registered during the scope is overwritten; nested scopes must therefore close
    // in reverse order.
    r.mAdd = std::move(mAdd);
    r.mRemove = std::move(mRemove);
    r.mDefaultAdd = std::move(mDefaultAdd);
    r.mDefaultRemove = std::move(mDefaultRemove);
}
