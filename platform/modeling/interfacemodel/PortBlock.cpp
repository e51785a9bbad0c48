/*
 * Typed accessors of a port block. Each method looks up its property in the interface model
 * package and hands it to the generic slot accessors of ElementImpl, so the values live in the
 * element's slots and not in members of this class.
 */
#include "platform/modeling/interfacemodel/PortBlock.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& PortBlock::metaClass()
{
    return detail::interfaceModelPackage().portBlock;
}

const std::u16string& PortBlock::Impl::getElement() const
{
    // Refers to the slot's own text, or to a shared empty text when the slot holds none, so copy
    // it before changing the element.
    return stringAt(*detail::interfaceModelPackage().portBlockElement);
}

void PortBlock::Impl::setElement(std::u16string_view value)
{
    setString(*detail::interfaceModelPackage().portBlockElement, value);
}

std::int32_t PortBlock::Impl::getIndex() const
{
    // Slots keep integers in 64 bits; an index slot that holds no integer reads as 0, which lies
    // outside the 1-based range.
    return static_cast<std::int32_t>(integerAt(*detail::interfaceModelPackage().portBlockIndex));
}

void PortBlock::Impl::setIndex(std::int32_t value)
{
    setInteger(*detail::interfaceModelPackage().portBlockIndex, value);
}

bool PortBlock::Impl::getIsComposite() const
{
    return boolAt(*detail::interfaceModelPackage().portBlockIsComposite);
}

void PortBlock::Impl::setIsComposite(bool value)
{
    setBool(*detail::interfaceModelPackage().portBlockIsComposite, value);
}

PortDefinition PortBlock::Impl::getPort() const
{
    return referenceAs<PortDefinition>(*detail::interfaceModelPackage().portBlockPort);
}

void PortBlock::Impl::setPort(const PortDefinition& port)
{
    setReference(*detail::interfaceModelPackage().portBlockPort, port);
}

} // namespace vn::mdfcore::interfaceModel
