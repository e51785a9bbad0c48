#include "langblocks/bus/BusSourceHelpers.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

namespace vnlb {

vnsvDiagnosticImpl* BlockSetBusObjectName(VNBlock* block, int index, const std::string& busObjectName)
{
    const auto* desc = block == nullptr ? nullptr : dynamic_cast<const VNStringPrmDesc*>(block->getGrPrmDesc(index));
    if (desc == nullptr) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("BlockSetBusObjectName: the parameter has no text descriptor"));
    }
    vnsvDiagnosticImpl* diagnostic =
        desc->setUStringValue(block, index, ConvertStdStringToUString("Bus: " + busObjectName, false), false);
    if (diagnostic != nullptr && vnsvGetNumItemsInDiagnostic(diagnostic) == 0) {
        vnsvDiscardDiagnostic(diagnostic);
        return nullptr;
    }
    return diagnostic;
}

} // namespace vnlb

VN_FILE_STATICS();
