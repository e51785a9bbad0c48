#include "langblocks/subsys/OutportRegRunTimeParamForVarDimsEmptyIC.hpp"

#include "langblocks/subsys/OutportBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"

#include <memory>

vnsvDiagnosticImpl* OutportRegRunTimeParamForVarDimsEmptyIC(VNBlock* outport)
{
    if (outport == nullptr || outport->getBlockContext() == nullptr) {
        return nullptr;
    }
    // Reset when disabled needs an initial output the owner can reset to.
    if (IsOutportBlockResetWhenDisabled(outport) && OutportOwnerCompInitialOutputKind(outport) == 1) {
        return vnsvCreateDiagnostic(Vantric::blocks::NoInitOutForOutportReset(outport->getFullPath(false)), "");
    }
    const int dataType = outport->getGrNumInputPorts() > 0 ? outport->getCompInputPortDataType(0) : -1;
    auto attribs = std::make_unique<VnRTPrmAttribs>("InitialOutput", std::vector<int>{0, 0}, dataType);
    attribs->setValues({}, dataType, true);
    return outport->getBlockContext()->registerRunTimeParam(outport, attribs.release());
}

VN_FILE_STATICS();
