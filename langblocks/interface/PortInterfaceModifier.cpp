/*
 * Routes each port edit of a graph to a modifier made for that graph and element kind. Calls that
 * start from a block find its graph and kind first; calls that start from a graph take the kind as
 * an argument or read it from the block. Adding from saved data, renaming and changing an element
 * also pass a validator, which runs before the modifier is made. No modifier is kept between
 * calls, so lasting state is in the graph and its blocks. Placing a block in the port map goes to
 * the graph directly, without a modifier.
 */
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

// The graph that holds the block (as its context knows it, else as the block does).
vnGraph* parentGraphOf(const VNBlock* block)
{
    // A null block gives a null graph, which the callers treat as nothing to do. Past that test
    // they may therefore use the block without checking it again.
    if (block == nullptr) {
        return nullptr;
    }
    VnBlockContext* context = block->getBlockContext();
    // The context's answer goes first; the block's own graph is used when there is no context or
    // the context knows no graph for the block.
    vnGraph* graph = context != nullptr ? context->getGraph(block) : nullptr;
    return graph != nullptr ? graph : block->getGraph();
}

// Reads the kind from the block, which must not be null: callers test the block or its graph
// beforehand.
BlockInterfaceElementType kindOf(const VNBlock* block)
{
    return static_cast<BlockInterfaceElementType>(block->getBlockInterfaceElementType());
}

} // namespace

// ---- the front end ------------------------------------------------------------------------------------

void PortInterfaceModifier::addPart(vnGraph* graph, VNBlock* block, bool flag)
{
    if (graph == nullptr || block == nullptr) {
        return;
    }
    // No validator is called here for this form, nor for the one with name and element; of the
    // three ways to add a block, only the one from saved data is validated at this level.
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
    // Read only after the composite mark is set. Read earlier, it could still be the kind from
    // before the mark, and both the validator and the modifier would be made for the wrong one.
    const BlockInterfaceElementType kind = kindOf(block);
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind)->validateAddPart(graph, saved);
    PortInterfaceModifierFactory::createModifier(graph, kind)->addPart(saved);
}

PortInterfaceModifier::RemoveResult PortInterfaceModifier::removePart(VNBlock* block, bool flag)
{
    vnGraph* graph = parentGraphOf(block);
    if (graph == nullptr) {
        // A block outside any graph answers first -1 and count 0.
        return {-1, 0};
    }
    return PortInterfaceModifierFactory::createModifier(graph, kindOf(block))->removePart(block, flag);
}

void PortInterfaceModifier::renumberPort(vnGraph* graph, int elementType, int oldNumber, int newNumber, bool flag)
{
    if (graph == nullptr) {
        return;
    }
    // The kind arrives as a plain integer and is cast without a range check, so the caller must
    // pass a value of BlockInterfaceElementType. The same holds for renumberPortDuringLoad.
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
    // The validator's result is not looked at, so it can stop the rename only by throwing. As it
    // stands before the modifier is made, a refused name leaves the port as it was.
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(type)->validateRenamePort(graph, portNumber, name);
    PortInterfaceModifierFactory::createModifier(graph, type)->renamePort(portNumber, name);
}

void PortInterfaceModifier::changeElementTo(VNBlock* block, const std::u16string& element)
{
    vnGraph* graph = parentGraphOf(block);
    if (graph == nullptr) {
        return;
    }
    // Trimmed once, and the same text goes to the validator and the modifier, so what was checked
    // is exactly what is set.
    const std::u16string trimmed = utils::trimDotStr(element);
    const BlockInterfaceElementType kind = kindOf(block);
    PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind)->validateChangeElementTo(block, trimmed);
    PortInterfaceModifierFactory::createModifier(graph, kind)->changeElementTo(block, trimmed);
}

// Graph and kind both come from the old block; the new block is handed to the modifier as it is,
// without a check here.
void PortInterfaceModifier::transferMastershipTo(VNBlock* oldBlock, VNBlock* newBlock)
{
    vnGraph* graph = parentGraphOf(oldBlock);
    if (graph == nullptr) {
        return;
    }
    PortInterfaceModifierFactory::createModifier(graph, kindOf(oldBlock))->transferMastershipTo(oldBlock, newBlock);
}

namespace {
// Goes by block type and not by the block's own interface element type as kindOf does. An Inport
// or Outport block therefore gets the composite kind here even when it is not marked composite.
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
    // Only the graph is tested. A null block is not passed over as in addPart: it yields kind 0
    // and still goes to the factory.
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
    // The number picks the port and the elements are passed on in the order given; neither is
    // checked here.
    PortInterfaceModifierFactory::createModifier(graph, type)->setPortBlockOrder(number, elements);
}

bool PortInterfaceModifier::isInterfaceBlock(const VNBlock* block)
{
    // A null block answers false, so the question can be put before removePart without testing the
    // pointer.
    return block != nullptr && block->getBlockInterfaceElementType() != INTERFACE_ELEMENT_NONE;
}

void PortInterfaceModifier::placeInPortMap(vnGraph* graph, NumberedPortBlock& block)
{
    // Port numbers start at 1 and map places at 0, so port 3 goes to place 2. A block whose number
    // is 0 or less gives a negative index and is left out of the map.
    const int index = block.getPortNumber() - 1;
    if (graph == nullptr || index < 0) {
        return;
    }
    GraphPortMap& map = graph->getPortMap();
    const int type = block.getBlockInterfaceElementType();
    // Plain and composite kinds share one side of the map, since they draw on the same numbers.
    // Blocks of other kinds, such as arguments, match neither branch and are not placed.
    if (type == INTERFACE_ELEMENT_INPORT || type == INTERFACE_ELEMENT_COMPOSITE_INPORT) {
        // A place that is taken keeps its block: the first one placed stays, and the caller is not
        // told that nothing was stored. The outport side follows the same rule.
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
