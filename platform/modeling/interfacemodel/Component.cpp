#include "platform/modeling/interfacemodel/Component.hpp"

#include "platform/modeling/interfacemodel/InterfaceModelPackage.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <iterator>
#include <memory>
#include <stdexcept>

namespace vn::mdfcore::interfaceModel {

namespace {

const detail::InterfaceModelPackage& pkg()
{
    return detail::interfaceModelPackage();
}

template <class Definition, class Map>
Definition definitionAt(const Map& ports, int position)
{
    return Definition::cast(ports.findByKey1(position + 1));
}

} // namespace

const mdf::core::meta::Class& Component::metaClass()
{
    return pkg().component;
}

InputPortMap Component::Impl::getOwnedInputPorts() const
{
    return InputPortMap(this, *pkg().componentInputPorts, *pkg().name);
}

OutputPortMap Component::Impl::getOwnedOutputPorts() const
{
    return OutputPortMap(this, *pkg().componentOutputPorts, *pkg().name);
}

FcnArgInMap Component::Impl::getOwnedFcnArgIns() const
{
    return FcnArgInMap(this, *pkg().componentFcnArgIns, *pkg().name);
}

FcnArgOutMap Component::Impl::getOwnedFcnArgOuts() const
{
    return FcnArgOutMap(this, *pkg().componentFcnArgOuts, *pkg().name);
}

bool Component::Impl::hasOwnedInputPorts() const
{
    return !getOwnedInputPorts().empty();
}

bool Component::Impl::hasOwnedOutputPorts() const
{
    return !getOwnedOutputPorts().empty();
}

bool Component::Impl::hasOwnedFcnArgIns() const
{
    return !getOwnedFcnArgIns().empty();
}

bool Component::Impl::hasOwnedFcnArgOuts() const
{
    return !getOwnedFcnArgOuts().empty();
}

int Component::Impl::getNumPorts(int kind) const
{
    // Read from the filed entries themselves: every edit asks for the count more than once, and a
    // collection view checks the property anew each time it is made.
    const mdf::core::meta::Property* ports = nullptr;
    switch (kind) {
    case 1:
    case 3:
        ports = pkg().componentInputPorts;
        break;
    case 2:
    case 4:
        ports = pkg().componentOutputPorts;
        break;
    case 5:
        ports = pkg().componentFcnArgIns;
        break;
    case 6:
        ports = pkg().componentFcnArgOuts;
        break;
    default:
        return 0;
    }
    const mdf::core::ElementImpl::Filed& entries = mdf::core::ElementStore::filed(*this, *ports);
    return entries.empty() ? 0 : static_cast<int>(std::prev(entries.end())->first);
}

InputPortDefinition Component::Impl::getInputPort(int position) const
{
    return definitionAt<InputPortDefinition>(getOwnedInputPorts(), position);
}

OutputPortDefinition Component::Impl::getOutputPort(int position) const
{
    return definitionAt<OutputPortDefinition>(getOwnedOutputPorts(), position);
}

FcnArgInDefinition Component::Impl::getFcnArginPort(int position) const
{
    return definitionAt<FcnArgInDefinition>(getOwnedFcnArgIns(), position);
}

FcnArgOutDefinition Component::Impl::getFcnArgoutPort(int position) const
{
    return definitionAt<FcnArgOutDefinition>(getOwnedFcnArgOuts(), position);
}

namespace {

// Finds the definition of the kind with the name in the collection, or makes one there.
template <class Wanted, class Map>
PortDefinition findOrMake(const Map& ports, const mdf::core::Model& model, int number, const std::u16string& name)
{
    if (const auto held = ports.findByKey2(name)) {
        const Wanted same = Wanted::cast(held);
        if (!same) {
            throw std::invalid_argument("interface model: a port of another kind already has that name");
        }
        return same;
    }
    Wanted made = Wanted::create(model, boost::uuids::nil_uuid());
    made->setName(name);
    made->setIndex(number);
    auto filed = ports;
    filed.insert(made);
    return made;
}

} // namespace

PortDefinition Component::Impl::addInterfacePort(int kind, const PortBlock& portBlock, int number,
                                                 const std::u16string& name)
{
    const mdf::core::Model model = getModel();
    PortDefinition port;
    switch (kind) {
    case 1:
        port = findOrMake<PrimitiveInportDefinition>(getOwnedInputPorts(), model, number, name);
        break;
    case 2:
        port = findOrMake<PrimitiveOutportDefinition>(getOwnedOutputPorts(), model, number, name);
        break;
    case 3:
        port = findOrMake<CompositeInportDefinition>(getOwnedInputPorts(), model, number, name);
        break;
    case 4:
        port = findOrMake<CompositeOutportDefinition>(getOwnedOutputPorts(), model, number, name);
        break;
    case 5:
        port = findOrMake<FcnArgInDefinition>(getOwnedFcnArgIns(), model, number, name);
        break;
    case 6:
        port = findOrMake<FcnArgOutDefinition>(getOwnedFcnArgOuts(), model, number, name);
        break;
    default:
        throw std::invalid_argument("interface model: no port family for that element kind");
    }
    if (portBlock.isValid()) {
        portBlock->setPort(port);
    }
    return port;
}

} // namespace vn::mdfcore::interfaceModel
