#include "langblocks/config/ConfiguratorEnumMsgIdPrmDesc.hpp"

#include "langblocks/config/StateConfiguratorBlock.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/StateConfigurator.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

ConfiguratorEnumMsgIdPrmDesc::~ConfiguratorEnumMsgIdPrmDesc() = default;

VNPrmDesc* ConfiguratorEnumMsgIdPrmDesc::clone() const
{
    return new ConfiguratorEnumMsgIdPrmDesc(*this);
}

int ConfiguratorEnumMsgIdPrmDesc::getEnumValue(VNSVKRObjectBase* object, int, bool) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? 0 : block->getGrEnumPrmValue(StateConfiguratorBlockPrmDescs::stateControlPrmId());
}

vnsvDiagnosticImpl* ConfiguratorEnumMsgIdPrmDesc::setEnumValue(VNSVKRObjectBase* object, int, int value, bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return nullptr;
    }
    const int id = StateConfiguratorBlockPrmDescs::stateControlPrmId();
    try {
        // A commented block takes its manager when it is uncommented.
        if (block->getCommentedStatus() != 0) {
            block->setGrEnumPrmValue(value, id);
            return nullptr;
        }
        VnBlockContext* context = block->getBlockContext();
        vnGraph* graph = context != nullptr ? context->getGraph(block) : block->getGraph();
        // Outside a real graph (a block being made, a copy on the clipboard) nothing is checked and no
        // manager changes, but the value is kept: a synchronous block stays synchronous through copy
        // and paste, and gets its manager when it is added to a graph.
        if (graph == nullptr || graph->GraphGetType() == -1) {
            block->setGrEnumPrmValue(value, id);
            return nullptr;
        }
        if (value != 0) {
            StateConfiguratorBlockMgr::GrCheckHardwareIncompatibleBlocks(
                graph, dynamic_cast<const ConfiguratorBlock*>(block));
        } else if (graph->GraphGetType() == 1) {
            const VNBlock* owner = graph->GraphGetOwner();
            if (owner != nullptr && owner->getIsInHardwareEnvironment()) {
                return block->CreateDiagnostic(
                    Vantric::StateConfigurator::NoClassicInsideHardwareSemantics(owner->getFullPath(false)), "");
            }
        }
        if (auto* stateControl = dynamic_cast<StateConfiguratorBlock*>(block)) {
            stateControl->TraverseGraphOnParamChange(value == StateConfiguratorBlock::STATE_CONTROL_SYNCHRONOUS);
        }
        block->setGrEnumPrmValue(value, id);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

VN_FILE_STATICS();
