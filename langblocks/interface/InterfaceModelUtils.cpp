#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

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

bool isCompositePortBlock(const VNBlock* block)
{
    return block != nullptr && (block->getBlockTypeFlags() & NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT) != 0 &&
           isComposite(block);
}

std::u16string getOldSigNameForPropAfterElementChange(const VNBlock* block)
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    if (port == nullptr) {
        return {};
    }
    const std::u16string& element = port->getElement();
    if (block->getBlockType() != INPORT_BLOCK) {
        return element;
    }
    if (element.empty()) {
        const vnPort* output = block->getGrOutputPort(0);
        return output == nullptr ? std::u16string() : output->getSignalName();
    }
    const std::size_t dot = element.rfind(u'.');
    return dot == std::u16string::npos ? element : element.substr(dot + 1);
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
