/*
 * Builds the texts that name a port, tells whether a block is a component, and hands out random
 * UUIDs. The name functions share one route: getPortName, by pointer or by handle, fills a fresh
 * string through appendPortName, which asks blockIsComponent about the owner and then writes
 * either the component form, with the block found by componentPortBlock, or the simple form. A
 * null port ends as empty text, since each path tests the pointer before it uses it.
 */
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
    // The result is a reference, so the case without an owner needs a string that outlives the
    // call; hence the static.
    static const std::u16string none;
    const VNBlock* owner = port.getOwner();
    return owner == nullptr ? none : owner->getName();
}

void appendSimplePortName(std::u16string& text, const vnPort& port, bool withIndex)
{
    text += ownerName(port);
    text += port.getDirection() == vnPort::INPUT ? u":in" : u":out";
    if (withIndex) {
        text += u'(';
        text += ConvertStdStringToUString(std::to_string(port.getIndex()), true);
        text += u')';
    }
}

// The port block that stands for the port inside its component; none when there is none.
const VNBlock* componentPortBlock(const vnPort* port)
{
    // The owner is asked for only when the port is not null, and both failures meet in the one
    // null test below.
    const vnGraph* graph = port == nullptr ? nullptr : get_subsystem_graph_graphical_time(port->getOwner());
    if (graph == nullptr) {
        return nullptr;
    }
    const GraphPortMap& portBlocks = graph->getPortMap();
    return port->getDirection() == vnPort::OUTPUT ? portBlocks.outport(port->getIndex())
                                                  : portBlocks.inport(port->getIndex());
}

} // namespace

std::u16string getSimplePortName(const vnPort* port, bool withIndex)
{
    std::u16string name;
    if (port != nullptr) {
        appendSimplePortName(name, *port, withIndex);
    }
    return name;
}

std::u16string getComponentPortName(const vnPort* port)
{
    const VNBlock* portBlock = componentPortBlock(port);
    return portBlock == nullptr ? std::u16string() : portBlock->getName();
}

void appendPortName(std::u16string& text, const vnPort* port)
{
    if (port == nullptr) {
        return;
    }
    const VNBlock* owner = port->getOwner();
    if (blockIsComponent(owner)) {
        text += owner->getName();
        text += u':';
        // A component port without a port block still gets the component part, so the text then
        // ends in the colon: "Controller:".
        if (const VNBlock* portBlock = componentPortBlock(port)) {
            text += portBlock->getName();
        }
        return;
    }
    // The number of outputs decides for inputs too: the input at index 0 of a block Sum gives
    // "Sum:in(0)" when Sum has two outputs and "Sum:in" when it has one.
    appendSimplePortName(text, *port, owner != nullptr && owner->getGrNumOutputPorts() > 1);
}

std::u16string getPortName(const vnPort* port)
{
    std::u16string name;
    appendPortName(name, port);
    return name;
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
    // Seeding happens once, on the first call; later calls advance the same engine.
    static boost::uuids::basic_random_generator<boost::random::mt19937> generate;
    return generate();
}

void assertBottomUpWorkflow() {}

} // namespace vn::sysarch::helpers

VN_FILE_STATICS();
