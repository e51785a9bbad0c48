/*
 * Implements the untyped part of the filed collection views. A view keeps only a counted owner
 * handle and a property; the entries stay in the owner's slots, and each operation goes to
 * ElementStore with that pair. The constructor checks the pair once, so the other methods use it
 * without checking again.
 */
#include "platform/modeling/mdf/DoubleKeyElementMap.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"

#include <algorithm>
#include <stdexcept>

namespace mdf::core {

// The handle counts references on the owner, which needs a non-const pointer. A null owner passes
// through the initializers, since an empty handle adds no reference, and is refused in the body.
FiledCollection::FiledCollection(const ElementImpl* owner, const meta::Property& property)
    : mOwner(const_cast<ElementImpl*>(owner)), mProperty(&property)
{
    if (owner == nullptr) {
        throw std::logic_error("mdf: a collection of an empty element handle was used");
    }
    ElementStore::requireProperty(*owner, property);
    if (!property.isFiled()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is not a filed collection");
    }
}

std::size_t FiledCollection::size() const noexcept
{
    return ElementStore::filed(*mOwner.get(), *mProperty).size();
}

const FiledCollection::Entries& FiledCollection::entries() const
{
    return ElementStore::filed(*mOwner.get(), *mProperty);
}

bool FiledCollection::add(const Element& element)
{
    return ElementStore::link(*mOwner.get(), *mProperty, element.get());
}

void FiledCollection::refileElements(const std::vector<ElementImpl*>& elements)
{
    ElementStore::refile(*mOwner.get(), *mProperty, elements);
}

void FiledCollection::eraseElement(ElementImpl* element)
{
    if (element != nullptr) {
        ElementStore::unlink(*mOwner.get(), *mProperty, *element);
    }
}

FiledCollection::Entries::const_iterator FiledCollection::locate(const ElementImpl* element) const
{
    const Entries& all = entries();
    std::int64_t key = 0;
    // The search uses the key the element was filed under, as the store reports it, because its
    // key attribute may have changed since.
    if (element == nullptr || !ElementStore::filedKeyOf(*element, *mOwner.get(), *mProperty, key)) {
        return all.end();
    }
    // Several elements can share a key, so both the key and the pointer are needed to pick the
    // entry.
    return all.locate(key, element);
}

ElementImpl* FiledCollection::findText(const meta::Property& attribute, std::u16string_view text) const
{
    return ElementStore::findFiledText(*mOwner.get(), *mProperty, attribute, text);
}

} // namespace mdf::core
