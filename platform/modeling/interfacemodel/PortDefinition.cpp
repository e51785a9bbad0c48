/*
 * Typed accessors of a port definition: the index goes through the element's integer slot, the
 * port blocks come as a view over the store, and the owner is derived from the element's
 * container.
 */
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& PortDefinition::metaClass()
{
    return detail::interfaceModelPackage().portDefinition;
}

std::int32_t PortDefinition::Impl::getIndex() const
{
    return static_cast<std::int32_t>(integerAt(*detail::interfaceModelPackage().portDefinitionIndex));
}

void PortDefinition::Impl::setIndex(std::int32_t value)
{
    setInteger(*detail::interfaceModelPackage().portDefinitionIndex, value);
}

PortBlockMap PortDefinition::Impl::getPortBlocks() const
{
    // The view holds a counted handle of this definition and reads the store on each use, so it
    // also shows later changes.
    return PortBlockMap(this, *detail::interfaceModelPackage().portDefinitionPortBlocks);
}

Component PortDefinition::Impl::getOwningComponent() const
{
    // The cast gives an empty handle both without a container and when the container is not a
    // Component.
    return Component::cast(getContainer());
}

} // namespace vn::mdfcore::interfaceModel
