/*
 * Implements the shared base of the views of many-valued references. The constructor checks the
 * owner and the property once; after that each call reads or changes the owner's slot through
 * ElementStore, so views of the same property see the same elements. Searches give a position or
 * npos, which derived views can pass on to rawAt or eraseAt.
 */
#include "platform/modeling/mdf/ElementCollection.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mdf::core {

ElementCollection::ElementCollection(const ElementImpl* owner, const meta::Property& property)
    : mOwner(const_cast<ElementImpl*>(owner)), mProperty(&property)
{
    // The null check comes before requireProperty, which is given the owner by reference.
    if (owner == nullptr) {
        throw std::logic_error("mdf: a collection of an empty element handle was used");
    }
    ElementStore::requireProperty(*owner, property);
    if (!property.isReference() || !property.isMany()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is not a collection of elements");
    }
}

std::size_t ElementCollection::size() const noexcept
{
    return ElementStore::count(*mOwner.get(), *mProperty);
}

ElementImpl* ElementCollection::rawAt(std::size_t index) const
{
    return ElementStore::at(*mOwner.get(), *mProperty, index);
}

std::size_t ElementCollection::indexOf(const ElementImpl* element) const noexcept
{
    // Compares pointers from front to back, so the cost grows with the size. An element in third
    // place gives 2; one that is not held gives npos.
    const auto& held = ElementStore::elements(*mOwner.get(), *mProperty);
    const auto it = std::find(held.begin(), held.end(), element);
    return it == held.end() ? npos : static_cast<std::size_t>(it - held.begin());
}

bool ElementCollection::add(const Element& element)
{
    return ElementStore::link(*mOwner.get(), *mProperty, element.get());
}

void ElementCollection::eraseAt(std::size_t index)
{
    ElementStore::unlinkAt(*mOwner.get(), *mProperty, index);
}

std::size_t ElementCollection::findText(std::u16string_view key) const
{
    // The store is given a string of its own here, so this overload copies the text; the rvalue
    // overload avoids that by moving the caller's string.
    return ElementStore::findKey(*mOwner.get(), *mProperty, std::u16string(key));
}

std::size_t ElementCollection::findText(std::u16string&& key) const
{
    return ElementStore::findKey(*mOwner.get(), *mProperty, std::move(key));
}

std::size_t ElementCollection::findInteger(std::int64_t key) const
{
    return ElementStore::findKey(*mOwner.get(), *mProperty, key);
}

} // namespace mdf::core
