#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

namespace vn::mdfcore::interfaceModel::detail {

using mdf::core::meta::Class;
using mdf::core::meta::makeElement;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

InterfaceModelPackage::InterfaceModelPackage()
    : portBlock("vn.mdfcore.interfaceModel.PortBlock", &mdf::core::Element::metaClass(), &makeElement<PortBlock::Impl>),
      portDefinition("vn.mdfcore.interfaceModel.PortDefinition", &mdf::core::Element::metaClass(),
                     &makeElement<PortDefinition::Impl>)
{
    portBlockElement = &portBlock.addAttribute("element", ValueType::String);
    portBlockIndex = &portBlock.addAttribute("index", ValueType::Integer);
    portBlockIsComposite = &portBlock.addAttribute("isComposite", ValueType::Bool);
    portBlockPort = &portBlock.addReference("port", portDefinition, Multiplicity::One);
    // A port's blocks in the order of their index within the port.
    portDefinitionPortBlocks = &portDefinition.addReference("portBlocks", portBlock, Multiplicity::Keyed);
    Class::setOpposites(*portBlockPort, *portDefinitionPortBlocks);
    Class::setKey(*portDefinitionPortBlocks, *portBlockIndex);
    portBlock.seal();
    portDefinition.seal();
}

const InterfaceModelPackage& interfaceModelPackage()
{
    static const InterfaceModelPackage package;
    return package;
}

} // namespace vn::mdfcore::interfaceModel::detail
