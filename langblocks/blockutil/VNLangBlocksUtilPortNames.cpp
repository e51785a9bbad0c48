// Carrying a port block's new name over to the related variant subsystems.

#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <string>
#include <vector>

namespace {

// The subsystems whose same-named ports follow: the choices of a variant owner (unless the engine
// leaves a choice's graph out), then a variant parent of the owner. The owner itself is none.
std::vector<SubsystemBlock*> renameTargets(const vnGraph& graph, VNBlock* owner)
{
    std::vector<SubsystemBlock*> targets;
    const auto* variantOwner = dynamic_cast<const SubsystemBlock*>(owner);
    if (variantOwner != nullptr && variantOwner->IsVariantSubsystem()) {
        for (VNBlock* block : graph.getBlocks()) {
            auto* choice = dynamic_cast<SubsystemBlock*>(block);
            if (choice != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK &&
                !VnGrClasses::GetVNContext().isGraphExcludedFromPortNamePropagation(choice->get_subsystem_graph())) {
                targets.push_back(choice);
            }
        }
    }
    auto* parent = dynamic_cast<SubsystemBlock*>(SubsystemBlock::getParentSS(owner));
    if (parent != nullptr && parent->IsVariantSubsystem()) {
        targets.push_back(parent);
    }
    return targets;
}

struct RenamedInterfacePort {
    vnGraph* graph;
    BlockInterfaceElementType type;
    int portNumber;
};

} // namespace

vnsvDiagnosticImpl* VNLangBlocksUtil::propagatePortNameChange(vnGraph* graph, int elementType,
                                                              const std::u16string& oldName,
                                                              const std::u16string& newName)
{
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    if (owner == nullptr) {
        return nullptr;
    }
    blk_Invalidate(owner);
    if (VNImplicitIterSSUtil::FeatureOn() && VNImplicitIterSSUtil::IsImplicitIterSS(owner)) {
        VNImplicitIterSSUtil::UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(owner);
    }

    const bool inports = elementType == INTERFACE_ELEMENT_INPORT || elementType == INTERFACE_ELEMENT_COMPOSITE_INPORT;
    const bool outports =
        elementType == INTERFACE_ELEMENT_OUTPORT || elementType == INTERFACE_ELEMENT_COMPOSITE_OUTPORT;
    // What was renamed, in order, so that a failure can put the old names back.
    std::vector<VNBlock*> renamedBlocks;
    std::vector<RenamedInterfacePort> renamedPorts;
    try {
        const std::vector<SubsystemBlock*> targets = renameTargets(*graph, owner);
        if (!inports && !outports) {
            return nullptr;
        }
        for (SubsystemBlock* target : targets) {
            VNBlock* withOld = (inports ? target->getDataInportBlock(oldName, false) : target->getDataOutportBlock(oldName, false));
            if (withOld == nullptr || (inports ? target->getDataInportBlock(newName, false) : target->getDataOutportBlock(newName, false)) != nullptr) {
                continue; // nothing to rename, or renamed there already
            }
            vnGraph* targetGraph = target->get_subsystem_graph();
            const auto* numbered = dynamic_cast<const NumberedPortBlock*>(withOld);
            const int portNumber = numbered == nullptr ? 0 : numbered->getPortNumber();
            const bool composite = vn::sysarch::compositePortsFeatIsOn() &&
                                   (inports ? vn::interfaceModel::utils::isCompositeInport(targetGraph, portNumber - 1)
                                            : vn::interfaceModel::utils::isCompositeOutport(targetGraph, portNumber - 1));
            if (composite) {
                const auto type = static_cast<BlockInterfaceElementType>(withOld->getBlockInterfaceElementType());
                vn::interfaceModel::PortInterfaceModifier::renamePort(targetGraph, type, portNumber, newName);
                renamedPorts.push_back({targetGraph, type, portNumber});
            } else {
                vnsvDiagnosticImpl* failure = VnGrClasses::GetVNContext().renameBlock(withOld, newName);
                if (failure != nullptr) {
                    vnsvThrowIExceptionFromDiagnostic(failure);
                }
                renamedBlocks.push_back(withOld);
            }
        }
    } catch (const fl::except::IException& e) {
        // Undo in recording order: the blocks first, then the interface ports. A step that fails
        // again is passed over so that the others still get their old names back.
        for (VNBlock* block : renamedBlocks) {
            try {
                vnsvDiscardDiagnostic(VnGrClasses::GetVNContext().renameBlock(block, oldName));
            } catch (const fl::except::IException&) {
            }
        }
        for (const RenamedInterfacePort& port : renamedPorts) {
            try {
                vn::interfaceModel::PortInterfaceModifier::renamePort(port.graph, port.type, port.portNumber, oldName);
            } catch (const fl::except::IException&) {
            }
        }
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

VN_FILE_STATICS();
