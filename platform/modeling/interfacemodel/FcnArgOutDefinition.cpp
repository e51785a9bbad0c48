#include "platform/modeling/interfacemodel/FcnArgOutDefinition.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& FcnArgOutDefinition::metaClass()
{
    return detail::interfaceModelPackage().fcnArgOutDefinition;
}

} // namespace vn::mdfcore::interfaceModel
