/*
 * Holds the generic side of a model element: its memory layout, its reference count and the access
 * to its property slots. placeElement puts the object and its slots into one block, and operator
 * delete finds the start of that block again. Values travel two ways: getValue, setValue and their
 * like check the property and the kind of value first, while the typed accessors such as integerAt
 * go straight to the slot. Changes to attributes and links pass through ElementStore.
 */
#include "platform/modeling/mdf/ElementImpl.hpp"

#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace mdf::core {

namespace meta {

// Makes an element and its slots in one allocation, laid out as padding, offset, object, slots.
// The slots are attached only after construct returns, so an element's constructor must not use
// them.
ElementImpl* placeElement(std::size_t objectSize, std::size_t slots, ElementImpl* (*construct)(void*))
{
    using Slot = ElementImpl::Slot;
    // Nothing after construct cleans up, so making the slots must not be able to throw.
    static_assert(std::is_nothrow_default_constructible_v<Slot>, "the slots are made after the object");
    constexpr std::size_t kLine = ElementImpl::kBlockAlignment;
    // Rounds the object size up to the slot alignment: 100 bytes with an alignment of 8 give 107 /
    // 8 * 8 = 104.
    const std::size_t head = (objectSize + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
    const std::size_t size = head + slots * sizeof(Slot);
    // Aligned by hand rather than by an aligned allocation, which the allocator keeps apart from
    // its ordinary blocks: the place before the element says how far into the block it starts.
    char* const block = static_cast<char*>(::operator new(size + kLine));
    // Moves on by 1 to kLine bytes, never 0, which leaves a gap before the element for the offset.
    // With a kLine of 64, a block 16 bytes past a boundary moves by 48, and one on a boundary by
    // 64. The extra kLine bytes in the allocation cover the largest move.
    char* const at = block + kLine - reinterpret_cast<std::uintptr_t>(block) % kLine;
    const auto offset = static_cast<std::size_t>(at - block);
    // Stored outside the object, so that it is still readable in operator delete after the
    // destructor has run.
    std::memcpy(at - sizeof(std::size_t), &offset, sizeof(std::size_t));
    ElementImpl* made = nullptr;
    try {
        made = construct(at);
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    Slot* first = reinterpret_cast<Slot*>(at + head);
    std::uninitialized_value_construct_n(first, slots);
    made->mSlots.mData = first;
    made->mSlots.mCount = slots;
    return made;
}

} // namespace meta

namespace {

// The string and word readers return references, so they need a lasting object to refer to when a
// slot holds no such value.
const std::u16string kNoText;
const Words kNoWords;

const meta::Property& nameProperty()
{
    // Relies on the name being the first property that Element::metaClass adds.
    static const meta::Property& name = *Element::metaClass().getProperties().front();
    return name;
}

// The flag says what the caller expects; the message names what the property is instead.
void requireMany(const meta::Property& property, bool many)
{
    if (property.isMany() != many) {
        throw std::invalid_argument(many ? "mdf: the property holds one value, not a collection"
                                         : "mdf: the property is a collection, not one value");
    }
}

} // namespace

ElementImpl::ElementImpl() = default;

ElementImpl::~ElementImpl() = default;

// Undoes placeElement: the pointer handed to the global delete must be the start of the block,
// which is the element's address less the stored offset. It therefore works only for elements
// placed that way.
void ElementImpl::operator delete(void* element) noexcept
{
    char* const at = static_cast<char*>(element);
    std::size_t offset = 0;
    std::memcpy(&offset, at - sizeof(std::size_t), sizeof(std::size_t));
    ::operator delete(at - offset);
}

// Two counts matter. At 0 the object is deleted and no member may be touched afterwards. On
// reaching 1, say from 2, an element marked mGoesWithLastHandle that is alive and has no container
// is destroyed in its model.
void ElementImpl::removeRef() noexcept
{
    if (--mRefs == 0) {
        delete this;
        return;
    }
    // Only the model's own reference is left of an element that was let go: it goes now.
    if (mRefs == 1 && mGoesWithLastHandle && mAlive && mContainer == nullptr && mModel != nullptr) {
        ElementStore::destroy(*this, true);
    }
}

bool ElementImpl::isA(const meta::Class& metaClass) const noexcept
{
    return mClass != nullptr && mClass->isA(metaClass);
}

Model ElementImpl::getModel() const
{
    // A destroyed element answers with an empty model.
    return mAlive ? Model(mModel) : Model();
}

const std::u16string& ElementImpl::getName() const
{
    return stringAt(nameProperty());
}

void ElementImpl::setName(std::u16string_view name)
{
    setString(nameProperty(), name);
}

Element ElementImpl::getContainer() const
{
    return Element(mContainer);
}

const meta::Property* ElementImpl::containerProperty() const noexcept
{
    // mContainingProperty belongs to the container; its opposite is this element's own end of the
    // link.
    return mContainingProperty == nullptr ? nullptr : mContainingProperty->getOpposite();
}

Value ElementImpl::getValue(const meta::Property& property) const
{
    ElementStore::requireProperty(*this, property);
    requireMany(property, false);
    const Slot& s = ElementStore::slot(*this, property);
    if (property.isReference()) {
        return s.one == nullptr ? Value(property) : Value(property, Element(s.one));
    }
    // The alternative stored in the slot selects the Value constructor, not the declared type of
    // the property.
    return std::visit([&property](const auto& v) { return Value(property, v); }, s.attribute);
}

void ElementImpl::setValue(const meta::Property& property, const Value& value)
{
    // These checks come before any change, so a call they refuse leaves the element as it was.
    ElementStore::requireProperty(*this, property);
    ElementStore::requireAlive(*this);
    requireMany(property, false);
    if (property.isReference()) {
        if (value.getKind() != Value::Kind::Empty && value.getKind() != Value::Kind::Element) {
            Value::throwIncompatible(&property);
        }
        // An element value links the reference, and one without an element clears it.
        const Element target = value.asElement();
        if (target) {
            ElementStore::link(*this, property, target.get());
        } else {
            ElementStore::clear(*this, property);
        }
        return;
    }
    const auto& data = value.getData();
    // Starts in the first alternative, which stands for no value. Only a kind that matches the
    // property's type replaces it, and no kind is converted to another.
    Attribute attribute;
    switch (value.getKind()) {
    case Value::Kind::Empty:
        break;
    case Value::Kind::Bool:
        if (property.getValueType() == meta::ValueType::Bool) {
            attribute = std::get<bool>(data);
        }
        break;
    case Value::Kind::Integer:
        if (property.getValueType() == meta::ValueType::Integer) {
            attribute = std::get<std::int64_t>(data);
        }
        break;
    case Value::Kind::String:
        if (property.getValueType() == meta::ValueType::String) {
            attribute = std::get<std::u16string>(data);
        }
        break;
    case Value::Kind::Words:
        // A word count of 0 accepts any length; otherwise the length must match exactly, so a
        // count of 4 refuses 3 words.
        if (property.getValueType() == meta::ValueType::Words &&
            (property.getWordCount() == 0 || std::get<Words>(data).size() == property.getWordCount())) {
            attribute = std::get<Words>(data);
        }
        break;
    case Value::Kind::Element:
        break;
    }
    // A value was given but no case took it, for instance an integer for a Bool property. An empty
    // value passes and unsets the attribute.
    if (!value.isEmpty() && attribute.index() == 0) {
        Value::throwIncompatible(&property);
    }
    ElementStore::setAttribute(*this, property, std::move(attribute));
}

void ElementImpl::setValue(const meta::Property& property, const Value& value, AccessLevel)
{
    // Worked out before the call below, which can clear mContainer and with it the evidence that
    // there was a container.
    const bool leavesContainer = value.isEmpty() && mContainer != nullptr && &property == containerProperty();
    setValue(property, value);
    // Marked only if the element really left its container; removeRef then destroys it once the
    // model's reference alone is left.
    if (leavesContainer && mContainer == nullptr) {
        mGoesWithLastHandle = true;
    }
}

std::size_t ElementImpl::getCount(const meta::Property& property) const
{
    ElementStore::requireProperty(*this, property);
    requireMany(property, true);
    return ElementStore::count(*this, property);
}

Element ElementImpl::getAt(const meta::Property& property, std::size_t index) const
{
    ElementStore::requireProperty(*this, property);
    requireMany(property, true);
    return Element(ElementStore::at(*this, property, index));
}

bool ElementImpl::insertValue(const meta::Property& property, const Value& value)
{
    ElementStore::requireProperty(*this, property);
    ElementStore::requireAlive(*this);
    requireMany(property, true);
    if (value.getKind() != Value::Kind::Empty && value.getKind() != Value::Kind::Element) {
        Value::throwIncompatible(&property);
    }
    // The temporary handle lasts until the whole expression ends, so the raw pointer stays valid
    // during link.
    return ElementStore::link(*this, property, value.asElement().get());
}

void ElementImpl::eraseAt(const meta::Property& property, std::size_t index)
{
    ElementStore::requireProperty(*this, property);
    requireMany(property, true);
    ElementStore::unlinkAt(*this, property, index);
}

void ElementImpl::destroyRecursively(bool recursive)
{
    ElementStore::destroy(*this, recursive);
}

bool ElementImpl::boolAt(const meta::Property& property) const
{
    // The typed readers do not check the property; a slot holding another type, or nothing, reads
    // as false here and as 0 or empty text in the others.
    const bool* v = std::get_if<bool>(&ElementStore::slot(*this, property).attribute);
    return v != nullptr && *v;
}

std::int64_t ElementImpl::integerAt(const meta::Property& property) const
{
    const std::int64_t* v = std::get_if<std::int64_t>(&ElementStore::slot(*this, property).attribute);
    return v == nullptr ? 0 : *v;
}

const std::u16string& ElementImpl::stringAt(const meta::Property& property) const
{
    const std::u16string* v = std::get_if<std::u16string>(&ElementStore::slot(*this, property).attribute);
    return v == nullptr ? kNoText : *v;
}

const Words& ElementImpl::wordsAt(const meta::Property& property) const
{
    const Words* v = std::get_if<Words>(&ElementStore::slot(*this, property).attribute);
    return v == nullptr ? kNoWords : *v;
}

ElementImpl* ElementImpl::referenceAt(const meta::Property& property) const
{
    // Returns the bare pointer without adding a reference; wrap it in a handle to keep the
    // element.
    return ElementStore::slot(*this, property).one;
}

void ElementImpl::setBool(const meta::Property& property, bool value)
{
    ElementStore::setAttribute(*this, property, value);
}

void ElementImpl::setInteger(const meta::Property& property, std::int64_t value)
{
    ElementStore::setAttribute(*this, property, value);
}

void ElementImpl::setString(const meta::Property& property, std::u16string_view value)
{
    // Copied before the store changes the slot, so the view may point into the text being
    // replaced.
    ElementStore::setAttribute(*this, property, std::u16string(value));
}

void ElementImpl::setWords(const meta::Property& property, Words value)
{
    // Taken by value and moved on, so a caller that moves its words in pays for no copy.
    ElementStore::setAttribute(*this, property, std::move(value));
}

void ElementImpl::setReference(const meta::Property& property, const Element& target)
{
    // The same choice as in setValue, without its checks: an empty handle clears the reference,
    // any other links it.
    if (target) {
        ElementStore::link(*this, property, target.get());
    } else {
        ElementStore::clear(*this, property);
    }
}

} // namespace mdf::core
