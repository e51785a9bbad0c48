#pragma once
// Raises the errors of a protected model's package with the protected-model messages.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"

namespace mdlref {

class VN_EXPORT ProtectedModelExceptionThrower : public ExceptionThrower {
public:
    ~ProtectedModelExceptionThrower() override;
    [[noreturn]] void throwCorruptedFileException(const vnsvString& fileName) const override;
    [[noreturn]] void throwCorruptedFileExceptionDetailed(const vnsvString& fileName,
                                                          const opc::Exception& exception) const override;
    [[noreturn]] void throwUnableToFindFile(const vnsvString& fileName) const override;
    [[noreturn]] void throwNoReadPermissions(const vnsvString& fileName) const override;
    [[noreturn]] void throwNoWritePermissions(const vnsvString& fileName) const override;
};

} // namespace mdlref
