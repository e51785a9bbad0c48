#include "langblocks/interface/GraphInterfaceModel.hpp"

#include "messages/FileStatics.hpp"

#include <algorithm>

#include <boost/uuid/nil_generator.hpp>

namespace vn::interfaceModel {

using mdfcore::interfaceModel::Port;
using mdfcore::interfaceModel::PortBlock;

namespace {

// A port counts while it is valid and some block still stands for it.
bool isLive(const Port& port)
{
    return port.isValid() && !port->getBlocks().empty();
}

} // namespace

GraphInterfaceModel::GraphInterfaceModel() : mModel(mdf::core::Model::create(boost::uuids::nil_uuid())) {}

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
    GraphInterfaceModel& result = *made;
    graph.setPluginData(KEY, std::move(made));
    return result;
}

GraphInterfaceModel* GraphInterfaceModel::find(const vnGraph* graph)
{
    return graph == nullptr ? nullptr : dynamic_cast<GraphInterfaceModel*>(graph->getPluginData(KEY));
}

int GraphInterfaceModel::familyOf(int elementType) noexcept
{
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

std::vector<Port> GraphInterfaceModel::ports(int family) const
{
    std::vector<Port> result;
    for (const Port& port : mPorts) {
        if (isLive(port) && familyOf(port->getKind()) == family) {
            result.push_back(port);
        }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Port& a, const Port& b) { return a->getNumber() < b->getNumber(); });
    return result;
}

Port GraphInterfaceModel::findPort(int family, int number) const
{
    for (const Port& port : mPorts) {
        if (isLive(port) && familyOf(port->getKind()) == family && port->getNumber() == number) {
            return port;
        }
    }
    return Port();
}

bool GraphInterfaceModel::holds(const Port& port) const
{
    return isLive(port) && std::find(mPorts.begin(), mPorts.end(), port) != mPorts.end();
}

Port GraphInterfaceModel::addPort(int elementType, int number, const std::u16string& name)
{
    Port port = Port::create(mModel, boost::uuids::nil_uuid());
    port->setKind(elementType);
    port->setNumber(number);
    port->setName(name);
    // Ports whose last block went are dropped from the list as new ones come.
    std::erase_if(mPorts, [](const Port& p) { return !isLive(p); });
    mPorts.push_back(port);
    return port;
}

PortBlock GraphInterfaceModel::addPortBlock(const Port& port, bool composite)
{
    PortBlock block = PortBlock::create(mModel, boost::uuids::nil_uuid());
    block->setIndex(static_cast<std::int32_t>(port->getBlocks().size()));
    block->setIsComposite(composite);
    port->getBlocks().append(block);
    return block;
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
