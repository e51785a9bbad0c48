#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"

#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <memory>

namespace mdlref {

std::pair<vnsvDiagnosticImpl*, bool> protectedModelConsistencyChecks(const vnsvString& fileName,
                                                                     const vnsvString& modelName,
                                                                     const VNBlock* block, bool skipPlatformCheck)
{
    if (vnsFileNameUtils::HasExtension(fileName.ustring(), vnsFileNameUtils::FileExt::getMDLP())) {
        return {createDiagnostic(
                    Vantric::protectedModel::protectedModelVantricVersionMismatchForMDLP(modelName, modelName), block),
                false};
    }
    std::unique_ptr<ProtectedModelOPCReader> reader;
    try {
        reader = std::make_unique<ProtectedModelOPCReader>(fileName);
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
        if (block != nullptr) {
            const double handle = block->getHandle();
            vnsvSetHandlesInErrorQueueLastDiagnostic(diagnostic, &handle, 1);
        }
        return {diagnostic, true};
    }
    try {
        if (skipPlatformCheck) {
            reader->performConsistencyChecksNoPlatform(modelName, block);
        } else {
            reader->performConsistencyChecks(modelName, block);
        }
    } catch (const fl::except::IException& e) {
        return {vnsvCreateDiagnosticFromIException(e, true), false};
    }
    return {nullptr, false};
}

} // namespace mdlref

VN_FILE_STATICS();
