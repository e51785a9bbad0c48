/*
 * Carries the number, name and dialog behaviour that port blocks share, keeping a block and its
 * graph's interface in step. Changes are checked or tried first and passed to the interface
 * afterwards. Failures leave by two routes: the number and dialog functions throw through the
 * block, while renaming returns its diagnostic to the caller.
 */
#include "langblocks/subsys/PortBlockSharedBodies.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <string>
#include <vector>

namespace portblocks {

void applyDialogPortNumber(NumberedPortBlock* block, vnGraph* graph, int oldNumber, bool renumberInterface)
{
    int parsed = 0;
    vnsvDiagnosticImpl* parseFailure = validate_and_evaluate_portnum(block, block->getDlgPortNumber(), parsed);
    if (parseFailure != nullptr) {
        VNBlock::DiscardDiagnostic(parseFailure);
    } else if (parsed != oldNumber) {
        // With old number 2 and dialog text "3", the engine is asked about 2 to 3, and only if it
        // agrees is the interface renumbered. Text that evaluates to 2 skips both steps.
        if (vnsvDiagnosticImpl* diagnostic =
                VnGrClasses::GetVNContext().checkPortNumberChange(block, oldNumber, parsed)) {
            block->ThrowException(diagnostic);
        }
        if (renumberInterface) {
            vn::interfaceModel::PortInterfaceModifier::renumberPort(graph, block->getBlockInterfaceElementType(),
                                                                    oldNumber, parsed, true);
        }
    }
}

void refreshForEachOwner(const NumberedPortBlock* block, vnGraph* graph, int oldNumber)
{
    VNBlock* owner = graph == nullptr ? nullptr : graph->GraphGetOwner();
    // The block's number is compared with the old one, so this belongs after the change has been
    // applied; called earlier, it would find them equal and refresh nothing.
    if (VNImplicitIterSSUtil::FeatureOn() && VNImplicitIterSSUtil::IsImplicitIterSS(owner) &&
        block->getPortNumber() != oldNumber) {
        VNImplicitIterSSUtil::RefreshIteratorUIDialog(owner);
    }
}

std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> makeCompositePlacement(int side, int portKind)
{
    ConnectorPlacement::ConnectorPositionInfo info;
    info.side = side;
    info.connectorId = VNPortLocator(portKind, 1).toUString();
    info.location.setNumerator(1);
    info.location.setDenominator(2);
    return std::make_shared<const ConnectorPlacement::ConnectorPositionOnRectBoundary>(
        std::vector<ConnectorPlacement::ConnectorPositionInfo>{info}, 10, 10);
}

bool openCompositePortDialog(const NumberedPortBlock* block)
{
    if (!vn::sysarch::compositePortsFeatIsOn() || !block->getIsComposite()) {
        return false;
    }
    dxArray* handle = dxCreateDoubleScalar(block->getHandle());
    const dxArray* inputs[] = {handle};
    vnsvDiagnosticImpl* diagnostic =
        vnsvFEVAL_NoThrow(0, nullptr, 1, inputs, "Vantric.internal.CompositePorts.Dialog.getInstance");
    // The handle array is freed before the diagnostic is looked at, because throwing first would
    // leak it.
    dxDestroyArray(handle);
    if (diagnostic != nullptr) {
        block->ThrowException(diagnostic);
    }
    return true;
}

vnsvDiagnosticImpl* renamePort(NumberedPortBlock* block, const vnsvString& newName)
{
    // The old name is copied before the rename, as it is needed afterwards to tell the interface
    // what changed and to undo the rename.
    const std::u16string oldName = block->getName();
    if (newName.ustring() == oldName) {
        return nullptr;
    }
    // The qualified call goes to the base class directly. A virtual call would enter
    // OutportBlock::NameChange, which calls this function again without end.
    if (vnsvDiagnosticImpl* diagnostic = block->VNBlock::NameChange(newName)) {
        return diagnostic;
    }
    if (block->getIsComposite()) {
        return nullptr;
    }
    vnsvDiagnosticImpl* refused = VNLangBlocksUtil::propagatePortNameChange(
        block->getGraph(), block->getBlockInterfaceElementType(), oldName, newName.ustring());
    if (refused != nullptr) {
        // Undoing also uses the base rename, so the interface is not asked a second time. A
        // diagnostic from the undo is dropped, and the caller receives the interface's refusal as
        // the actual cause.
        vnsvDiagnosticImpl* restored = block->VNBlock::NameChange(vnsvString(oldName));
        VNBlock::DiscardDiagnostic(restored);
    }
    return refused;
}

} // namespace portblocks

VN_FILE_STATICS();
