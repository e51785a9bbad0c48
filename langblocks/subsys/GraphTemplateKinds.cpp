#include "langblocks/subsys/GraphTemplateKinds.hpp"

#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"

namespace graphtemplates {

bool isAddressedNumberedPort(const VNBlock* block)
{
    const VNBlockTypeRecord* record = block->getTypeRecord();
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return record != nullptr && record->isNumberedPort && port != nullptr && !port->isInsertedForVantricFunctionIO() &&
           !port->isInsertedForCompositePortHandling();
}

bool isGenericKind(const VNBlock* block)
{
    switch (block->getBlockType()) {
    case GRAPH_SET_BLOCK:
    case EVENTDOMAINCONFIG_BLOCK:
    case FORITERATOR_BLOCK:
    case GOTOTAGVISIBILITY_BLOCK:
    case FOREACH_BLOCK:
    case WHILEITERATOR_BLOCK:
        return true;
    default:
        break;
    }
    const VNBlockTypeRecord* record = block->getTypeRecord();
    return (record != nullptr && record->isControlPort) || IsObserverPortBlock(block);
}

bool isArgumentBlock(const VNBlock* block)
{
    return block->getBlockType() == ARGIN_BLOCK || block->getBlockType() == ARGOUT_BLOCK;
}

} // namespace graphtemplates

VN_FILE_STATICS();
