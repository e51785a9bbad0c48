#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace mdlref {

namespace {

[[noreturn]] void notAvailable(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::General::InternalError(std::string("mdlref::ProtectedModelOPCReader") + operation + " is not available")));
}

} // namespace

ProtectedModelOPCReader::ProtectedModelOPCReader(const vnsvString& modelFile) : mModelFile(modelFile)
{
    notAvailable("");
}

ProtectedModelOPCReader::~ProtectedModelOPCReader() = default;

bool ProtectedModelOPCReader::hasModelReferenceCodeInterface() const
{
    notAvailable("::hasModelReferenceCodeInterface");
}

bool ProtectedModelOPCReader::isCreatedInPreviousRelease() const
{
    notAvailable("::isCreatedInPreviousRelease");
}

bool ProtectedModelOPCReader::isCreatedIn16_2OrLater() const
{
    notAvailable("::isCreatedIn16_2OrLater");
}

bool ProtectedModelOPCReader::hasSILSupport() const
{
    notAvailable("::hasSILSupport");
}

bool ProtectedModelOPCReader::hasPILSupport() const
{
    notAvailable("::hasPILSupport");
}

bool ProtectedModelOPCReader::hasCodeGenerationSupport() const
{
    notAvailable("::hasCodeGenerationSupport");
}

} // namespace mdlref

VN_FILE_STATICS();
