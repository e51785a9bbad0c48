#include "langblocks/interface/PortInterfaceModifier.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vn::interfaceModel {

void PortInterfaceModifier::addPart(vnGraph* graph, VNBlock* block, bool)
{
    auto* port = dynamic_cast<NumberedPortBlock*>(block);
    if (port != nullptr && isInterfaceBlock(port)) {
        placeInPortMap(graph, *port);
    }
}

void PortInterfaceModifier::addPart(vnGraph* graph, const SavedInterfaceData& saved)
{
    NumberedPortBlock* port = saved.getBlock();
    if (port == nullptr) {
        return;
    }
    port->setPortNumber(saved.getPortNumber());
    port->setPortName(saved.getPortName());
    port->setElement(saved.getElement());
    port->setIsComposite(saved.getIsComposite());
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

} // namespace vn::interfaceModel

VN_FILE_STATICS();
