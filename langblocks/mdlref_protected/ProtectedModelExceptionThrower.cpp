#include "langblocks/mdlref_protected/ProtectedModelExceptionThrower.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/opc/Exception.hpp"

#include <string>

namespace mdlref {

namespace {

[[noreturn]] void raise(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

} // namespace

ProtectedModelExceptionThrower::~ProtectedModelExceptionThrower() = default;

void ProtectedModelExceptionThrower::throwCorruptedFileException(const vnsvString& fileName) const
{
    raise(Vantric::protectedModel::protectedModelChangedOrCorrupted(fileName));
}

void ProtectedModelExceptionThrower::throwCorruptedFileExceptionDetailed(const vnsvString& fileName,
                                                                         const opc::Exception& exception) const
{
    raise(Vantric::protectedModel::protectedModelChangedOrCorruptedDetailed(fileName, std::string(exception.what())));
}

void ProtectedModelExceptionThrower::throwUnableToFindFile(const vnsvString& fileName) const
{
    raise(Vantric::protectedModel::unableToFindProtectedModelFile(fileName));
}

void ProtectedModelExceptionThrower::throwNoReadPermissions(const vnsvString& fileName) const
{
    raise(Vantric::protectedModel::noReadPermissions(fileName));
}

void ProtectedModelExceptionThrower::throwNoWritePermissions(const vnsvString& fileName) const
{
    raise(Vantric::protectedModel::noWritePermissions(fileName));
}

} // namespace mdlref

VN_FILE_STATICS();
