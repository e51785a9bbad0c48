#include "langblocks/interface/PortInterfaceModifier.hpp"

#include "langblocks/interface/GraphInterfaceModel.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifierFactory.hpp"
#include "langblocks/interface/PortInterfaceOpValidator.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include <algorithm>

namespace vn::interfaceModel {

namespace {

[[noreturn]] void refuseNumber(const vnGraph* graph, int count)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::blocks::InvPortNumber(graph == nullptr ? std::u16string() : graph->getFullPath(false), count), ""));
}

[[noreturn]] void refuseInternal(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(what), ""));
}

// The graph that holds the block (as its context knows it, else as the block does).
vnGraph* parentGraphOf(const VNBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    VnBlockContext* context = block->getBlockContext();
    vnGraph* graph = context != nullptr ? context->getGraph(block) : nullptr;
    return graph != nullptr ? graph : block->getGraph();
}

BlockInterfaceElementType kindOf(const VNBlock* block)
{
    return static_cast<BlockInterfaceElementType>(block->getBlockInterfaceElementType());
}

// ---- the graph's own port lists ------------------------------------------------------------------
// While the data-model switch is off the interface is the graph's port map and the numbers its
// Inport and Outport blocks carry. This form keeps what the port blocks rely on until the full form
// of those lists replaces it; the edits that have no meaning there do nothing.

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

std::vector<NumberedPortBlock*> listBlocks(const vnGraph* graph, int family)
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

void renumberListBlocks(vnGraph* graph, int family, int from, int to)
{
    const std::vector<NumberedPortBlock*> blocks = listBlocks(graph, family);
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

class ListModifier final : public PortInterfaceModifierImplBase {
public:
    ListModifier(vnGraph* graph, BlockInterfaceElementType kind) : mGraph(graph), mKind(kind) {}

    void addPart(VNBlock* block, bool) override
    {
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (port == nullptr) {
            return;
        }
        if (block->getBlockType() == INPORTSHADOW_BLOCK) {
            // A shadow is no port of its own: it joins its master's.
            port->handleShadow_AddBlock(mGraph);
            return;
        }
        PortInterfaceModifier::placeInPortMap(mGraph, *port);
    }
    void addPart(VNBlock*, const std::u16string&, const std::u16string&) override {}
    void addPart(const SavedInterfaceData& saved) override
    {
        NumberedPortBlock* port = saved.getBlock();
        port->setPortNumber(saved.getPortNumber());
        port->setPortName(saved.getPortName());
        port->setElement(saved.getElement());
        PortInterfaceModifier::placeInPortMap(mGraph, *port);
    }
    RemoveResult removePart(VNBlock*, bool) override { return {-1, 0}; }
    void renumberPort(int from, int to, bool) override
    {
        renumberListBlocks(mGraph, GraphInterfaceModel::familyOf(mKind), from, to);
    }
    void renumberPortDuringLoad(int from, int to) override
    {
        if (from != to) {
            renumberListBlocks(mGraph, GraphInterfaceModel::familyOf(mKind), from, to);
        }
    }
    void renamePort(int number, const std::u16string& name) override
    {
        VNBlock* block = nullptr;
        if (mKind == INTERFACE_ELEMENT_INPORT) {
            block = mGraph->getPortMap().inport(number - 1);
        } else if (mKind == INTERFACE_ELEMENT_OUTPORT) {
            block = mGraph->getPortMap().outport(number - 1);
        }
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (port == nullptr) {
            refuseInternal("the interface has no port " + std::to_string(number) + " to rename");
        }
        port->setPortName(name);
    }
    void changeElementTo(VNBlock* block, const std::u16string& path) override
    {
        auto* port = dynamic_cast<NumberedPortBlock*>(block);
        if (port == nullptr) {
            return;
        }
        if (!path.empty()) {
            for (const std::u16string& part : utils::splitDotStr(path)) {
                if (part.empty()) {
                    vnsvThrowIExceptionFromDiagnostic(
                        vnsvCreateDiagnostic(Vantric::BusElPorts::InvalidElement(path), ""));
                }
            }
        }
        port->setElement(path);
    }
    void transferMastershipTo(VNBlock*, VNBlock*) override
    {
        // Needs the list helpers of the full form of the graph's port lists.
        refuseInternal("LegacyPortInterfaceModifierImpl::transferMastershipTo");
    }
    void insertRawSynthesizedBlockAt(VNBlock*, int) override {}
    void removeRawSynthesizedBlock(VNBlock*) override {}
    void setPortBlockOrder(int, const std::vector<std::u16string>&) override {}

private:
    vnGraph* mGraph;
    BlockInterfaceElementType mKind;
};

} // namespace

namespace detail {
PortInterfaceModifierImplBase* createListModifier(vnGraph* graph, BlockInterfaceElementType kind)
{
    return new ListModifier(graph, kind);
}
} // namespace detail

// ---- the front end ------------------------------------------------------------------------------------

void PortInterfaceModifier::addPart(vnGraph* graph, VNBlock* block, bool flag)
{
    if (graph == nullptr || block == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, kindOf(block))->addPart(block, flag);
}

void PortInterfaceModifier::addPart(vnGraph* graph, VNBlock* block, const std::u16string& name,
                                    const std::u16string& element)
{
    if (graph == nullptr || block == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, kindOf(block))->addPart(block, name, element);
}

void PortInterfaceModifier::addPart(vnGraph* graph, const SavedInterfaceData& saved)
{
    NumberedPortBlock* block = saved.getBlock();
    if (graph == nullptr || block == nullptr) {
        return;
    }
    // The composite mark decides whether an Inport or Outport block is of a composite kind.
    block->setIsComposite(saved.getIsComposite());
    const BlockInterfaceElementType kind = kindOf(block);
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind)->validateAddPart(graph, saved);
    PortInterfaceModifierFactory::createModifier(graph, kind)->addPart(saved);
}

PortInterfaceModifier::RemoveResult PortInterfaceModifier::removePart(VNBlock* block, bool flag)
{
    vnGraph* graph = parentGraphOf(block);
    if (graph == nullptr) {
        return {-1, 0};
    }
    return PortInterfaceModifierFactory::createModifier(graph, kindOf(block))->removePart(block, flag);
}

void PortInterfaceModifier::renumberPort(vnGraph* graph, int elementType, int oldNumber, int newNumber, bool flag)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, static_cast<BlockInterfaceElementType>(elementType))
        ->renumberPort(oldNumber, newNumber, flag);
}

void PortInterfaceModifier::renumberPortDuringLoad(vnGraph* graph, int elementType, int cachedNumber, int loadedNumber)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, static_cast<BlockInterfaceElementType>(elementType))
        ->renumberPortDuringLoad(cachedNumber, loadedNumber);
}

void PortInterfaceModifier::renamePort(vnGraph* graph, BlockInterfaceElementType type, int portNumber,
                                       const std::u16string& name)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(type)->validateRenamePort(graph, portNumber, name);
    PortInterfaceModifierFactory::createModifier(graph, type)->renamePort(portNumber, name);
}

void PortInterfaceModifier::changeElementTo(VNBlock* block, const std::u16string& element)
{
    vnGraph* graph = parentGraphOf(block);
    if (graph == nullptr) {
        return;
    }
    const std::u16string trimmed = utils::trimDotStr(element);
    const BlockInterfaceElementType kind = kindOf(block);
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind)->validateChangeElementTo(block, trimmed);
    PortInterfaceModifierFactory::createModifier(graph, kind)->changeElementTo(block, trimmed);
}

void PortInterfaceModifier::transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock)
{
    vnGraph* graph = parentGraphOf(oldBlock);
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, kindOf(oldBlock))->transferMastershipTo(oldBlock, newBlock);
}

namespace {
BlockInterfaceElementType rawKindOf(const VNBlock* block)
{
    if (block == nullptr) {
        return INTERFACE_ELEMENT_NONE;
    }
    if (block->getBlockType() == INPORT_BLOCK) {
        return INTERFACE_ELEMENT_COMPOSITE_INPORT;
    }
    return block->getBlockType() == OUTPORT_BLOCK ? INTERFACE_ELEMENT_COMPOSITE_OUTPORT : INTERFACE_ELEMENT_NONE;
}
} // namespace

void PortInterfaceModifier::insertRawSynthesizedBlockAt(vnGraph* graph, VNBlock* block, int number)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, rawKindOf(block))->insertRawSynthesizedBlockAt(block, number);
}

void PortInterfaceModifier::removeRawSynthesizedBlock(vnGraph* graph, VNBlock* block)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, rawKindOf(block))->removeRawSynthesizedBlock(block);
}

void PortInterfaceModifier::setPortBlockOrder(vnGraph* graph, BlockInterfaceElementType type, int number,
                                              const std::vector<std::u16string>& elements)
{
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, type)->setPortBlockOrder(number, elements);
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

} // namespace vn::interfaceModel

VN_FILE_STATICS();
