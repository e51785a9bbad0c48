#include "archapp/utils/ArchHelpers.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>

namespace vn::sysarch::helpers {

namespace {

const std::u16string& ownerName(const vnPort& port)
{
    static const std::u16string none;
    const VNBlock* owner = port.getOwner();
    return owner == nullptr ? none : owner->getName();
}

} // namespace

std::u16string getSimplePortName(const vnPort* port, bool withIndex)
{
    if (port == nullptr) {
        return {};
    }
    std::u16string name = ownerName(*port);
    name += port->getDirection() == vnPort::INPUT ? u":in" : u":out";
    if (withIndex) {
        name += u'(';
        name += ConvertStdStringToUString(std::to_string(port->getIndex()), true);
        name += u')';
    }
    return name;
}

std::u16string getComponentPortName(const vnPort* port)
{
    const vnGraph* graph = port == nullptr ? nullptr : get_subsystem_graph_graphical_time(port->getOwner());
    if (graph == nullptr) {
        return {};
    }
    const GraphPortMap& portBlocks = graph->getPortMap();
    const VNBlock* portBlock = port->getDirection() == vnPort::OUTPUT ? portBlocks.outport(port->getIndex())
                                                                       : portBlocks.inport(port->getIndex());
    return portBlock == nullptr ? std::u16string() : portBlock->getName();
}

std::u16string getPortName(const vnPort* port)
{
    if (port == nullptr) {
        return {};
    }
    const VNBlock* owner = port->getOwner();
    if (blockIsComponent(owner)) {
        return owner->getName() + u":" + getComponentPortName(port);
    }
    return getSimplePortName(port, owner != nullptr && owner->getGrNumOutputPorts() > 1);
}

std::u16string getPortName(double portHandle)
{
    return getPortName(VNGrUtil::Handle2port(portHandle));
}

bool blockIsComponent(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

boost::uuids::uuid generateNewUuid()
{
    static boost::uuids::basic_random_generator<boost::random::mt19937> generate;
    return generate();
}

void assertBottomUpWorkflow() {}

} // namespace vn::sysarch::helpers

VN_FILE_STATICS();
