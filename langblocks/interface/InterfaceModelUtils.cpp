#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vn::interfaceModel::utils {

bool hasCompositePortWithName(const vnGraph*, const std::u16string&, bool)
{
    return false;
}

namespace {

bool isComposite(const VNBlock* block)
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return port != nullptr && port->getIsComposite();
}

} // namespace

bool isCompositeInport(const vnGraph* graph, int index)
{
    return graph != nullptr && isComposite(graph->getPortMap().inport(index));
}

bool isCompositeOutport(const vnGraph* graph, int index)
{
    return graph != nullptr && isComposite(graph->getPortMap().outport(index));
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
