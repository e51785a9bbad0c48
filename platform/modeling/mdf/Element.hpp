#pragma once
// Counted handles of model elements.
//
// A handle holds one reference to its element: copying adds one, destroying or resetting releases
// it, and an empty handle is allowed everywhere. A handle keeps the element's object, not its life:
// an element lives in its model until it is destroyed (or its model goes), and a handle to a
// destroyed element stays safe to hold and to ask; it is usable when it is non-null and valid.
//
// Every metaclass has its own handle type, derived from the handle of its base class, with a
// nested Impl (the element's operations, reached through ->), a static create(model, uuid) and a
// static metaClass():
//
//     class Descriptor : public mdf::core::ElementHandle<Descriptor, mdf::core::Element> {
//     public:
//         class Impl;                               // derives from the base's Impl
//         using ElementHandle::ElementHandle;
//         static const mdf::core::meta::Class& metaClass();
//     };

#include "buildinfo/vn_export.hpp"

#include <boost/uuid/uuid.hpp>

#include <concepts>
#include <cstddef>

namespace mdf::core {

class ElementImpl;
class Model;
namespace meta {
class Class;
}

// Marks a handle constructor that takes over a reference the caller already holds.
struct AdoptReference {
    explicit AdoptReference() = default;
};
inline constexpr AdoptReference adoptReference{};

class VN_EXPORT Element {
public:
    using Impl = ElementImpl;

    Element() noexcept = default;
    Element(std::nullptr_t) noexcept {}
    // Shares the element: adds a reference (none for null).
    explicit Element(ElementImpl* impl) noexcept;
    Element(ElementImpl* impl, AdoptReference) noexcept : mImpl(impl) {}
    Element(const Element& other) noexcept;
    Element(Element&& other) noexcept : mImpl(other.mImpl) { other.mImpl = nullptr; }
    Element& operator=(const Element& other) noexcept;
    Element& operator=(Element&& other) noexcept;
    ~Element();

    ElementImpl* get() const noexcept { return mImpl; }
    // The element; throws std::logic_error for an empty handle.
    ElementImpl* operator->() const;
    explicit operator bool() const noexcept { return mImpl != nullptr; }
    // Non-null and not destroyed.
    bool isValid() const noexcept;

    void reset() noexcept;
    // Gives the held reference to the caller (who releases it with ElementImpl::removeRef).
    ElementImpl* release() noexcept;

    static const meta::Class& metaClass();

    friend bool operator==(const Element& a, const Element& b) noexcept { return a.mImpl == b.mImpl; }

protected:
    ElementImpl* mImpl = nullptr;
};

namespace detail {
// A new element of the class in the model, with one reference for the caller; throws
// std::logic_error for an empty model.
VN_EXPORT ElementImpl* createElement(const Model& model, const meta::Class& metaClass, const boost::uuids::uuid& id);
} // namespace detail

// The handle of Self, a metaclass derived from Base's. Self::Impl is looked up only where a member
// is used, so Self may still be incomplete where it names this as its base.
template <class Self, class Base>
class ElementHandle : public Base {
public:
    ElementHandle() noexcept = default;
    ElementHandle(std::nullptr_t) noexcept {}
    // S stands for Self so that the check waits for a call (clang otherwise checks it while Self is
    // still incomplete).
    template <class I, class S = Self>
        requires std::derived_from<I, typename S::Impl>
    explicit ElementHandle(I* impl) noexcept : Base(impl)
    {
    }
    template <class I, class S = Self>
        requires std::derived_from<I, typename S::Impl>
    ElementHandle(I* impl, AdoptReference adopt) noexcept : Base(impl, adopt)
    {
    }

    auto* get() const noexcept { return static_cast<typename Self::Impl*>(this->mImpl); }
    auto* operator->() const { return static_cast<typename Self::Impl*>(Element::operator->()); }

    // A new element of the class in the model. A nil id gives the element a new identity.
    static Self create(const Model& model, const boost::uuids::uuid& id)
    {
        return Self(static_cast<typename Self::Impl*>(detail::createElement(model, Self::metaClass(), id)),
                    adoptReference);
    }
    // The element as a Self when it is one (its class is Self's or derives from it), else empty.
    static Self cast(const Element& element)
    {
        if (!element || !isInstance(element)) {
            return Self();
        }
        return Self(static_cast<typename Self::Impl*>(element.get()));
    }

private:
    static bool isInstance(const Element& element);
};

// Whether an element's class is the given one or derives from it.
VN_EXPORT bool isInstanceOf(const ElementImpl* element, const meta::Class& metaClass) noexcept;

template <class Self, class Base>
bool ElementHandle<Self, Base>::isInstance(const Element& element)
{
    return isInstanceOf(element.get(), Self::metaClass());
}

} // namespace mdf::core
