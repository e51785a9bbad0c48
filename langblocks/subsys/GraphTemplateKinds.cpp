/*
 * Sorts blocks into the kinds by which the graph-template factories choose, using the block's type
 * number, its type record and its class. The block is read unchecked, so callers must rule out
 * null first.
 */
#include "langblocks/subsys/GraphTemplateKinds.hpp"

#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"

namespace graphtemplates {

bool isAddressedNumberedPort(const VNBlock* block)
{
    const VNBlockTypeRecord* record = block->getTypeRecord();
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    // The record and the class must both agree, and either may be absent: a failed cast or a
    // missing record gives false.
    return record != nullptr && record->isNumberedPort && port != nullptr && !port->isInsertedForVantricFunctionIO() &&
           !port->isInsertedForCompositePortHandling();
}

bool isGenericBlockType(int type)
{
    switch (type) {
    case GRAPH_SET_BLOCK:
    case EVENTDOMAINCONFIG_BLOCK:
    case FORITERATOR_BLOCK:
    case GOTOTAGVISIBILITY_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        return true;
    default:
        return false;
    }
}

bool isGenericKind(const VNBlock* block)
{
    if (isGenericBlockType(block->getBlockType())) {
        return true;
    }
    const VNBlockTypeRecord* record = block->getTypeRecord();
    // Without a type record the observer-port test still decides.
    return (record != nullptr && record->isControlPort) || IsObserverPortBlock(block);
}

bool isArgumentBlock(const VNBlock* block)
{
    return block->getBlockType() == ARGIN_BLOCK || block->getBlockType() == ARGOUT_BLOCK;
}

} // namespace graphtemplates

VN_FILE_STATICS();
