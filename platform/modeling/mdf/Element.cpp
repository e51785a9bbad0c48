/*
 * Keeps the reference count of an element in step with the handles that hold it, and sets up the
 * root metaclass that other metaclasses derive from. Copying adds a reference, moving transfers
 * one, and reset or destruction gives one back, which can end the element's life in
 * ElementImpl::removeRef.
 */
#include "platform/modeling/mdf/Element.hpp"

#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <stdexcept>

namespace mdf::core {

Element::Element(ElementImpl* impl) noexcept : mImpl(impl)
{
    if (mImpl != nullptr) {
        mImpl->addRef();
    }
}

Element::Element(const Element& other) noexcept : Element(other.mImpl) {}

Element& Element::operator=(const Element& other) noexcept
{
    // The new reference is taken before the old one is released: on self-assignment of a last
    // handle, the other order would delete the element and then reuse it.
    if (other.mImpl != nullptr) {
        other.mImpl->addRef();
    }
    ElementImpl* old = mImpl;
    mImpl = other.mImpl;
    if (old != nullptr) {
        old->removeRef();
    }
    return *this;
}

Element& Element::operator=(Element&& other) noexcept
{
    // Without this test a self-move would null its own pointer and release the reference.
    if (this != &other) {
        ElementImpl* old = mImpl;
        mImpl = other.mImpl;
        other.mImpl = nullptr;
        if (old != nullptr) {
            old->removeRef();
        }
    }
    return *this;
}

Element::~Element()
{
    reset();
}

ElementImpl* Element::operator->() const
{
    if (mImpl == nullptr) {
        throw std::logic_error("mdf: an empty element handle was used");
    }
    return mImpl;
}

bool Element::isValid() const noexcept
{
    return mImpl != nullptr && mImpl->isValid();
}

void Element::reset() noexcept
{
    if (ElementImpl* old = mImpl) {
        // Cleared first, so that this handle no longer points at the element while removeRef may
        // be deleting it.
        mImpl = nullptr;
        old->removeRef();
    }
}

ElementImpl* Element::release() noexcept
{
    ElementImpl* impl = mImpl;
    mImpl = nullptr;
    // The count is left as it is: the reference passes to the caller.
    return impl;
}

const meta::Class& Element::metaClass()
{
    // Built once, on the first call. The name attribute is added before the class is sealed, and
    // ElementImpl finds it as the first property of this class.
    static const meta::Class& root = []() -> const meta::Class& {
        // Only the classes derived from it have elements.
        static meta::Class c("mdf.core.Element", nullptr, nullptr);
        c.addAttribute("name", meta::ValueType::String);
        c.seal();
        return c;
    }();
    return root;
}

bool isInstanceOf(const ElementImpl* element, const meta::Class& metaClass) noexcept
{
    return element != nullptr && element->isA(metaClass);
}

namespace detail {

ElementImpl* createElement(const Model& model, const meta::Class& metaClass, const boost::uuids::uuid& id)
{
    return model->createElement(metaClass, id);
}

} // namespace detail

} // namespace mdf::core
