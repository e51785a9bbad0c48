#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"

#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/FcnArgInDefinition.hpp"
#include "platform/modeling/interfacemodel/FcnArgOutDefinition.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

namespace vn::mdfcore::interfaceModel::detail {

using mdf::core::meta::Class;
using mdf::core::meta::makeElement;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

namespace {
constexpr const char* kPackage = "vn.mdfcore.interfaceModel.";
std::string named(const char* name)
{
    return std::string(kPackage) + name;
}
} // namespace

InterfaceModelPackage::InterfaceModelPackage()
    : portBlock(named("PortBlock"), &mdf::core::Element::metaClass(), &makeElement<PortBlock::Impl>),
      portDefinition(named("PortDefinition"), &mdf::core::Element::metaClass(), nullptr),
      inputPortDefinition(named("InputPortDefinition"), &portDefinition, nullptr),
      primitiveInportDefinition(named("PrimitiveInportDefinition"), &inputPortDefinition,
                                &makeElement<PrimitiveInportDefinition::Impl>),
      compositeInportDefinition(named("CompositeInportDefinition"), &inputPortDefinition,
                                &makeElement<CompositeInportDefinition::Impl>),
      outputPortDefinition(named("OutputPortDefinition"), &portDefinition, nullptr),
      primitiveOutportDefinition(named("PrimitiveOutportDefinition"), &outputPortDefinition,
                                 &makeElement<PrimitiveOutportDefinition::Impl>),
      compositeOutportDefinition(named("CompositeOutportDefinition"), &outputPortDefinition,
                                 &makeElement<CompositeOutportDefinition::Impl>),
      fcnArgInDefinition(named("FcnArgInDefinition"), &portDefinition, &makeElement<FcnArgInDefinition::Impl>),
      fcnArgOutDefinition(named("FcnArgOutDefinition"), &portDefinition, &makeElement<FcnArgOutDefinition::Impl>),
      component(named("Component"), &mdf::core::Element::metaClass(), &makeElement<Component::Impl>)
{
    name = mdf::core::Element::metaClass().findProperty("name");

    portBlockElement = &portBlock.addAttribute("element", ValueType::String);
    portBlockIndex = &portBlock.addAttribute("index", ValueType::Integer);
    portBlockIsComposite = &portBlock.addAttribute("isComposite", ValueType::Bool);
    portBlockPort = &portBlock.addReference("port", portDefinition, Multiplicity::One);

    portDefinitionIndex = &portDefinition.addAttribute("index", ValueType::Integer);
    portDefinitionPortBlocks = &portDefinition.addReference("portBlocks", portBlock, Multiplicity::Filed, true);
    Class::setKey(*portDefinitionPortBlocks, *portBlockIndex);
    Class::setOpposites(*portDefinitionPortBlocks, *portBlockPort);

    inputPortComponent = &inputPortDefinition.addReference("component", component, Multiplicity::One);
    outputPortComponent = &outputPortDefinition.addReference("component", component, Multiplicity::One);
    fcnArgInComponent = &fcnArgInDefinition.addReference("component", component, Multiplicity::One);
    fcnArgOutComponent = &fcnArgOutDefinition.addReference("component", component, Multiplicity::One);

    const auto owned = [this](const char* property, Class& elementType, mdf::core::meta::Property& back) {
        mdf::core::meta::Property& p = component.addReference(property, elementType, Multiplicity::Filed, true);
        Class::setKey(p, *portDefinitionIndex);
        Class::setOpposites(p, back);
        return &p;
    };
    componentInputPorts = owned("ownedInputPorts", inputPortDefinition, *inputPortComponent);
    componentOutputPorts = owned("ownedOutputPorts", outputPortDefinition, *outputPortComponent);
    componentFcnArgIns = owned("ownedFcnArgIns", fcnArgInDefinition, *fcnArgInComponent);
    componentFcnArgOuts = owned("ownedFcnArgOuts", fcnArgOutDefinition, *fcnArgOutComponent);

    portBlock.seal();
    portDefinition.seal();
    inputPortDefinition.seal();
    primitiveInportDefinition.seal();
    compositeInportDefinition.seal();
    outputPortDefinition.seal();
    primitiveOutportDefinition.seal();
    compositeOutportDefinition.seal();
    fcnArgInDefinition.seal();
    fcnArgOutDefinition.seal();
    component.seal();
}

const InterfaceModelPackage& interfaceModelPackage()
{
    static const InterfaceModelPackage package;
    return package;
}

} // namespace vn::mdfcore::interfaceModel::detail
