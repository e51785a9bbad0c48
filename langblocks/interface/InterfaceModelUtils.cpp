#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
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

std::pair<VNBlock*, int> getSyntBusCreatorFromGrCompositeOutportDuringHighlight(VNBlock* outport)
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(outport);
    VnBlockContext* context = outport == nullptr ? nullptr : outport->getBlockContext();
    if (port == nullptr || context == nullptr || port->getElement().empty() || !context->isHighlightActive(outport)) {
        return {outport, 0};
    }
    const VneCompilerData* data = VNCompBlockPlatformInfo::getCompCompilerData(outport);
    const VneBlockPort source = data == nullptr ? VneBlockPort{} : data->getSrc(0);
    if (source.block == nullptr) {
        return {outport, 0};
    }
    return {source.block, source.port};
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
