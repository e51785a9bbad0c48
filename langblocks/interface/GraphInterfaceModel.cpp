/*
 * Presents the ports of a graph's interface component as numbered ports, and creates and renumbers
 * them there. The object itself stores only the graph pointer; definitions and port blocks live in
 * the component, so each query reads them afresh. A port counts only while a port block stands for
 * it. A port from addPort therefore needs addPortBlock before ports, findPort or holds report it,
 * and before the next addPort of its family, which destroys ports without blocks.
 */
#include "langblocks/interface/GraphInterfaceModel.hpp"

#include "messages/FileStatics.hpp"
#include "platform/modeling/interfacemodel/FcnArgInDefinition.hpp"
#include "platform/modeling/interfacemodel/FcnArgOutDefinition.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/OutputPortDefinition.hpp"

#include <algorithm>
#include <iterator>

#include <boost/uuid/nil_generator.hpp>

namespace vn::interfaceModel {

namespace im = mdfcore::interfaceModel;
using Port = GraphInterfaceModel::Port;
using mdfcore::interfaceModel::PortBlock;

namespace {

// A port counts while it is valid and some block still stands for it.
bool isLive(const Port& port)
{
    return port.isValid() && !port->getPortBlocks().empty();
}

template <class Map>
void collect(const Map& map, std::vector<Port>& into)
{
    for (const auto& port : map) {
        if (isLive(port)) {
            into.push_back(port);
        }
    }
}

} // namespace

GraphInterfaceModel::GraphInterfaceModel() = default;

GraphInterfaceModel::~GraphInterfaceModel() = default;

std::unique_ptr<vnGraphPluginData> GraphInterfaceModel::clone() const
{
    return std::make_unique<GraphInterfaceModel>();
}

GraphInterfaceModel& GraphInterfaceModel::of(vnGraph& graph)
{
    if (auto* found = find(&graph)) {
        return *found;
    }
    auto made = std::make_unique<GraphInterfaceModel>();
    made->mGraph = &graph;
    // Taken before the move, which leaves the local pointer null; the object stays at the same
    // address when its ownership passes to the graph.
    GraphInterfaceModel& result = *made;
    graph.setPluginData(KEY, std::move(made));
    return result;
}

GraphInterfaceModel* GraphInterfaceModel::find(const vnGraph* graph)
{
    // A null graph, a missing entry and plug-in data of another type all end as null here.
    auto* found = graph == nullptr ? nullptr : dynamic_cast<GraphInterfaceModel*>(graph->getPluginData(KEY));
    if (found != nullptr) {
        found->mGraph = graph; // a clone learns its graph here
    }
    return found;
}

int GraphInterfaceModel::familyOf(int elementType) noexcept
{
    // Function arguments belong to neither family, so ports() answers an empty list for them.
    switch (elementType) {
    case INTERFACE_ELEMENT_INPORT:
    case INTERFACE_ELEMENT_COMPOSITE_INPORT:
        return INTERFACE_ELEMENT_INPORT;
    case INTERFACE_ELEMENT_OUTPORT:
    case INTERFACE_ELEMENT_COMPOSITE_OUTPORT:
        return INTERFACE_ELEMENT_OUTPORT;
    default:
        return INTERFACE_ELEMENT_NONE;
    }
}

int GraphInterfaceModel::kindOf(const Port& port) noexcept
{
    const mdf::core::ElementImpl* e = port.get();
    if (mdf::core::isInstanceOf(e, im::PrimitiveInportDefinition::metaClass())) {
        return INTERFACE_ELEMENT_INPORT;
    }
    if (mdf::core::isInstanceOf(e, im::PrimitiveOutportDefinition::metaClass())) {
        return INTERFACE_ELEMENT_OUTPORT;
    }
    if (mdf::core::isInstanceOf(e, im::CompositeInportDefinition::metaClass())) {
        return INTERFACE_ELEMENT_COMPOSITE_INPORT;
    }
    if (mdf::core::isInstanceOf(e, im::CompositeOutportDefinition::metaClass())) {
        return INTERFACE_ELEMENT_COMPOSITE_OUTPORT;
    }
    if (mdf::core::isInstanceOf(e, im::FcnArgInDefinition::metaClass())) {
        return INTERFACE_ELEMENT_ARG_IN;
    }
    if (mdf::core::isInstanceOf(e, im::FcnArgOutDefinition::metaClass())) {
        return INTERFACE_ELEMENT_ARG_OUT;
    }
    return INTERFACE_ELEMENT_NONE;
}

im::Component GraphInterfaceModel::component() const
{
    // A fresh clone has no graph pointer until find meets it, and until then it answers an empty
    // component, which ports() turns into an empty list.
    return mGraph == nullptr ? im::Component() : mGraph->getComponent();
}

std::vector<Port> GraphInterfaceModel::ports(int family) const
{
    std::vector<Port> result;
    const im::Component c = component();
    if (!c.isValid()) {
        return result;
    }
    if (family == INTERFACE_ELEMENT_INPORT) {
        collect(c->getOwnedInputPorts(), result);
    } else if (family == INTERFACE_ELEMENT_OUTPORT) {
        collect(c->getOwnedOutputPorts(), result);
    }
    // Ports that share a number keep the collection's order, so findPort answers the first of
    // them.
    std::stable_sort(result.begin(), result.end(),
                     [](const Port& a, const Port& b) { return a->getIndex() < b->getIndex(); });
    return result;
}

Port GraphInterfaceModel::findPort(int family, int number) const
{
    for (const Port& port : ports(family)) {
        // The stored number is compared, not the position: with ports numbered 1 and 3, asking for
        // 3 finds the second port and asking for 2 finds none.
        if (port->getIndex() == number) {
            return port;
        }
    }
    return Port();
}

bool GraphInterfaceModel::holds(const Port& port) const
{
    return isLive(port) && port->getOwningComponent() == component();
}

Port GraphInterfaceModel::addPort(int elementType, int number, const std::u16string& name)
{
    // The graph must have a valid component at this point, because the new definition is created
    // in that component's model.
    const im::Component c = component();
    const mdf::core::Model model = c->getModel();
    Port port;
    switch (elementType) {
    case INTERFACE_ELEMENT_INPORT:
        port = im::PrimitiveInportDefinition::create(model, boost::uuids::nil_uuid());
        break;
    case INTERFACE_ELEMENT_COMPOSITE_INPORT:
        port = im::CompositeInportDefinition::create(model, boost::uuids::nil_uuid());
        break;
    case INTERFACE_ELEMENT_OUTPORT:
        port = im::PrimitiveOutportDefinition::create(model, boost::uuids::nil_uuid());
        break;
    case INTERFACE_ELEMENT_COMPOSITE_OUTPORT:
        port = im::CompositeOutportDefinition::create(model, boost::uuids::nil_uuid());
        break;
    default:
        return Port();
    }
    // Number and name are set before the insert below, so that the collection files the port under
    // its final keys.
    port->setIndex(number);
    port->setName(name);
    // Ports whose last block went are dropped as new ones come.
    const auto dropDead = [](auto map) {
        // Dead ports are gathered first and destroyed afterwards, since destroying one takes it
        // out of the collection the loop is walking.
        std::vector<Port> dead;
        for (const auto& p : map) {
            if (!isLive(p)) {
                dead.push_back(p);
            }
        }
        for (const Port& p : dead) {
            p->destroyRecursively(true);
        }
    };
    // The sweep covers only the new port's own family and must run before the insert: the new port
    // has no blocks yet and would itself count as dead.
    if (familyOf(elementType) == INTERFACE_ELEMENT_INPORT) {
        dropDead(c->getOwnedInputPorts());
        auto map = c->getOwnedInputPorts();
        map.insert(im::InputPortDefinition::cast(port));
    } else {
        dropDead(c->getOwnedOutputPorts());
        auto map = c->getOwnedOutputPorts();
        map.insert(im::OutputPortDefinition::cast(port));
    }
    return port;
}

PortBlock GraphInterfaceModel::addPortBlock(const Port& port, bool composite)
{
    PortBlock block = PortBlock::create(port->getModel(), boost::uuids::nil_uuid());
    const auto blocks = port->getPortBlocks();
    // One past the last key rather than the number of blocks, so a gap causes no clash: keys 1 and
    // 3 give 4, where counting would give 3 again. The first block gets 1.
    block->setIndex(blocks.empty() ? 1 : static_cast<std::int32_t>(std::prev(blocks.end()).key()) + 1);
    block->setIsComposite(composite);
    // The link to the port comes last, when the index under which the port's map files the block
    // is already set.
    block->setPort(port);
    return block;
}

void GraphInterfaceModel::setNumber(const Port& port, int number)
{
    if (!port.isValid()) {
        return;
    }
    const im::Component owner = port->getOwningComponent();
    if (const auto in = im::InputPortDefinition::cast(port); in && owner) {
        auto map = owner->getOwnedInputPorts();
        // The port leaves the collection before its number changes and returns afterwards;
        // changing it in place would leave it filed under the old number. No other port is
        // renumbered.
        map.erase(map.find(in));
        in->setIndex(number);
        map.insert(in);
    } else if (const auto out = im::OutputPortDefinition::cast(port); out && owner) {
        auto map = owner->getOwnedOutputPorts();
        map.erase(map.find(out));
        out->setIndex(number);
        map.insert(out);
    } else {
        // Function arguments and ports without an owner are in neither of the two collections
        // above, so only the number changes.
        port->setIndex(number);
    }
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
