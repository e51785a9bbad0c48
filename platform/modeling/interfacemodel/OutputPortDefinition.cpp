#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& OutputPortDefinition::metaClass()
{
    return detail::interfaceModelPackage().outputPortDefinition;
}

const mdf::core::meta::Class& PrimitiveOutportDefinition::metaClass()
{
    return detail::interfaceModelPackage().primitiveOutportDefinition;
}

const mdf::core::meta::Class& CompositeOutportDefinition::metaClass()
{
    return detail::interfaceModelPackage().compositeOutportDefinition;
}

} // namespace vn::mdfcore::interfaceModel
