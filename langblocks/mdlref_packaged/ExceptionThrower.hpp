#pragma once
// Raises the errors of a model-artefact package. Each concrete thrower builds a diagnostic from its
// own family of messages and throws it, so none of these operations returns.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

namespace opc {
class Exception;
}

namespace mdlref {

class VN_EXPORT ExceptionThrower {
public:
    virtual ~ExceptionThrower();
    [[noreturn]] virtual void throwCorruptedFileException(const vnsvString& fileName) const = 0;
    [[noreturn]] virtual void throwCorruptedFileExceptionDetailed(const vnsvString& fileName,
                                                                  const opc::Exception& exception) const = 0;
    [[noreturn]] virtual void throwUnableToFindFile(const vnsvString& fileName) const = 0;
    [[noreturn]] virtual void throwNoReadPermissions(const vnsvString& fileName) const = 0;
    [[noreturn]] virtual void throwNoWritePermissions(const vnsvString& fileName) const = 0;
};

} // namespace mdlref
