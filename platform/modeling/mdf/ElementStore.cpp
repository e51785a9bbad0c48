/*
 * Carries out changes to elements' slots and keeps both sides of a reference in step: the holder's
 * slot and the target's list of incoming entries. The checked operations test holder and property,
 * then go down to connect and removeEdge, which put an edit on the model's latest open transaction
 * and call store or unstore for each end. An edit goes on the record before the change it
 * describes, and undo plays one back through steps that record nothing, so edits have to be undone
 * newest first. Keyed collections stay sorted by the current key attribute, while filed ones stay
 * sorted by the key remembered at filing until a refile or shift renews it.
 */
#include "platform/modeling/mdf/ElementStore.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Transaction.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace mdf::core {

namespace {

using Attribute = std::variant<std::monostate, bool, std::int64_t, std::u16string, Words>;
// Equals the value findKey returns when nothing matches. From record it means that nothing was
// recorded, and from indexedPosition that the index has no answer, which does not yet mean that
// the key is absent.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Keys compare as their kind; an unset key counts as the empty text or 0.
int compareKeys(const meta::Property& key, const Attribute& a, const Attribute& b)
{
    // The key property decides the kind, not the values: an attribute holding another kind counts
    // as unset. An unset integer key therefore sorts between -1 and 1 and ties with a stored 0.
    if (key.getValueType() == meta::ValueType::Integer) {
        const std::int64_t* x = std::get_if<std::int64_t>(&a);
        const std::int64_t* y = std::get_if<std::int64_t>(&b);
        const std::int64_t l = x == nullptr ? 0 : *x;
        const std::int64_t r = y == nullptr ? 0 : *y;
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    const std::u16string* x = std::get_if<std::u16string>(&a);
    const std::u16string* y = std::get_if<std::u16string>(&b);
    const std::u16string_view l = x == nullptr ? std::u16string_view() : std::u16string_view(*x);
    const std::u16string_view r = y == nullptr ? std::u16string_view() : std::u16string_view(*y);
    // Compares UTF-16 code units without regard to locale or case, so "Z" (0x5A) sorts before "a"
    // (0x61). Insertion and lookup both go through this function; a different order in one of them
    // would break the binary searches.
    const int c = l.compare(r);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// One shared empty collection with static lifetime, handed out by nothingFiled where a reference
// to a collection is wanted but none was made. It is const because whoever receives it shares it
// with everyone else.
const ElementImpl::Filed kNothingFiled;

// The way back from a contained element to its container: the container does not list it among
// its holders, since the containment edge it belongs to is undone from either end. (A container of
// many elements would otherwise keep one entry per element and search them on every change.)
bool isWayBackToContainer(const meta::Property& property)
{
    // store, storeAt and unstore all ask this question. Their answers have to agree, or an
    // incoming entry would be left behind on removal or looked for without having been written.
    const meta::Property* opposite = property.getOpposite();
    return opposite != nullptr && opposite->isContainment();
}

// Copies whichever alternative is held, so each alternative of Attribute must convert to
// Value::Data. Copying a text or words may throw, which is why record calls it before it adds an
// edit.
Value::Data toData(const Attribute& attribute)
{
    return std::visit([](const auto& v) -> Value::Data { return v; }, attribute);
}

} // namespace

// Gives an element its class, model and identity once its slots are in place. The slot count must
// match the class because most later accesses use the property's slot number without a bounds
// check.
void ElementStore::initialise(ElementImpl& element, const meta::Class& metaClass, ModelImpl& model,
                              const boost::uuids::uuid& id)
{
    element.mClass = &metaClass;
    element.mModel = &model;
    element.mUuid = id;
    if (element.mSlots.size() != metaClass.getProperties().size()) {
        throw std::logic_error("mdf: an element of " + metaClass.getQualifiedName() + " made without its slots");
    }
    // Set last, so an element whose slot count was refused above never counts as valid.
    element.mAlive = true;
}

// Passes when the element's class is, or derives from, the class that owns the property. Callers
// rely on this before they index mSlots with the property's slot number: a property of an
// unrelated class would name some other slot or none.
void ElementStore::requireProperty(const ElementImpl& element, const meta::Property& property)
{
    if (element.mClass == nullptr || !element.mClass->isA(property.getOwner())) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is not a property of " +
                                    (element.mClass == nullptr ? std::string("this element")
                                                               : element.mClass->getQualifiedName()));
    }
}

void ElementStore::requireAlive(const ElementImpl& element)
{
    if (!element.mAlive) {
        throw std::logic_error("mdf: a destroyed element cannot be changed");
    }
}

// Serves many-valued references that are not filed. For a filed collection or a single reference
// the vector stays empty, since their targets are kept in Slot::filed and Slot::one.
const std::vector<ElementImpl*>& ElementStore::elements(const ElementImpl& holder, const meta::Property& property)
{
    return slot(holder, property).many;
}

const ElementImpl::Filed& ElementStore::nothingFiled() noexcept
{
    return kNothingFiled;
}

std::size_t ElementStore::count(const ElementImpl& holder, const meta::Property& property)
{
    return property.isFiled() ? filed(holder, property).size() : elements(holder, property).size();
}

// The index is a position in walking order, not a key: with entries filed under 5 and 9, index 1
// gives the element filed under 9. Both branches throw std::out_of_range past the end, the first
// through vector::at.
ElementImpl* ElementStore::at(const ElementImpl& holder, const meta::Property& property, std::size_t index)
{
    if (!property.isFiled()) {
        return elements(holder, property).at(index);
    }
    const ElementImpl::Filed& entries = filed(holder, property);
    if (index >= entries.size()) {
        throw std::out_of_range("mdf: no element at that position");
    }
    return std::next(entries.begin(), static_cast<std::ptrdiff_t>(index))->second;
}

// Reads the key from the element's incoming entry and not from its key attribute, because the
// attribute may have changed since filing. An element filed under 10 whose attribute now says 12
// is still found under 10. The output is left untouched when the element is not held there.
bool ElementStore::filedKeyOf(const ElementImpl& element, const ElementImpl& holder, const meta::Property& property,
                              std::int64_t& key)
{
    for (const ElementImpl::Incoming& in : element.mIncoming) {
        if (in.holder == &holder && in.property == &property) {
            key = in.filedKey;
            return true;
        }
    }
    return false;
}

bool ElementStore::isHeld(const ElementImpl& holder, const meta::Property& property, const ElementImpl& target)
{
    if (!property.isMany()) {
        return slot(holder, property).one == &target;
    }
    if (property.isFiled()) {
        std::int64_t key = 0;
        return filedKeyOf(target, holder, property, key);
    }
    // The shorter list answers: the collection's elements, or the places that hold the target (every
    // many-valued reference records itself there). Filling a large collection stays linear.
    const auto& held = elements(holder, property);
    // With 10000 elements held and a target that is held in two places, two entries are looked at
    // instead of 10000.
    if (target.mIncoming.size() < held.size()) {
        return std::any_of(target.mIncoming.begin(), target.mIncoming.end(), [&](const ElementImpl::Incoming& in) {
            return in.holder == &holder && in.property == &property;
        });
    }
    return std::find(held.begin(), held.end(), &target) != held.end();
}

// Adds an edit to the latest open transaction and returns its index, or kNotFound when the element
// has no model or no transaction is open. Callers then fill in positions through recorded, once
// they know them.
std::size_t ElementStore::record(ElementImpl& element, int kind, const meta::Property* property,
                                 ElementImpl* target, const ElementImpl::Attribute* before)
{
    ModelImpl* model = element.mModel;
    if (model == nullptr || model->mTransactions.empty()) {
        return kNotFound;
    }
    // The value before first (it may fail to copy), then the edit made in its place on the record
    // from its parts (an edit of every shifted element: no field is written twice, none cleared first).
    Value beforeValue = before != nullptr && property != nullptr ? Value(*property, toData(*before)) : Value();
    auto& edits = model->mTransactions.back()->mEdits;
    const auto editKind = static_cast<Transaction::EditKind>(kind);
    Transaction::Edit& edit = edits.emplace_back(editKind, &element, property, target, std::move(beforeValue));
    if (editKind == Transaction::EditKind::Destroy) {
        // destroy gives up the model's reference to the element, so the edit keeps one of its own;
        // undo could not bring the element back through a dangling pointer otherwise.
        edit.held = Element(&element);
    } else if (target != nullptr && target->mModel != element.mModel) {
        // The holder's model does not keep a target of another model alive, so the edit has to.
        edit.held = Element(target);
    }
    return edits.size() - 1;
}

// Takes an index instead of a pointer because a later edit can move the stored ones in memory. It
// accepts kNotFound and answers null, so callers can pass record's result straight in and write
// the details only if an edit exists. The pointer is good until the next edit is recorded.
Transaction::Edit* ElementStore::recorded(ElementImpl& element, std::size_t at)
{
    ModelImpl* model = element.mModel;
    if (at == kNotFound || model == nullptr || model->mTransactions.empty()) {
        return nullptr;
    }
    auto& edits = model->mTransactions.back()->mEdits;
    return at < edits.size() ? &edits[at] : nullptr;
}

void ElementStore::setAttribute(ElementImpl& element, const meta::Property& property, ElementImpl::Attribute value)
{
    requireAlive(element);
    requireProperty(element, property);
    if (property.isReference()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is a reference, not an attribute");
    }
    ElementImpl::Attribute& slotValue = element.mSlots.at(property.getSlot()).attribute;
    // Recorded while the slot still has its old value, which the edit copies. If that copy throws,
    // the attribute has not changed yet.
    record(element, static_cast<int>(Transaction::EditKind::SetAttribute), &property, nullptr, &slotValue);
    assignAttribute(element, property, std::move(value));
}

// Writes the value and brings up to date what depends on it, without checks or an edit; undo and
// the refiling steps use it for that reason. Text indexes are adjusted on both sides of the write,
// keyed collections after it.
void ElementStore::assignAttribute(ElementImpl& element, const meta::Property& property, ElementImpl::Attribute value)
{
    ElementImpl::Attribute& slotValue = element.mSlots[property.getSlot()].attribute;
    // Filed collections that index this text attribute count the element under its new text.
    const bool text = property.getValueType() == meta::ValueType::String;
    const auto indexes = [&](int delta) {
        for (const ElementImpl::Incoming& in : element.mIncoming) {
            if (!in.property->isFiled()) {
                continue;
            }
            const ElementImpl::Slot& held = in.holder->mSlots[in.property->getSlot()];
            if (held.textIndex != nullptr && held.textIndex->attribute == &property) {
                indexText(held, element, delta);
            }
        }
    };
    if (text) {
        // Has to run before the write, because indexText reads the text from the slot itself.
        // Renaming "a" to "b" first lowers the count of "a", and the second pass, after the write,
        // raises that of "b".
        indexes(-1);
    }
    slotValue = std::move(value);
    if (text) {
        indexes(+1);
    }
    const ElementImpl::Attribute& stored = slotValue;
    // Keyed collections that hold the element by this attribute keep their order; filed ones keep
    // it where it was filed.
    for (const ElementImpl::Incoming& in : element.mIncoming) {
        // A filed collection is skipped on purpose: its order follows the filed key, and its entry
        // and the incoming entry would disagree if only one moved. refile or shiftFiled moves it.
        if (in.property->getKey() != &property || in.property->isFiled()) {
            continue;
        }
        keepKeyedOrder(in, element, property, stored);
    }
}

void ElementStore::keepKeyedOrder(const ElementImpl::Incoming& in, ElementImpl& element, const meta::Property& key,
                                  const ElementImpl::Attribute& value)
{
    // The slot already has the new key, so the element may stand out of order and is looked for by
    // pointer, not by binary search. Erasing it first leaves a sorted list for keyedPosition: with
    // keys 1, 3, 5 and 3 becoming 7, the list is 1, 5 and the element goes in at position 2. Among
    // equal keys it comes last.
    auto& held = in.holder->mSlots[in.property->getSlot()].many;
    held.erase(std::find(held.begin(), held.end(), &element));
    held.insert(held.begin() + static_cast<std::ptrdiff_t>(keyedPosition(held, key, value, true)), &element);
}

void ElementStore::indexText(const ElementImpl::Slot& slot, ElementImpl& target, int delta)
{
    ElementImpl::TextIndex* index = slot.textIndex.get();
    // Without an index there is nothing to maintain: findFiledText counts all entries when it
    // makes one.
    if (index == nullptr) {
        return;
    }
    // Uses the text the target has at this moment, with an unset attribute counted as the empty
    // text. Callers must therefore count out before changing the attribute and count in
    // afterwards.
    const std::u16string* own = std::get_if<std::u16string>(&target.mSlots[index->attribute->getSlot()].attribute);
    std::u16string text = own == nullptr ? std::u16string() : *own;
    if (delta > 0) {
        ElementImpl::TextIndex::Entry& entry = index->names[std::move(text)];
        // The element is remembered only while it is the single one with its text. A second
        // element "x" makes the count 2 and clears the pointer, so lookups walk the entries to
        // find the first in key order.
        entry.one = ++entry.count == 1 ? &target : nullptr;
        return;
    }
    const auto found = index->names.find(text);
    if (found == index->names.end() || found->second.count == 0) {
        return;
    }
    // Of two with the text, the one left is not known here: the next lookup finds it.
    --found->second.count;
    // Cleared whatever the count is now. At 0 the pointer would name an element that has left, and
    // at 1 it could name the wrong one of two. findFiledText fills it in again when it next walks
    // to that text.
    found->second.one = nullptr;
}

// Returns true only when a new edge was made. A null or destroyed target and an edge that already
// exists give false, as does a containment that would close a cycle; a target of the wrong class
// raises the wrong-kind exception.
bool ElementStore::link(ElementImpl& holder, const meta::Property& property, ElementImpl* target)
{
    requireAlive(holder);
    requireProperty(holder, property);
    if (!property.isReference()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is an attribute, not a reference");
    }
    if (target == nullptr || !target->mAlive) {
        return false;
    }
    if (!target->isA(*property.getElementType())) {
        Value::throwIncompatible(&property);
    }
    // A containment is always made from the container's side.
    if (const meta::Property* opposite = property.getOpposite(); opposite != nullptr && opposite->isContainment()) {
        // The roles are about to be swapped, so the holder now has to fit as an element of the
        // container's collection. Setting a child's parent thus becomes adding the child to the
        // parent, and connect's cycle check and removal from the old container apply to both ways
        // of writing it.
        if (!holder.isA(*opposite->getElementType())) {
            Value::throwIncompatible(&property);
        }
        return connect(*target, *opposite, holder);
    }
    return connect(holder, property, *target);
}

void ElementStore::clear(ElementImpl& holder, const meta::Property& property)
{
    requireAlive(holder);
    requireProperty(holder, property);
    if (property.isMany() || !property.isReference()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is not a single reference");
    }
    // A reference that is already empty leaves no edit behind.
    if (ElementImpl* current = holder.mSlots[property.getSlot()].one) {
        removeEdge(holder, property, *current);
    }
}

void ElementStore::unlink(ElementImpl& holder, const meta::Property& property, ElementImpl& target)
{
    requireAlive(holder);
    requireProperty(holder, property);
    // A plain sequence may hold the target several times, so removal by element does nothing
    // there; unlinkAt names the occurrence by position.
    if (!property.isReference() || !property.isUnique() || !isHeld(holder, property, target)) {
        return;
    }
    removeEdge(holder, property, target);
}

void ElementStore::unlinkAt(ElementImpl& holder, const meta::Property& property, std::size_t index)
{
    requireAlive(holder);
    requireProperty(holder, property);
    if (property.isFiled()) {
        // at throws std::out_of_range for a bad index before removeEdge has recorded or changed
        // anything.
        removeEdge(holder, property, *at(holder, property, index));
        return;
    }
    auto& held = holder.mSlots.at(property.getSlot()).many;
    if (index >= held.size()) {
        throw std::out_of_range("mdf: no element at that position");
    }
    ElementImpl* target = held[index];
    if (property.isUnique()) {
        removeEdge(holder, property, *target);
        return;
    }
    // A plain sequence has no opposite and does not contain: only this occurrence goes.
    if (Transaction::Edit* edit =
            recorded(holder, record(holder, static_cast<int>(Transaction::EditKind::Unlink), &property, target, nullptr))) {
        edit->at = static_cast<std::int64_t>(index);
    }
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
    // A plain sequence gives its target one incoming entry per occurrence, so exactly one is
    // dropped along with the erased position. Dropping more would make destroy overlook the
    // occurrences that remain.
    dropIncoming(*target, holder, property);
}

// Returns the position of the first element with the key, or the largest size_t when there is
// none. Filed collections answer by filed key, keyed ones by the elements' current key attribute.
std::size_t ElementStore::findKey(const ElementImpl& holder, const meta::Property& property,
                                  const ElementImpl::Attribute& key)
{
    const meta::Property* keyAttribute = property.getKey();
    if (keyAttribute == nullptr) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) + " has no key");
    }
    if (property.isFiled()) {
        const std::int64_t* wanted = std::get_if<std::int64_t>(&key);
        const ElementImpl::Filed& entries = filed(holder, property);
        // A key that is not an integer is looked up as 0, just as store files an element with an
        // unset key under 0.
        const auto found = entries.find(wanted == nullptr ? 0 : *wanted);
        return found == entries.end() ? static_cast<std::size_t>(-1)
                                      : static_cast<std::size_t>(std::distance(entries.begin(), found));
    }
    const ElementImpl::Slot& s = slot(holder, property);
    const auto& held = s.many;
    if (const std::u16string* text = std::get_if<std::u16string>(&key);
        text != nullptr && keyAttribute->getValueType() != meta::ValueType::Integer) {
        // A hit from the index has been checked against the collection and can be returned. A miss
        // proves nothing, so the search goes on to the ordered lookup below.
        if (const std::size_t indexed = indexedPosition(s, *keyAttribute, *text); indexed != kNotFound) {
            return indexed;
        }
    }
    const std::size_t at = keyedPosition(held, *keyAttribute, key, false);
    // keyedPosition gives the place where the key would stand, which may be the end or an element
    // with a greater key. Looking for 4 among 1, 3, 5 gives position 2, and the comparison with 5
    // rejects it.
    if (at < held.size() &&
        compareKeys(*keyAttribute, held[at]->mSlots[keyAttribute->getSlot()].attribute, key) == 0) {
        return at;
    }
    return static_cast<std::size_t>(-1);
}

// Returns the first element in key order whose text attribute equals the text, or null. It goes
// through the slot's text index, which saves a walk when no element or one known element has the
// text.
ElementImpl* ElementStore::findFiledText(const ElementImpl& holder, const meta::Property& property,
                                         const meta::Property& attribute, std::u16string_view text)
{
    const meta::Class* type = property.getElementType();
    if (type == nullptr || !type->isA(attribute.getOwner()) || attribute.isReference()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(attribute.getQualifiedName()) +
                                    " is not a text attribute of the collection's elements");
    }
    const ElementImpl::Filed& entries = filed(holder, property);
    if (entries.empty()) {
        return nullptr;
    }
    if (attribute.getValueType() != meta::ValueType::String) {
        Value::throwIncompatible(&attribute);
    }
    const std::size_t at = attribute.getSlot();
    const ElementImpl::Slot& s = slot(holder, property);
    // Made on the first lookup by this attribute, and made anew once texts no element has any more
    // outnumber the collection.
    if (s.textIndex == nullptr || s.textIndex->attribute != &attribute ||
        s.textIndex->names.size() > 2 * entries.size() + 16) {
        // A slot has one text index, for one attribute, so a lookup by another attribute replaces
        // it. The size limit also replaces an index full of abandoned texts: with 100 entries, at
        // most 100 texts are in use, and it is rebuilt once it has more than 216.
        s.textIndex = std::make_unique<ElementImpl::TextIndex>();
        s.textIndex->attribute = &attribute;
        s.textIndex->names.reserve(entries.size());
        for (const auto& entry : entries) {
            indexText(s, *entry.second, +1);
        }
    }
    const auto found = s.textIndex->names.find(std::u16string(text));
    if (found == s.textIndex->names.end() || found->second.count == 0) {
        return nullptr;
    }
    if (found->second.count == 1 && found->second.one != nullptr) {
        return found->second.one;
    }
    // Several elements have the text (or the one is not known): the first in key order.
    for (const auto& entry : entries) {
        const std::u16string* own = std::get_if<std::u16string>(&entry.second->mSlots[at].attribute);
        if ((own == nullptr ? std::u16string_view() : std::u16string_view(*own)) == text) {
            // A count of 1 means this element is the only one with the text, so later lookups can
            // skip the walk. With a higher count the pointer stays null, because it may name an
            // element only when no other has the text.
            if (found->second.count == 1) {
                found->second.one = entry.second;
            }
            return entry.second;
        }
    }
    return nullptr;
}

// Files the targets under their current key attributes, which stay as they are. It is the way to
// bring a filed collection up to date after keys were written through setAttribute.
void ElementStore::refile(ElementImpl& holder, const meta::Property& property, const std::vector<ElementImpl*>& targets)
{
    refileTargets(holder, property, targets, nullptr);
}

// Adds the shift to each target's key attribute and files it under the result, so attribute and
// filed key agree afterwards even if they differed before.
void ElementStore::shiftFiled(ElementImpl& holder, const meta::Property& property,
                              const std::vector<ElementImpl*>& targets, std::int64_t shift)
{
    refileTargets(holder, property, targets, &shift);
}

ElementImpl::Slot& ElementStore::changedFiledSlot(ElementImpl& holder, const meta::Property& property)
{
    requireAlive(holder);
    requireProperty(holder, property);
    if (!property.isFiled()) {
        throw std::invalid_argument("mdf: " + fl::i18n::to_string(property.getQualifiedName()) +
                                    " is not a filed collection");
    }
    return holder.mSlots[property.getSlot()];
}

// Takes back one shifted key. Attribute and filing place are restored separately because they may
// have differed: an attribute of 12 filed under 10 and shifted by 5 had both at 17, and goes back
// to 12 and 10. An empty value makes the attribute unset again.
void ElementStore::unshift(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                           const ElementImpl::Attribute& before, std::int64_t filedKey)
{
    if (const meta::Property* key = property.getKey()) {
        assignAttribute(target, *key, before);
    }
    refiledBack(holder, property, target, filedKey);
}

void ElementStore::refiledBack(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                               std::int64_t filedKey)
{
    ElementImpl::Slot& s = holder.mSlots[property.getSlot()];
    if (s.filed == nullptr) {
        return;
    }
    for (ElementImpl::Incoming& in : target.mIncoming) {
        if (in.holder != &holder || in.property != &property) {
            continue;
        }
        // The entry is found under the key it has now, so the incoming entry may take the old key
        // only after the array entry was moved. The two must always end up equal, because locate
        // depends on it.
        if (const auto it = s.filed->locate(in.filedKey, &target); it != s.filed->end()) {
            rekeyEntry(*s.filed, it, filedKey);
            in.filedKey = filedKey;
        }
        return;
    }
}

ElementImpl::Incoming* ElementStore::assignKey(ElementImpl& element, const meta::Property& key, std::int64_t value,
                                               const ElementImpl& holder, const meta::Property& property)
{
    ElementImpl::Attribute& slotValue = element.mSlots[key.getSlot()].attribute;
    // Writes the number without going through assignAttribute. No text index needs adjusting,
    // since shiftFiledRange calls this for integer keys only.
    if (std::int64_t* now = std::get_if<std::int64_t>(&slotValue)) {
        *now = value;
    } else {
        slotValue = value;
    }
    // One walk over the holders: the entry of the filed collection, and the keyed collections that
    // hold the element by this attribute, which keep their order (filed ones keep it where it was
    // filed).
    ElementImpl::Incoming* filedHere = nullptr;
    for (ElementImpl::Incoming& in : element.mIncoming) {
        if (in.holder == &holder && in.property == &property) {
            if (filedHere == nullptr) {
                filedHere = &in;
            }
            continue;
        }
        if (in.property->getKey() != &key || in.property->isFiled()) {
            continue;
        }
        keepKeyedOrder(in, element, key, slotValue);
    }
    // Null when the element has no entry for this collection. The pointer leads into the element's
    // incoming list, so it is good only until that list changes.
    return filedHere;
}

// Shifts entries from position from up to, but not including, to, and returns the first position
// it could not handle, or to when it got through. A refused entry is left untouched for the
// caller. Nothing may throw here: the recording variant relies on room in the list that
// shiftFiledRange has reserved.
template <bool Recording>
std::size_t ElementStore::shiftHeldOnlyHere(ElementImpl::Filed::value_type* entry, std::size_t from, std::size_t to,
                                            [[maybe_unused]] const ElementImpl& holder,
                                            [[maybe_unused]] const meta::Property& property,
                                            std::size_t keySlot, std::int64_t shift,
                                            std::vector<Transaction::Shifted>* shifted, std::int64_t& previous,
                                            bool& sorted) noexcept
{
    std::int64_t last = previous;
    bool inOrder = sorted;
    const auto shiftOne = [&](std::size_t p) {
        ElementImpl& target = *entry[p].second;
        std::int64_t* now = std::get_if<std::int64_t>(&target.mSlots[keySlot].attribute);
        // Filed here, it has an entry for this collection: when it has one entry only, that is it.
        if (now == nullptr || target.mIncoming.size() != 1) {
            return false;
        }
        ElementImpl::Incoming& in = target.mIncoming.front();
        assert(in.holder == &holder && in.property == &property);
        if constexpr (Recording) {
            if (target.mModel != holder.mModel) {
                return false; // the record holds it
            }
            // Takes the old filed key and the old attribute, so it has to come before the writes
            // below.
            shifted->push_back({&target, in.filedKey, *now, true, Element()});
        }
        // The shift is added to the attribute, not to the filed key. Attribute, incoming entry and
        // array entry then all get the same number.
        const std::int64_t newKey = *now + shift;
        *now = newKey;
        in.filedKey = newKey;
        entry[p].first = newKey;
        // Equal neighbours still count as sorted, as in 4, 4, 5. The flag, once false, stays
        // false, and the last key is carried from call to call so that the borders between runs
        // are compared too.
        inOrder &= last <= newKey;
        last = newKey;
        return true;
    };
    // The elements lie anywhere in memory, each in one block of its own: its first line holds its
    // holder and where its slots are, and its key lies as far into the block as into the first
    // one's (the elements filed here are of one type mostly; a wrong guess only asks for a line
    // in vain). In a long range both are asked for well ahead; a short one is in the caches
    // mostly, and does better without.
    constexpr std::size_t kAskAheadFrom = 256;
    constexpr std::size_t kAhead = 16;
    std::size_t p = from;
    bool stopped = false;
    if (to - from >= kAskAheadFrom) {
        const ElementImpl* const model = entry[from].second;
        const std::ptrdiff_t keyAt = reinterpret_cast<const char*>(&model->mSlots[keySlot].attribute) -
                                     reinterpret_cast<const char*>(model);
        // The bound keeps the entry asked for within the range. For positions 0 to 299 this loop
        // shifts 0 to 283 and asks for up to 299; the loop after it shifts the last 16.
        for (; p + kAhead < to; ++p) {
            const char* ahead = reinterpret_cast<const char*>(entry[p + kAhead].second);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + keyAt);
            // The attribute may lie across two cache lines, so the line of its last byte is asked
            // for as well.
            __builtin_prefetch(ahead + keyAt + sizeof(ElementImpl::Attribute) - 1);
            if (!shiftOne(p)) {
                stopped = true;
                break;
            }
        }
    }
    for (; !stopped && p < to; ++p) {
        if (!shiftOne(p)) {
            break;
        }
    }
    previous = last;
    sorted = inOrder;
    return p;
}

// Shifts the key of every element filed under first to last, both included. Elements are chosen by
// filed key, but the new key is the current attribute plus the shift. An empty or reversed range
// and a collection not yet made change nothing.
void ElementStore::shiftFiledRange(ElementImpl& holder, const meta::Property& property, std::int64_t first,
                                   std::int64_t last, std::int64_t shift)
{
    ElementImpl::Slot& s = changedFiledSlot(holder, property);
    if (s.filed == nullptr || first > last) {
        return;
    }
    ElementImpl::Filed& filed = *s.filed;
    auto& entries = filed.entries();
    // Entries filed under 1, 2, 3, 5 with the range 2 to 3 give lo 1 and hi 3, so hi is one past
    // the last entry to shift.
    const auto lo = static_cast<std::size_t>(filed.lower_bound(first) - filed.begin());
    const auto hi = static_cast<std::size_t>(filed.upper_bound(last) - filed.begin());
    if (lo == hi) {
        return;
    }
    const meta::Property& key = *property.getKey();
    if (key.getValueType() != meta::ValueType::Integer) {
        // A key that is not a number is written as any attribute is (its text indexes follow).
        std::vector<ElementImpl*> targets;
        // The elements are copied out because refiling reorders the entries they are read from.
        targets.reserve(hi - lo);
        for (std::size_t p = lo; p < hi; ++p) {
            targets.push_back(entries[p].second);
        }
        refileTargets(holder, property, targets, &shift);
        return;
    }
    // The record and the room for every target on it before the first change: recording cannot
    // fail half way then.
    std::vector<Transaction::Shifted>* shifted = nullptr;
    if (ModelImpl* model = holder.mModel; model != nullptr && !model->mTransactions.empty()) {
        // One edit stands for the whole range. Its list is allocated before the edit is added, so
        // running out of memory leaves neither an empty edit nor a shifted key.
        auto targets = std::make_unique<std::vector<Transaction::Shifted>>();
        targets->reserve(hi - lo);
        Transaction::Edit& edit = model->mTransactions.back()->mEdits.emplace_back(Transaction::EditKind::ShiftKeys,
                                                                                    &holder, &property, nullptr);
        edit.at = shift;
        edit.shifted = std::move(targets);
        shifted = edit.shifted.get();
    }
    const std::size_t keySlot = key.getSlot();
    // Runs of elements held only here go through a loop of their own; each other one is written here.
    bool sorted = true;
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    for (std::size_t p = lo; p < hi; ++p) {
        // Two loops: the one that records nothing asks nothing about a record.
        p = shifted == nullptr
                ? shiftHeldOnlyHere<false>(entries.data(), p, hi, holder, property, keySlot, shift, nullptr, previous,
                                           sorted)
                : shiftHeldOnlyHere<true>(entries.data(), p, hi, holder, property, keySlot, shift, shifted, previous,
                                          sorted);
        // Otherwise p is at an entry the fast loop refused. It is handled below, and the loop's
        // increment resumes the fast run right after it.
        if (p == hi) {
            break;
        }
        // An element held elsewhere too, one whose key is unset, or one of another model.
        ElementImpl& target = *entries[p].second;
        const std::int64_t* now = std::get_if<std::int64_t>(&target.mSlots[keySlot].attribute);
        const std::int64_t before = now == nullptr ? 0 : *now;
        const bool wasSet = now != nullptr;
        const std::int64_t newKey = before + shift;
        ElementImpl::Incoming* in = assignKey(target, key, newKey, holder, property);
        if (shifted != nullptr) {
            // Has to read the filed key before it is overwritten a few lines below, since undo
            // needs the old place. A target of another model is recorded with a handle, because
            // the holder's model does not keep it alive.
            shifted->push_back({&target, in == nullptr ? entries[p].first : in->filedKey, before, wasSet,
                                target.mModel != holder.mModel ? Element(&target) : Element()});
        }
        if (in != nullptr) {
            in->filedKey = newKey;
        }
        sorted = sorted && previous <= newKey;
        previous = newKey;
        entries[p].first = newKey;
    }
    // Rewritten where they stand when that is where filing them anew puts them: after the entries
    // before them (equal keys there included) and before the first one after them.
    const bool inPlace = sorted && (lo == 0 || entries[lo - 1].first <= entries[lo].first) &&
                         (hi == entries.size() || entries[hi - 1].first < entries[hi].first);
    // With entries 1, 2, 3, 5 and the range 2 to 3, a shift of 1 gives 1, 3, 4, 5 and the rewrite
    // is enough. A shift of 2 gives 1, 4, 5, 5, where the shifted 5 must come after the 5 that was
    // there, so the entries are filed anew.
    if (inPlace) {
        return;
    }
    try {
        std::vector<FiledMove> moving;
        moving.reserve(hi - lo);
        for (std::size_t p = lo; p < hi; ++p) {
            moving.push_back({p, entries[p].first});
        }
        refileInOrder(entries, moving);
    } catch (...) {
        // Whole, if not in the order the targets came in: equal keys as they stood.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const ElementImpl::Filed::value_type& a, const ElementImpl::Filed::value_type& b) {
                             return a.first < b.first;
                         });
        // std::stable_sort can do without extra memory, so the entries are sorted again even after
        // an allocation failed. Attributes, filed keys and the record are complete by then; what
        // may differ is the order among equal keys.
        throw;
    }
}

// Works in three phases: it finds each target and gives it its new key and edit, then writes the
// new keys into the entries, and reorders the entries only if that leaves one out of place. Null
// targets, targets not filed here and repeated ones are skipped. A null shift means refiling under
// the current key.
void ElementStore::refileTargets(ElementImpl& holder, const meta::Property& property,
                                 const std::vector<ElementImpl*>& targets, const std::int64_t* shift)
{
    ElementImpl::Slot& s = changedFiledSlot(holder, property);
    if (s.filed == nullptr || targets.empty()) {
        return;
    }
    ElementImpl::Filed& filed = *s.filed;
    auto& entries = filed.entries();
    const meta::Property& key = *property.getKey();
    const std::size_t keySlot = key.getSlot();
    using Moving = FiledMove;
    // Reused from call to call: refiling calls out to nothing, so no second refile runs meanwhile.
    thread_local std::vector<Moving> scratch;
    std::vector<Moving> moving;
    // Takes the kept storage for this call; it is swapped back at the end. Reserving below means
    // that push_back cannot throw after a target's key was changed.
    moving.swap(scratch);
    moving.clear();
    moving.reserve(targets.size());
    // Room on the record for every target before the first changes: recording one cannot fail then.
    if (ModelImpl* model = holder.mModel; model != nullptr && !model->mTransactions.empty()) {
        auto& edits = model->mTransactions.back()->mEdits;
        if (edits.capacity() - edits.size() < targets.size()) {
            // At least doubles the room, so many small refiles do not copy the whole record each
            // time. With capacity 100, 98 edits and 5 targets it reserves 200 and not 103.
            edits.reserve(std::max(2 * edits.capacity(), edits.size() + targets.size()));
        }
    }
    const auto byKey = [](const ElementImpl::Filed::value_type& a, const ElementImpl::Filed::value_type& b) {
        return a.first < b.first;
    };
    // The targets met so far under their new keys, in key order, when the storage for the walk
    // runs out half way: the collection stays whole (equal keys in the order they stood).
    const auto settle = [&] {
        // The incoming entries of these targets already have the new keys. Entries left under the
        // old ones could not be located any more, so both are brought into agreement before the
        // exception goes on.
        for (const Moving& m : moving) {
            entries[m.position].first = m.key;
        }
        std::stable_sort(entries.begin(), entries.end(), byKey);
        moving.clear();
    };
    // Targets usually come in the order they are filed in; one named twice is filed once, which
    // only a target out of that order needs looking for (seen: by position).
    std::vector<bool> seen;
    bool ascending = true;
    try {
        for (std::size_t t = 0; t < targets.size(); ++t) {
            ElementImpl* target = targets[t];
            prefetchAhead(targets, t, keySlot);
            if (target == nullptr) {
                continue;
            }
            ElementImpl::Incoming* in = nullptr;
            for (ElementImpl::Incoming& each : target->mIncoming) {
                if (each.holder == &holder && each.property == &property) {
                    in = &each;
                    break;
                }
            }
            if (in == nullptr) {
                continue;
            }
            // During this walk the entries keep their old keys and places. The binary search in
            // locate needs them sorted, and the positions collected in moving have to stay good
            // until the walk ends.
            const auto it = filed.locate(in->filedKey, target);
            if (it == filed.end()) {
                continue;
            }
            const auto position = static_cast<std::size_t>(it - entries.begin());
            // Positions that only rise cannot repeat, so the common case needs no table. The first
            // one that does not rise creates it, with the positions so far marked; after 2, 5, 7 a
            // position of 5 is recognised as already taken.
            if (ascending && !moving.empty() && position <= moving.back().position) {
                seen.assign(entries.size(), false);
                ascending = false;
                for (const Moving& m : moving) {
                    seen[m.position] = true;
                }
            }
            if (!ascending) {
                if (seen[position]) {
                    continue;
                }
                seen[position] = true;
            }
            ElementImpl::Attribute& attribute = target->mSlots[keySlot].attribute;
            const std::int64_t* now = std::get_if<std::int64_t>(&attribute);
            std::int64_t newKey = now == nullptr ? 0 : *now;
            if (shift != nullptr) {
                // The key attribute's value before goes on the same record as the place it was filed at.
                newKey += *shift;
                if (Transaction::Edit* edit =
                        recorded(holder, record(holder, static_cast<int>(Transaction::EditKind::ShiftKey), &property,
                                                target, nullptr))) {
                    edit->before = Value(key, toData(attribute));
                    edit->at = in->filedKey;
                }
                // Leaves this collection's entry alone, as it does for filed collections in
                // general, so the filed key and the position are updated by hand here.
                assignAttribute(*target, key, newKey);
            } else if (Transaction::Edit* edit =
                           recorded(holder, record(holder, static_cast<int>(Transaction::EditKind::Refile), &property,
                                                   target, nullptr))) {
                edit->at = in->filedKey;
            }
            // Changed in the same step as moving, with nothing between them that can throw, so
            // settle finds every target whose filed key has changed.
            in->filedKey = newKey;
            moving.push_back({position, newKey});
        }
    } catch (...) {
        settle();
        throw;
    }
    // Rewritten where they stand when that is where filing them anew would put them: each after
    // the entry before it (a target before it came earlier, so equal keys keep their order) and
    // before the one after it, unless that one is a target that came later with the same key.
    for (const Moving& m : moving) {
        entries[m.position].first = m.key;
    }
    // Targets out of filing order always go through refileInOrder, because their given order
    // decides how equal keys are placed.
    bool inPlace = ascending;
    for (std::size_t i = 0; inPlace && i < moving.size(); ++i) {
        const std::size_t p = moving[i].position;
        const std::int64_t k = moving[i].key;
        if (p > 0 && entries[p - 1].first > k) {
            inPlace = false;
        } else if (p + 1 < entries.size() && entries[p + 1].first <= k) {
            // Two neighbours under 10 and 11 that both become 11 may stay if the second is the
            // next target. If the entry after is not a target, the moved one has to go behind it.
            inPlace = entries[p + 1].first == k && i + 1 < moving.size() && moving[i + 1].position == p + 1;
        }
    }
    if (!inPlace) {
        try {
            refileInOrder(entries, moving);
        } catch (...) {
            settle();
            throw;
        }
    }
    // Emptied and handed back, so the next call on this thread can use the same storage.
    moving.clear();
    moving.swap(scratch);
}

// The entries must already have their new keys when this is called: only the positions in moving
// are used. Untouched entries are then sorted among themselves, and the targets are merged in
// behind entries with an equal key.
void ElementStore::refileInOrder(ElementImpl::Filed::Entries& entries, const std::vector<FiledMove>& moving)
{
    const auto byKey = [](const ElementImpl::Filed::value_type& a, const ElementImpl::Filed::value_type& b) {
        return a.first < b.first;
    };
    {
        // Every target out, then back in the order they came, each after the entries of its key.
        std::vector<bool> isTarget(entries.size(), false);
        ElementImpl::Filed::Entries back;
        back.reserve(moving.size());
        for (const FiledMove& m : moving) {
            isTarget[m.position] = true;
            back.push_back(entries[m.position]);
        }
        ElementImpl::Filed::Entries kept;
        kept.reserve(entries.size() - back.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!isTarget[i]) {
                kept.push_back(entries[i]);
            }
        }
        // Stable, so targets with the same key stay in the order in which the caller listed them.
        std::stable_sort(back.begin(), back.end(), byKey);
        // As many entries as before go back: no storage is taken from here on.
        entries.clear();
        // On a tie merge takes from the first range, so entries that stayed come before targets
        // with the same key. Everything that can fail to allocate lies before the clear, so a
        // failure leaves the entries as they were.
        std::merge(kept.begin(), kept.end(), back.begin(), back.end(), std::back_inserter(entries), byKey);
    }
}

void ElementStore::rekeyEntry(ElementImpl::Filed& filed, ElementImpl::Filed::iterator entry, std::int64_t key)
{
    const auto next = std::next(entry);
    // The same test as filing anew: not below the entry before, and strictly below the one after.
    // Among 1, 4, 9 the 4 can become 6 where it stands; becoming 9, it has to move behind the
    // existing 9.
    if ((entry == filed.begin() || std::prev(entry)->first <= key) && (next == filed.end() || key < next->first)) {
        entry->first = key;
        return;
    }
    // Read out first, because erase invalidates the iterator. Erasing before filing also leaves
    // room for the entry, so the vector need not grow.
    ElementImpl* element = entry->second;
    filed.erase(entry);
    filed.emplace(key, element);
}

// Records the destruction, destroys the children if asked, lets go of what the element holds,
// takes it out of whatever holds it, and only then ends its life in the model. A second call for
// the same element does nothing.
void ElementStore::destroy(ElementImpl& element, bool recursive)
{
    if (!element.mAlive) {
        return;
    }
    // Keeps the object in existence until this function is left, even if the model's reference
    // given up at the end was the last other one.
    const Element keep(&element);
    // Recorded before the edges are removed. Undoing newest first then restores the edges first
    // and the element's life last.
    record(element, static_cast<int>(Transaction::EditKind::Destroy), nullptr, nullptr, nullptr);
    const auto& properties = element.mClass->getProperties();
    if (recursive) {
        for (const meta::Property* p : properties) {
            if (!p->isContainment()) {
                continue;
            }
            const ElementImpl::Slot& s = element.mSlots[p->getSlot()];
            // Handles to the children are collected first, because destroying a child takes it out
            // of the very collection being read.
            std::vector<Element> children;
            if (p->isFiled()) {
                for (const auto& entry : filed(element, *p)) {
                    children.emplace_back(entry.second);
                }
            } else if (p->isMany()) {
                for (ElementImpl* child : s.many) {
                    children.emplace_back(child);
                }
            } else if (s.one != nullptr) {
                children.emplace_back(s.one);
            }
            for (const Element& child : children) {
                destroy(*child.get(), true);
            }
        }
    }
    // What the element holds, then whatever holds it.
    for (const meta::Property* p : properties) {
        if (!p->isReference()) {
            continue;
        }
        ElementImpl::Slot& s = element.mSlots[p->getSlot()];
        while (s.filed != nullptr && !s.filed->empty()) {
            // Taking the last entry each time shifts no others in the array. Without recursive,
            // this loop and the two below are what set contained elements free, alive and without
            // a container.
            removeEdge(element, *p, *std::prev(s.filed->end())->second);
        }
        while (!s.many.empty()) {
            // unlinkAt demands a living holder, which is one reason why mAlive is cleared only
            // after these loops. It also copes with plain sequences, where an element may occur
            // repeatedly.
            unlinkAt(element, *p, s.many.size() - 1);
        }
        if (s.one != nullptr) {
            removeEdge(element, *p, *s.one);
        }
    }
    while (!element.mIncoming.empty()) {
        // Copied, because removing the edge erases this very entry from the list.
        const ElementImpl::Incoming in = element.mIncoming.back();
        const std::size_t before = element.mIncoming.size();
        if (in.property->isUnique()) {
            removeEdge(*in.holder, *in.property, element);
        } else {
            auto& held = in.holder->mSlots[in.property->getSlot()].many;
            // Occurrences go from the back. For a sequence a, b, a the destroyed a leaves
            // positions 2 and then 0, and undo inserts at 0 and then at 2, which gives the same
            // sequence again.
            const auto last = std::find(held.rbegin(), held.rend(), &element);
            if (last != held.rend()) {
                const auto position = std::next(last).base();
                if (Transaction::Edit* edit = recorded(
                        *in.holder, record(*in.holder, static_cast<int>(Transaction::EditKind::Unlink), in.property,
                                           &element, nullptr))) {
                    edit->at = position - held.begin();
                }
                held.erase(position);
            }
        }
        // The plain sequence branch erases the element from the holder but leaves the incoming
        // entry, which goes here. The check also makes sure that each round shortens the list, so
        // the loop ends.
        if (element.mIncoming.size() == before) {
            element.mIncoming.pop_back();
        }
    }
    element.mAlive = false;
    if (ModelImpl* model = element.mModel) {
        element.mModel = nullptr;
        model->forget(element);
        // Gives up the model's own reference, which undo takes again with addRef. The object stays
        // while handles or an edit hold it.
        element.removeRef();
    }
}

// Makes one edge with both its ends, after removing the edges it replaces. Each of those gets its
// own edit, so undoing brings the old edges back one by one after the new one is gone. Returns
// false, with nothing changed, for an edge that exists or would close a cycle.
bool ElementStore::connect(ElementImpl& holder, const meta::Property& property, ElementImpl& target)
{
    ElementImpl::Slot& s = holder.mSlots[property.getSlot()];
    if (property.isMany() ? (property.isUnique() && isHeld(holder, property, target)) : s.one == &target) {
        return false;
    }
    if (property.isContainment()) {
        // An element cannot come to contain itself.
        for (const ElementImpl* c = &holder; c != nullptr; c = c->mContainer) {
            // If A contains B and B contains C, putting A into C climbs from C over B to A and is
            // refused. This comes before the first removal, so a refusal leaves the old container
            // in place.
            if (c == &target) {
                return false;
            }
        }
        if (target.mContainer != nullptr) {
            // An element has at most one container, so moving it means leaving the old one first.
            // removeEdge also clears the element's own end of that containment if it has one.
            removeEdge(*target.mContainer, *target.mContainingProperty, target);
        }
    }
    if (!property.isMany() && s.one != nullptr) {
        removeEdge(holder, property, *s.one);
    }
    const meta::Property* opposite = property.getOpposite();
    if (opposite != nullptr && !opposite->isMany()) {
        // A single-valued opposite end can name one holder only. If b is linked to a and now c
        // takes b, the edge between a and b is removed at both ends before b points to c.
        if (ElementImpl* old = target.mSlots[opposite->getSlot()].one; old != nullptr && old != &holder) {
            removeEdge(target, *opposite, *old);
        }
    }
    record(holder, static_cast<int>(Transaction::EditKind::Link), &property, &target, nullptr);
    store(holder, property, target);
    if (opposite != nullptr) {
        store(target, *opposite, holder);
    }
    return true;
}

void ElementStore::removeEdge(ElementImpl& holder, const meta::Property& property, ElementImpl& target)
{
    // The edit comes before the change, but the places become known only while the ends are taken
    // out, so they are filled in afterwards through the index. unstore records nothing, so the
    // index still means this edit.
    const std::size_t at = record(holder, static_cast<int>(Transaction::EditKind::Unlink), &property, &target, nullptr);
    std::int64_t where = 0;
    std::int64_t oppositeWhere = 0;
    unstore(holder, property, target, &where);
    if (const meta::Property* opposite = property.getOpposite()) {
        unstore(target, *opposite, holder, &oppositeWhere);
    }
    if (Transaction::Edit* edit = recorded(holder, at)) {
        edit->at = where;
        edit->oppositeAt = oppositeWhere;
    }
}

// Writes one end of an edge and nothing of its opposite; connect calls it once for each end. It
// checks nothing, so the caller must have ruled out duplicates and replaced targets.
void ElementStore::store(ElementImpl& holder, const meta::Property& property, ElementImpl& target)
{
    ElementImpl::Slot& s = holder.mSlots[property.getSlot()];
    if (property.isFiled()) {
        const std::int64_t* key = std::get_if<std::int64_t>(&target.mSlots[property.getKey()->getSlot()].attribute);
        const std::int64_t filedKey = key == nullptr ? 0 : *key;
        if (s.filed == nullptr) {
            s.filed = std::make_unique<ElementImpl::Filed>();
        }
        s.filed->emplace(filedKey, &target);
        indexText(s, target, +1);
        // The key in the incoming entry must equal the one in the collection, because it is what
        // finds the element there again after its attribute has changed.
        target.mIncoming.push_back({&holder, &property, filedKey});
        if (property.isContainment()) {
            target.mContainer = &holder;
            target.mContainingProperty = &property;
            target.mGoesWithLastHandle = false; // contained again: it no longer goes with its last handle
        }
        return;
    }
    if (!property.isMany()) {
        s.one = &target;
    } else if (const meta::Property* key = property.getKey()) {
        // Placed after all elements with an equal key, so those keep the order in which they were
        // inserted.
        const std::size_t at = keyedPosition(s.many, *key, target.mSlots[key->getSlot()].attribute, true);
        s.many.insert(s.many.begin() + static_cast<std::ptrdiff_t>(at), &target);
    } else {
        s.many.push_back(&target);
    }
    if (!isWayBackToContainer(property)) {
        target.mIncoming.push_back({&holder, &property});
    }
    if (property.isContainment()) {
        target.mContainer = &holder;
        target.mContainingProperty = &property;
        target.mGoesWithLastHandle = false;
    }
}

// Puts back one end at the place undo took from the record. For a filed collection at is the filed
// key, which may differ from the current attribute; for other collections it is a position, and a
// single reference ignores it.
void ElementStore::storeAt(ElementImpl& holder, const meta::Property& property, ElementImpl& target, std::int64_t at)
{
    ElementImpl::Slot& s = holder.mSlots[property.getSlot()];
    if (property.isFiled()) {
        if (s.filed == nullptr) {
            s.filed = std::make_unique<ElementImpl::Filed>();
        }
        s.filed->emplace(at, &target);
        indexText(s, target, +1);
        target.mIncoming.push_back({&holder, &property, at});
    } else if (!property.isMany()) {
        s.one = &target;
        if (!isWayBackToContainer(property)) {
            target.mIncoming.push_back({&holder, &property});
        }
    } else {
        // Limited to the collection: with three elements, 7 becomes 3, which appends, and a
        // negative value becomes 0.
        const std::size_t position = std::min(static_cast<std::size_t>(std::max<std::int64_t>(at, 0)), s.many.size());
        s.many.insert(s.many.begin() + static_cast<std::ptrdiff_t>(position), &target);
        if (!isWayBackToContainer(property)) {
            target.mIncoming.push_back({&holder, &property});
        }
    }
    if (property.isContainment()) {
        target.mContainer = &holder;
        target.mContainingProperty = &property;
        target.mGoesWithLastHandle = false;
    }
}

// Reverts a single edit with the unrecorded steps, so undoing adds nothing to a transaction. Each
// case assumes that everything recorded after it has been undone, since positions and keys are
// meant for that state.
void ElementStore::undo(const Transaction::Edit& edit, ModelImpl& model)
{
    ElementImpl* element = edit.element;
    if (element == nullptr) {
        return;
    }
    switch (edit.kind) {
    case Transaction::EditKind::SetAttribute: {
        if (edit.property == nullptr) {
            return;
        }
        assignAttribute(*element, *edit.property,
                        std::visit(
                            [](const auto& v) -> ElementImpl::Attribute {
                                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Element>) {
                                    // Value data can also be an element, which an attribute cannot
                                    // store; this branch lets the visitor cover that alternative
                                    // too.
                                    return std::monostate();
                                } else {
                                    return v;
                                }
                            },
                            edit.before.getData()));
        return;
    }
    case Transaction::EditKind::Link: {
        ElementImpl* target = edit.target;
        if (edit.property == nullptr || target == nullptr) {
            return;
        }
        unstore(*element, *edit.property, *target);
        if (const meta::Property* opposite = edit.property->getOpposite()) {
            unstore(*target, *opposite, *element);
        }
        return;
    }
    case Transaction::EditKind::Unlink: {
        ElementImpl* target = edit.target;
        if (edit.property == nullptr || target == nullptr) {
            return;
        }
        storeAt(*element, *edit.property, *target, edit.at);
        if (const meta::Property* opposite = edit.property->getOpposite()) {
            storeAt(*target, *opposite, *element, edit.oppositeAt);
        }
        return;
    }
    case Transaction::EditKind::Refile:
    case Transaction::EditKind::ShiftKey: {
        ElementImpl* target = edit.target;
        if (target == nullptr || edit.property == nullptr) {
            return;
        }
        if (edit.kind == Transaction::EditKind::ShiftKey) {
            // A key that was unset before the shift becomes unset again, not 0.
            const std::int64_t* before = std::get_if<std::int64_t>(&edit.before.getData());
            unshift(*element, *edit.property, *target,
                    before == nullptr ? ElementImpl::Attribute() : ElementImpl::Attribute(*before), edit.at);
            return;
        }
        refiledBack(*element, *edit.property, *target, edit.at);
        return;
    }
    case Transaction::EditKind::ShiftKeys: {
        if (edit.property == nullptr || edit.shifted == nullptr) {
            return;
        }
        // Newest first, as the records of one shift each would be undone.
        for (auto it = edit.shifted->rbegin(); it != edit.shifted->rend(); ++it) {
            unshift(*element, *edit.property, *it->target,
                    it->wasSet ? ElementImpl::Attribute(it->before) : ElementImpl::Attribute(), it->filedKey);
        }
        return;
    }
    case Transaction::EditKind::Destroy: {
        if (element->mAlive) {
            return;
        }
        // Its references came back first (they were let go after the destroy was recorded).
        element->mAlive = true;
        // destroy had cleared this. The model comes as an argument because the element itself no
        // longer knows it.
        element->mModel = &model;
        element->addRef(); // the model's own again
        // The element takes its old place in the model's list if that is still empty, and one hole
        // fewer is counted. Otherwise it goes to the end and remembers its new place.
        if (element->mModelSlot < model.mElements.size() && model.mElements[element->mModelSlot] == nullptr) {
            model.mElements[element->mModelSlot] = element;
            --model.mHoles;
        } else {
            element->mModelSlot = model.mElements.size();
            model.mElements.push_back(element);
        }
        return;
    }
    case Transaction::EditKind::Create: {
        if (!element->mAlive) {
            return;
        }
        // Everything it was given after it was made is undone already.
        element->mAlive = false;
        // Ends the element as destroy does, but without removing edges, since the edits that made
        // them were undone before this one.
        element->mModel = nullptr;
        model.forget(*element);
        element->removeRef();
        return;
    }
    }
}

// Takes out one end of an edge and reports the filed key or position through at. If the end is not
// there it returns early and changes nothing, at included, so the caller sets a default.
void ElementStore::unstore(ElementImpl& holder, const meta::Property& property, ElementImpl& target,
                           std::int64_t* at)
{
    ElementImpl::Slot& s = holder.mSlots[property.getSlot()];
    if (property.isFiled()) {
        std::int64_t key = 0;
        if (s.filed == nullptr || !filedKeyOf(target, holder, property, key)) {
            return;
        }
        const auto it = s.filed->locate(key, &target);
        if (it == s.filed->end()) {
            return;
        }
        if (at != nullptr) {
            *at = key;
        }
        s.filed->erase(it);
        // Counts the target out under its current text, the one assignAttribute keeps the index
        // counted by.
        indexText(s, target, -1);
    } else if (property.isMany()) {
        // A unique collection holds the element once: looking from the back finds it at once when
        // elements go newest first (a model going away), and a plain sequence loses its first copy.
        auto it = s.many.end();
        if (property.isUnique()) {
            const auto last = std::find(s.many.rbegin(), s.many.rend(), &target);
            it = last == s.many.rend() ? s.many.end() : std::next(last).base();
        } else {
            it = std::find(s.many.begin(), s.many.end(), &target);
        }
        if (it == s.many.end()) {
            return;
        }
        if (at != nullptr) {
            *at = it - s.many.begin();
        }
        s.many.erase(it);
    } else if (s.one == &target) {
        s.one = nullptr;
    } else {
        return;
    }
    if (!isWayBackToContainer(property)) {
        dropIncoming(target, holder, property);
    }
    // The container is cleared only if it is this very edge, so removing another one cannot orphan
    // an element contained elsewhere.
    if (property.isContainment() && target.mContainer == &holder && target.mContainingProperty == &property) {
        target.mContainer = nullptr;
        target.mContainingProperty = nullptr;
    }
}

void ElementStore::dropIncoming(ElementImpl& target, const ElementImpl& holder, const meta::Property& property)
{
    auto& in = target.mIncoming;
    // Searches from the newest entry, which is the one destroy removes first, and erases a single
    // match. An element held twice by one plain sequence still has one entry afterwards.
    for (auto it = in.rbegin(); it != in.rend(); ++it) {
        if (it->holder == &holder && it->property == &property) {
            in.erase(std::next(it).base());
            return;
        }
    }
}

namespace {

// The view points into the attribute and is good only until that attribute changes; the index
// makes its own copy of the text.
std::u16string_view keyTextOf(const Attribute& attribute)
{
    const std::u16string* text = std::get_if<std::u16string>(&attribute);
    return text == nullptr ? std::u16string_view() : std::u16string_view(*text);
}

} // namespace

std::size_t ElementStore::indexedPosition(const ElementImpl::Slot& s, const meta::Property& key,
                                          const std::u16string& text)
{
    const auto& held = s.many;
    const auto keyAt = [&](std::size_t i) { return keyTextOf(held[i]->mSlots[key.getSlot()].attribute); };
    // The first element with the key, as the ordered search finds it.
    const auto confirmed = [&](std::size_t p) {
        // Remembered positions may be outdated, so the key is compared again. The neighbour before
        // must have another key, because only then is this the first of several equal ones.
        return p < held.size() && keyAt(p) == text && (p == 0 || keyAt(p - 1) != text);
    };
    if (s.keyIndex == nullptr) {
        s.keyIndex = std::make_unique<ElementImpl::KeyIndex>();
    }
    ElementImpl::KeyIndex& index = *s.keyIndex;
    if (const auto it = index.positions.find(text); it != index.positions.end() && confirmed(it->second)) {
        return it->second;
    }
    // With 1000 elements the 250th miss rebuilds the index, with 20 elements the 16th. Lookups for
    // keys that do not exist count as misses too. Until then the caller falls back on the binary
    // search.
    if (++index.misses < std::max<std::size_t>(16, held.size() / 4)) {
        return kNotFound;
    }
    index.misses = 0;
    index.positions.clear();
    index.positions.reserve(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        // try_emplace keeps the existing position for a repeated key, and positions rise, so the
        // first of several equal keys is remembered.
        index.positions.try_emplace(std::u16string(keyAt(i)), i);
    }
    const auto it = index.positions.find(text);
    return it != index.positions.end() && confirmed(it->second) ? it->second : kNotFound;
}

// Finds the place for a value in a list sorted by the same key. Among keys 1, 3, 3, 5 the value 3
// gives position 3 with after set, for inserting behind equals, and position 1 without, for
// finding the first. If an element's key has just changed, that element must be out of the list
// before the search.
std::size_t ElementStore::keyedPosition(const std::vector<ElementImpl*>& elements, const meta::Property& key,
                                        const ElementImpl::Attribute& value, bool after)
{
    const auto first = elements.begin();
    const auto at = after ? std::upper_bound(first, elements.end(), value,
                                             [&key](const ElementImpl::Attribute& v, const ElementImpl* e) {
                                                 return compareKeys(key, v, e->mSlots[key.getSlot()].attribute) < 0;
                                             })
                          : std::lower_bound(first, elements.end(), value,
                                             [&key](const ElementImpl* e, const ElementImpl::Attribute& v) {
                                                 return compareKeys(key, e->mSlots[key.getSlot()].attribute, v) < 0;
                                             });
    return static_cast<std::size_t>(at - first);
}

} // namespace mdf::core
