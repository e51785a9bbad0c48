#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

#include "platform/modeling/interfacemodel/PortBlock.hpp"

namespace vn::mdfcore::interfaceModel::detail {

using mdf::core::meta::makeElement;
using mdf::core::meta::ValueType;

InterfaceModelPackage::InterfaceModelPackage()
    : portBlock("vn.mdfcore.interfaceModel.PortBlock", &mdf::core::Element::metaClass(), &makeElement<PortBlock::Impl>)
{
    portBlockElement = &portBlock.addAttribute("element", ValueType::String);
    portBlockIndex = &portBlock.addAttribute("index", ValueType::Integer);
    portBlockIsComposite = &portBlock.addAttribute("isComposite", ValueType::Bool);
    portBlock.seal();
}

const InterfaceModelPackage& interfaceModelPackage()
{
    static const InterfaceModelPackage package;
    return package;
}

} // namespace vn::mdfcore::interfaceModel::detail
