#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& PortDefinition::metaClass()
{
    return detail::interfaceModelPackage().portDefinition;
}

mdf::core::ElementMap<PortBlock, std::int32_t> PortDefinition::Impl::getPortBlocks() const
{
    return {this, *detail::interfaceModelPackage().portDefinitionPortBlocks};
}

} // namespace vn::mdfcore::interfaceModel
