/*
 * Declares the cache variant of ExceptionThrower, so code that holds the base type reports
 * corrupted, missing, unreadable or unwritable files with cache messages.
 */
#pragma once
// The errors of artefact cache packages, with the messages of the "Vantric:cache" catalogue.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"

namespace mdlref {

class VN_EXPORT PackagedModelExceptionThrower : public ExceptionThrower {
public:
    ~PackagedModelExceptionThrower() override;
    // Overrides do not inherit [[noreturn]], so it is repeated on each one; callers may then end a
    // path with the call.
    [[noreturn]] void throwCorruptedFileException(const vnsvString& fileName) const override;
    [[noreturn]] void throwCorruptedFileExceptionDetailed(const vnsvString& fileName,
                                                          const opc::Exception& exception) const override;
    [[noreturn]] void throwUnableToFindFile(const vnsvString& fileName) const override;
    [[noreturn]] void throwNoReadPermissions(const vnsvString& fileName) const override;
    [[noreturn]] void throwNoWritePermissions(const vnsvString& fileName) const override;
};

} // namespace mdlref
