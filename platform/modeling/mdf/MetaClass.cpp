/*
 * Builds metaclasses in two phases and makes elements from the finished result. Properties are
 * first collected in the class's own list, then linked as opposites or given keys, and sealing
 * turns them into one slot layout that starts with a copy of the base's. Lookup by property name
 * and instantiation both work from that layout, so they depend on sealing having been done, base
 * before derived. A process-wide registry under a mutex maps qualified names to live classes; a
 * broken building rule ends in std::logic_error.
 */
#include "platform/modeling/mdf/MetaClass.hpp"

#include <map>
#include <mutex>
#include <stdexcept>

namespace mdf::core::meta {

namespace {

[[noreturn]] void refuse(const std::string& what)
{
    throw std::logic_error("mdf metamodel: " + what);
}

// Every class that exists, by qualified name. Metamodels are built on first use from any thread.
struct Registry {
    std::mutex lock;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, const Class*, std::less<>> byName;
};

Registry& registry()
{
    // Never destroyed: classes of function-local statics leave it while the process ends.
    static Registry* made = new Registry();
    return *made;
}

} // namespace

Class::Class(std::string qualifiedName, const Class* base, Factory factory)
    : mQualifiedName(std::move(qualifiedName)), mBase(base), mFactory(factory)
{
    // "mdf.core.Element" gives "Element"; a name without a dot is kept whole.
    const auto dot = mQualifiedName.rfind('.');
    mName = dot == std::string::npos ? mQualifiedName : mQualifiedName.substr(dot + 1);
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // A second class of the same name takes over the entry, so lookups then find the newer one.
    r.byName[mQualifiedName] = this;
}

Class::~Class()
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // The entry goes only if it still points here: a later class of the same name may have taken
    // it over and must stay findable.
    if (const auto it = r.byName.find(mQualifiedName); it != r.byName.end() && it->second == this) {
        r.byName.erase(it);
    }
}

const Class* Class::find(std::string_view qualifiedName)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const auto it = r.byName.find(qualifiedName);
    return it == r.byName.end() ? nullptr : it->second;
}

bool Class::isA(const Class& other) const noexcept
{
    for (const Class* c = this; c != nullptr; c = c->mBase) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

const Property* Class::findProperty(std::string_view name) const noexcept
{
    // The list is filled by sealing, so before that nothing is found. Base properties come first
    // and win over an own property of the same name.
    for (const Property* p : mAll) {
        if (p->getName() == name) {
            return p;
        }
    }
    return nullptr;
}

Property& Class::add(std::string name, ValueType type, const Class* elementType, Multiplicity multiplicity,
                     bool containment)
{
    if (mSealed) {
        refuse(mQualifiedName + " is sealed; " + name + " comes too late");
    }
    if (containment && multiplicity == Multiplicity::Sequence) {
        refuse(mQualifiedName + "." + name + ": a containing collection holds each element once");
    }
    // Each property has its own heap block, so the reference handed out, and pointers kept as
    // opposite or key, stay valid when the vector grows.
    mOwn.push_back(std::unique_ptr<Property>(new Property(*this, std::move(name), type, elementType, multiplicity,
                                                          containment)));
    return *mOwn.back();
}

Property& Class::addAttribute(std::string name, ValueType type)
{
    if (type == ValueType::Element) {
        refuse(mQualifiedName + "." + name + ": an element-valued property is a reference");
    }
    return add(std::move(name), type, nullptr, Multiplicity::One, false);
}

Property& Class::addReference(std::string name, const Class& elementType, Multiplicity multiplicity, bool containment)
{
    return add(std::move(name), ValueType::Element, &elementType, multiplicity, containment);
}

void Class::setOpposites(Property& a, Property& b)
{
    const auto name = [](const Property& p) { return p.getOwner().getQualifiedName() + "." + p.getName(); };
    if (!a.isReference() || !b.isReference() || a.mOpposite != nullptr || b.mOpposite != nullptr) {
        refuse(name(a) + " and " + name(b) + " cannot be opposites");
    }
    // Each end's element type must be the other end's owner or derive from it, so whatever one end
    // points at has the slot for the way back.
    if (!a.getElementType()->isA(b.getOwner()) || !b.getElementType()->isA(a.getOwner())) {
        refuse(name(a) + " and " + name(b) + " do not point at each other's classes");
    }
    if (a.isContainment() && b.isContainment()) {
        refuse(name(a) + " and " + name(b) + " cannot both contain");
    }
    if ((a.isContainment() && b.isMany()) || (b.isContainment() && a.isMany())) {
        refuse(name(a) + " and " + name(b) + ": the way back to a container holds one element");
    }
    if (a.getMultiplicity() == Multiplicity::Sequence || b.getMultiplicity() == Multiplicity::Sequence) {
        refuse(name(a) + " and " + name(b) + ": a two-way reference holds each element once");
    }
    // Both ends are set only after every check has passed, so a refused pair leaves neither half
    // linked.
    a.mOpposite = &b;
    b.mOpposite = &a;
}

void Class::setKey(Property& keyed, const Property& keyAttribute)
{
    const std::string name = keyed.getOwner().getQualifiedName() + "." + keyed.getName();
    if (keyed.getMultiplicity() != Multiplicity::Keyed && keyed.getMultiplicity() != Multiplicity::Filed) {
        refuse(name + " is not a keyed collection");
    }
    if (keyed.getMultiplicity() == Multiplicity::Filed && keyAttribute.getValueType() != ValueType::Integer) {
        refuse(name + ": a filed collection is keyed by an integer");
    }
    if (keyAttribute.getValueType() != ValueType::String && keyAttribute.getValueType() != ValueType::Integer) {
        refuse(name + ": a key is a text or an integer");
    }
    // The key may be declared on a base of the element type, since elements inherit its slot.
    if (!keyed.getElementType()->isA(keyAttribute.getOwner())) {
        refuse(name + ": the key " + keyAttribute.getName() + " is not an attribute of the element type");
    }
    keyed.mKey = &keyAttribute;
}

void Class::setWordCount(Property& words, std::size_t count)
{
    if (words.getValueType() != ValueType::Words || count == 0) {
        refuse(words.getOwner().getQualifiedName() + "." + words.getName() +
               ": only a words attribute holds a number of words");
    }
    words.mWordCount = count;
}

void Class::seal()
{
    // Sealing again changes nothing, so slots are handed out once.
    if (mSealed) {
        return;
    }
    if (mBase != nullptr && !mBase->mSealed) {
        refuse(mQualifiedName + " is sealed before its base " + mBase->mQualifiedName);
    }
    // Keys are checked before any slot is given out, so a refusal leaves the layout untouched.
    for (const auto& p : mOwn) {
        if ((p->getMultiplicity() == Multiplicity::Keyed || p->getMultiplicity() == Multiplicity::Filed) &&
            p->getKey() == nullptr) {
            refuse(mQualifiedName + "." + p->getName() + " has no key");
        }
    }
    if (mBase != nullptr) {
        mAll = mBase->mAll;
    }
    for (const auto& p : mOwn) {
        // The slot is the property's index in the full list: after a base with 3 properties, the
        // first own one gets 3 and the next 4. Inherited properties keep their numbers, so one
        // property reads the same slot in elements of every derived class.
        p->mSlot = mAll.size();
        mAll.push_back(p.get());
    }
    mSealed = true;
}

ElementImpl* Class::instantiate() const
{
    if (!mSealed) {
        refuse(mQualifiedName + " is not sealed");
    }
    if (mFactory == nullptr) {
        refuse(mQualifiedName + " has no elements of its own");
    }
    // The count includes inherited properties, so every slot number in the layout has its place in
    // the element.
    return mFactory(mAll.size());
}

} // namespace mdf::core::meta
