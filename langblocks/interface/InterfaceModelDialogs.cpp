// The composite-port dialogs, driven through the interpreter, and the highlight trace through
// composite outports.

#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnHighlightData.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvWrapArguments.hpp"

#include <boost/uuid/uuid_io.hpp>

namespace vn::interfaceModel::utils {

namespace {

// The dialogs are the user interface's: a failure to reach them is nothing to report.
template <class Argument>
void callDialogFunction(const char* name, const Argument& argument)
{
    // The call is the variant that does not throw; its diagnostic is discarded on the spot, so the
    // caller goes on in the same way whether or not the dialog function could run.
    const vnsv::WrapArguments none;
    vnsvDiscardDiagnostic(vnsvFEVAL_NoThrow(none, vnsv::WrapArguments(argument), name));
}

} // namespace

void updateCompositePortDialog(const boost::uuids::uuid& port)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        // The uuid goes to the interpreter as text. The string overload tests the feature again
        // because it can also be called directly.
        updateCompositePortDialog(boost::uuids::to_string(port));
    }
}

void updateCompositePortDialog(const std::string& port)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        callDialogFunction("Vantric.internal.CompositePorts.Dialog.updateDialogOfPort", port);
    }
}

void closeCompositePortDialog(const boost::uuids::uuid& port)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        closeCompositePortDialog(boost::uuids::to_string(port));
    }
}

void closeCompositePortDialog(const std::string& port)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        callDialogFunction("Vantric.internal.CompositePorts.Dialog.closeDialogOfPort", port);
    }
}

void closeCompositePortDialogsOfGraph(double handle)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        // The argument here is the graph's numeric handle, where the calls for a single port pass
        // the uuid text.
        callDialogFunction("Vantric.internal.CompositePorts.Dialog.closeDialogsOfGraph", handle);
    }
}

// Follows the highlight trace in steps: the block's first input port leads to a traced port, that
// to a record with an owner and an index, these to an Inport block inside the owning subsystem,
// and its output to a connection. The answer is the block and port index at the far end of that
// connection. A step that fails answers the block itself with index 0, while a null block gives
// null and 0.
std::pair<VNBlock*, int> getSyntBusCreatorFromGrCompositeOutportDuringHighlight(NumberedPortBlock* block)
{
    if (block == nullptr) {
        return {nullptr, 0};
    }
    const std::pair<VNBlock*, int> itself{block, 0};
    VnBlockContext* context = block->getBlockContext();
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VnHighlightData* data = diagram == nullptr ? nullptr : diagram->getHighlightData();
    // An empty element selects the whole port, so there is no single element to trace. The context
    // is tested for null first because the highlight question is asked of it.
    if (context == nullptr || !context->isHighlightActive(block) || data == nullptr || block->getElement().empty()) {
        return itself;
    }
    const auto traced = data->tracedPorts.find(block->getGrInputPort(0));
    if (traced == data->tracedPorts.end()) {
        return itself;
    }
    // The value found in the first table is the key of the second, so both must know the port.
    const auto record = data->portRecords.find(traced->second);
    if (record == data->portRecords.end()) {
        return itself;
    }
    // The trace reached an input of the subsystem the element comes from; what is missing on the
    // way (no subsystem, no Inport block, no line from it) answers the block itself as any miss.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(record->second.owner);
    const VNBlock* inport = subsystem == nullptr ? nullptr : subsystem->getInportBlock(record->second.index);
    const vnPort* source = inport == nullptr ? nullptr : inport->getGrOutputPort(0);
    if (source == nullptr || data->topology == nullptr) {
        return itself;
    }
    // The first connection from this output that has a destination decides; when the Inport feeds
    // several blocks, the later ones are not looked at.
    for (const vntopo::VNTopo::Connection& connection : data->topology->getConnectivity()) {
        if (connection.source == source && connection.destination != nullptr) {
            return {connection.destination->getOwner(), connection.destination->getIndex()};
        }
    }
    return itself;
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
