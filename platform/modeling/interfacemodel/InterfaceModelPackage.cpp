#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

#include "platform/modeling/interfacemodel/Port.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

namespace vn::mdfcore::interfaceModel::detail {

using mdf::core::meta::makeElement;
using mdf::core::meta::ValueType;

InterfaceModelPackage::InterfaceModelPackage()
    : portBlock("vn.mdfcore.interfaceModel.PortBlock", &mdf::core::Element::metaClass(), &makeElement<PortBlock::Impl>),
      port("vn.mdfcore.interfaceModel.Port", &mdf::core::Element::metaClass(), &makeElement<Port::Impl>)
{
    using mdf::core::meta::Class;
    using mdf::core::meta::Multiplicity;
    portBlockElement = &portBlock.addAttribute("element", ValueType::String);
    portBlockIndex = &portBlock.addAttribute("index", ValueType::Integer);
    portBlockIsComposite = &portBlock.addAttribute("isComposite", ValueType::Bool);
    portBlockPort = &portBlock.addReference("port", port, Multiplicity::One);
    portNumber = &port.addAttribute("number", ValueType::Integer);
    portKind = &port.addAttribute("kind", ValueType::Integer);
    portBlocks = &port.addReference("blocks", portBlock, Multiplicity::UniqueSequence, true);
    Class::setOpposites(*portBlocks, *portBlockPort);
    portBlock.seal();
    port.seal();
}

const InterfaceModelPackage& interfaceModelPackage()
{
    static const InterfaceModelPackage package;
    return package;
}

} // namespace vn::mdfcore::interfaceModel::detail
