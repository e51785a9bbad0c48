#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& InputPortDefinition::metaClass()
{
    return detail::interfaceModelPackage().inputPortDefinition;
}

const mdf::core::meta::Class& PrimitiveInportDefinition::metaClass()
{
    return detail::interfaceModelPackage().primitiveInportDefinition;
}

const mdf::core::meta::Class& CompositeInportDefinition::metaClass()
{
    return detail::interfaceModelPackage().compositeInportDefinition;
}

} // namespace vn::mdfcore::interfaceModel
