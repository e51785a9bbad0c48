/*
 * Maps each kind of file failure to one message of the cache catalogue. The methods build the
 * message from the file name, and the shared helper wraps it in a diagnostic and throws, so
 * control does not come back to the caller.
 */
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/cache.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/opc/Exception.hpp"

#include <string>

namespace mdlref {

namespace {

// The promise not to return rests on vnsvThrowIExceptionFromDiagnostic throwing; falling off the
// end here would be undefined behaviour.
[[noreturn]] void raise(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

} // namespace

PackagedModelExceptionThrower::~PackagedModelExceptionThrower() = default;

void PackagedModelExceptionThrower::throwCorruptedFileException(const vnsvString& fileName) const
{
    raise(Vantric::cache::vantricCacheChangedOrCorrupted(fileName));
}

void PackagedModelExceptionThrower::throwCorruptedFileExceptionDetailed(const vnsvString& fileName,
                                                                        const opc::Exception& exception) const
{
    // The text is copied into a std::string, so the message argument does not point into the
    // exception object.
    raise(Vantric::cache::vantricCacheChangedOrCorruptedDetailed(fileName, std::string(exception.what())));
}

void PackagedModelExceptionThrower::throwUnableToFindFile(const vnsvString& fileName) const
{
    raise(Vantric::cache::unableToFindVantricCacheFile(fileName));
}

void PackagedModelExceptionThrower::throwNoReadPermissions(const vnsvString& fileName) const
{
    raise(Vantric::cache::noReadPermissions(fileName));
}

void PackagedModelExceptionThrower::throwNoWritePermissions(const vnsvString& fileName) const
{
    raise(Vantric::cache::noWritePermissions(fileName));
}

} // namespace mdlref

VN_FILE_STATICS();
