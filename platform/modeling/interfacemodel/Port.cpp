#include "platform/modeling/interfacemodel/Port.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& Port::metaClass()
{
    return detail::interfaceModelPackage().port;
}

std::int32_t Port::Impl::getNumber() const
{
    return static_cast<std::int32_t>(integerAt(*detail::interfaceModelPackage().portNumber));
}

void Port::Impl::setNumber(std::int32_t value)
{
    setInteger(*detail::interfaceModelPackage().portNumber, value);
}

std::int32_t Port::Impl::getKind() const
{
    return static_cast<std::int32_t>(integerAt(*detail::interfaceModelPackage().portKind));
}

void Port::Impl::setKind(std::int32_t value)
{
    setInteger(*detail::interfaceModelPackage().portKind, value);
}

mdf::core::ElementSequence<PortBlock> Port::Impl::getBlocks() const
{
    return collectionAs<mdf::core::ElementSequence<PortBlock>>(*detail::interfaceModelPackage().portBlocks);
}

} // namespace vn::mdfcore::interfaceModel
