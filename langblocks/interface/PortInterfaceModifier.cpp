#include "langblocks/interface/PortInterfaceModifier.hpp"

#include "langblocks/interface/GraphInterfaceModel.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vn::interfaceModel {

namespace {

using Port = GraphInterfaceModel::Port;

NumberedPortBlock* blockOf(const mdfcore::interfaceModel::PortBlock& modeled)
{
    return modeled.isValid() ? dynamic_cast<NumberedPortBlock*>(modeled->getVNBlock()) : nullptr;
}

[[noreturn]] void refuseNumber(const vnGraph* graph, int count)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::blocks::InvPortNumber(graph == nullptr ? std::u16string() : graph->getFullPath(false), count), ""));
}

// The new number of a port at `number` when the port at `from` moves to `to`.
int shifted(int number, int from, int to)
{
    if (number == from) {
        return to;
    }
    if (to < from && number >= to && number < from) {
        return number + 1;
    }
    if (to > from && number > from && number <= to) {
        return number - 1;
    }
    return number;
}

// The graph's own numbered port blocks of the family (the legacy interface).
std::vector<NumberedPortBlock*> legacyBlocks(const vnGraph* graph, int family)
{
    std::vector<NumberedPortBlock*> result;
    for (VNBlock* block : graph->getBlocks()) {
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (port != nullptr && block->getBlockType() != INPORTSHADOW_BLOCK &&
            GraphInterfaceModel::familyOf(port->getBlockInterfaceElementType()) == family) {
            result.push_back(port);
        }
    }
    return result;
}

void renumberLegacy(vnGraph* graph, int family, int from, int to)
{
    const std::vector<NumberedPortBlock*> blocks = legacyBlocks(graph, family);
    const int count = static_cast<int>(blocks.size());
    const bool known = std::any_of(blocks.begin(), blocks.end(),
                                   [from](const NumberedPortBlock* b) { return b->getPortNumber() == from; });
    if (!known || to < 1 || to > count) {
        refuseNumber(graph, count);
    }
    std::vector<NumberedPortBlock*> moved;
    for (NumberedPortBlock* block : blocks) {
        const int number = shifted(block->getPortNumber(), from, to);
        if (number != block->getPortNumber()) {
            block->setPortNumber(number);
            moved.push_back(block);
        }
    }
    for (NumberedPortBlock* block : moved) {
        block->updateBlockInBlockList();
    }
}

std::u16string trimmed(const std::u16string& text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

void PortInterfaceModifier::addPart(vnGraph* graph, VNBlock* block, bool)
{
    auto* port = dynamic_cast<NumberedPortBlock*>(block);
    if (port != nullptr && block->getBlockType() == INPORTSHADOW_BLOCK) {
        // A shadow is no port of its own: it joins its master's.
        port->handleShadow_AddBlock(graph);
        return;
    }
    if (port == nullptr || !isInterfaceBlock(port)) {
        return;
    }
    if (graph != nullptr && vn::sysarch::dataModelFeatIsOn()) {
        const std::u16string name = port->getPortName().empty() ? block->getName() : port->getPortName();
        enterModel(graph, *port, name, port->getElement());
    }
    placeInPortMap(graph, *port);
}

void PortInterfaceModifier::enterModel(vnGraph* graph, NumberedPortBlock& block, const std::u16string& name,
                                       const std::u16string& element)
{
    GraphInterfaceModel& model = GraphInterfaceModel::of(*graph);
    if (const mdfcore::interfaceModel::PortBlock held = block.getModeledBlock(); held.isValid()) {
        if (const Port own = held->getPort(); own && model.holds(own)) {
            // Back in the graph whose interface still has it (a cut and paste of its subsystem).
            block.updateParamCaches();
            return;
        }
    }
    const int type = block.getBlockInterfaceElementType();
    const int family = GraphInterfaceModel::familyOf(type);
    int number = block.getPortNumber();
    Port port = model.findPort(family, number);
    const bool joins = port && block.getIsComposite() && GraphInterfaceModel::kindOf(port) == type;
    if (!joins) {
        if (port || number < 1) {
            const std::vector<Port> ports = model.ports(family);
            number = ports.empty() ? 1 : ports.back()->getIndex() + 1;
        }
        port = model.addPort(type, number, name);
    }
    mdfcore::interfaceModel::PortBlock modeled = model.addPortBlock(port, block.getIsComposite());
    modeled->setElement(element);
    block.setModeledBlock(modeled);
    if (number != block.getPortNumber()) {
        block.updateParamCaches();
    }
}

void PortInterfaceModifier::addPart(vnGraph* graph, const SavedInterfaceData& saved)
{
    NumberedPortBlock* port = saved.getBlock();
    if (port == nullptr) {
        return;
    }
    port->setIsComposite(saved.getIsComposite());
    if (graph != nullptr && vn::sysarch::dataModelFeatIsOn()) {
        port->setPortNumber(saved.getPortNumber());
        enterModel(graph, *port, saved.getPortName(), saved.getElement());
    } else {
        port->setPortNumber(saved.getPortNumber());
        port->setPortName(saved.getPortName());
        port->setElement(saved.getElement());
    }
    placeInPortMap(graph, *port);
}

bool PortInterfaceModifier::isInterfaceBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockInterfaceElementType() != INTERFACE_ELEMENT_NONE;
}

void PortInterfaceModifier::placeInPortMap(vnGraph* graph, NumberedPortBlock& block)
{
    const int index = block.getPortNumber() - 1;
    if (graph == nullptr || index < 0) {
        return;
    }
    GraphPortMap& map = graph->getPortMap();
    const int type = block.getBlockInterfaceElementType();
    if (type == INTERFACE_ELEMENT_INPORT || type == INTERFACE_ELEMENT_COMPOSITE_INPORT) {
        if (map.inport(index) == nullptr) {
            map.setInport(index, &block);
        }
    } else if (type == INTERFACE_ELEMENT_OUTPORT || type == INTERFACE_ELEMENT_COMPOSITE_OUTPORT) {
        if (map.outport(index) == nullptr) {
            map.setOutport(index, &block);
        }
    }
}

void PortInterfaceModifier::renamePort(vnGraph* graph, BlockInterfaceElementType type, int portNumber,
                                       const std::u16string& name)
{
    VNBlock* block = nullptr;
    if (graph != nullptr) {
        if (type == INTERFACE_ELEMENT_INPORT || type == INTERFACE_ELEMENT_COMPOSITE_INPORT) {
            block = graph->getPortMap().inport(portNumber - 1);
        } else if (type == INTERFACE_ELEMENT_OUTPORT || type == INTERFACE_ELEMENT_COMPOSITE_OUTPORT) {
            block = graph->getPortMap().outport(portNumber - 1);
        }
    }
    auto* port = dynamic_cast<NumberedPortBlock*>(block);
    if (port == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::General::InternalError("the interface has no port " + std::to_string(portNumber) + " to rename"),
            ""));
    }
    port->setPortName(name);
}

void PortInterfaceModifier::renumberPort(vnGraph* graph, int elementType, int oldNumber, int newNumber, bool)
{
    if (graph == nullptr) {
        return;
    }
    const int family = GraphInterfaceModel::familyOf(elementType);
    GraphInterfaceModel* model = GraphInterfaceModel::find(graph);
    if (!vn::sysarch::dataModelFeatIsOn() || model == nullptr) {
        renumberLegacy(graph, family, oldNumber, newNumber);
        return;
    }
    const std::vector<Port> ports = model->ports(family);
    const int count = static_cast<int>(ports.size());
    if (!model->findPort(family, oldNumber) || newNumber < 1 || newNumber > count) {
        refuseNumber(graph, count);
    }
    std::vector<NumberedPortBlock*> moved;
    for (const Port& port : ports) {
        const int number = shifted(port->getIndex(), oldNumber, newNumber);
        if (number == port->getIndex()) {
            continue;
        }
        model->setNumber(port, number);
        for (const mdfcore::interfaceModel::PortBlock& modeled : port->getPortBlocks()) {
            if (NumberedPortBlock* block = blockOf(modeled)) {
                moved.push_back(block);
            }
        }
    }
    // Every number first, then the blocks: a block filed anew finds its siblings' numbers current.
    for (NumberedPortBlock* block : moved) {
        block->updateParamCaches();
    }
    for (NumberedPortBlock* block : moved) {
        block->updateBlockInBlockList();
    }
}

void PortInterfaceModifier::renumberPortDuringLoad(vnGraph* graph, int elementType, int cachedNumber, int loadedNumber)
{
    if (graph != nullptr && cachedNumber != loadedNumber) {
        renumberLegacy(graph, GraphInterfaceModel::familyOf(elementType), cachedNumber, loadedNumber);
    }
}

void PortInterfaceModifier::changeElementTo(VNBlock* block, const std::u16string& element)
{
    auto* port = dynamic_cast<NumberedPortBlock*>(block);
    if (port == nullptr) {
        return;
    }
    const std::u16string path = trimmed(element);
    if (!path.empty()) {
        std::size_t begin = 0;
        while (true) {
            const std::size_t dot = path.find(u'.', begin);
            const std::size_t end = dot == std::u16string::npos ? path.size() : dot;
            if (trimmed(path.substr(begin, end - begin)).empty()) {
                vnsvThrowIExceptionFromDiagnostic(
                    vnsvCreateDiagnostic(Vantric::BusElPorts::InvalidElement(path), ""));
            }
            if (dot == std::u16string::npos) {
                break;
            }
            begin = dot + 1;
        }
    }
    port->setElement(path);
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
