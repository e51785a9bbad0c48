#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <boost/any.hpp>

bool RegMdlInfoForSubModelsUsingBinfo(const VNRootBD* root)
{
    if (root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("RegMdlInfoForSubModelsUsingBinfo without a root diagram")));
    }
    const VNCompBD* compiled = root->getCompBD();
    if (compiled == nullptr || compiled->getBuildMode() != 1 || root->getModelRefTargetKind() == 1) {
        return false;
    }
    const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
        vnBlockDiagramSimParams::of(*root).get("RapidAcceleratorSimStatus"));
    return status.status == 0;
}
