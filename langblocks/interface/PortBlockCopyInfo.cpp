#include "langblocks/interface/PortBlockCopyInfo.hpp"

#include "langblocks/interface/CopyHandler.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"

namespace vn::interfaceModel {

PortBlockCopyInfo::PortBlockCopyInfo(const NumberedPortBlock& block)
    : mPortNumber(block.getPortNumber()),
      mPortName(block.getPortName()),
      mElement(block.getElement()),
      mPortBlockIndex(0),
      mIsComposite(block.getIsComposite())
{
    if (const mdfcore::interfaceModel::PortBlock modeled = block.getModeledBlock(); modeled.isValid()) {
        mPortBlockIndex = modeled->getIndex();
    }
    if (const PortInterface::CopyHandler::Entry* entry = PortInterface::CopyHandler::currentEntry()) {
        mSourceGraphHandle = entry->graphHandle;
        mUniquifyOption = entry->option;
    }
}

PortBlockCopyInfo::~PortBlockCopyInfo() = default;

void PortBlockCopyInfo::addToGraph(vnGraph* graph, VNBlock* block) const
{
    auto* port = dynamic_cast<NumberedPortBlock*>(block);
    if (port == nullptr) {
        return;
    }
    port->setPortNumber(mPortNumber);
    port->setPortName(mPortName);
    port->setElement(mElement);
    port->setIsComposite(mIsComposite);
    PortInterfaceModifier::placeInPortMap(graph, *port);
}

} // namespace vn::interfaceModel

VN_FILE_STATICS();
