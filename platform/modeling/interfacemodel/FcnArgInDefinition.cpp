#include "platform/modeling/interfacemodel/FcnArgInDefinition.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

namespace vn::mdfcore::interfaceModel {

const mdf::core::meta::Class& FcnArgInDefinition::metaClass()
{
    return detail::interfaceModelPackage().fcnArgInDefinition;
}

} // namespace vn::mdfcore::interfaceModel
