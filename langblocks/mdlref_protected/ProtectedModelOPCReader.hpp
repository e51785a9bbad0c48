#pragma once
// The reader of a protected model's package: opened on the package file, it answers what the
// package says about the protected model. Opening a missing or unreadable package throws its
// diagnostic; callers treat any failure as an unreadable package.
//
// The package reading itself is not part of this library yet: opening throws
// Vantric:General:InternalError naming the reader, which callers see as an unreadable package.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

namespace mdlref {

class VN_EXPORT ProtectedModelOPCReader {
public:
    explicit ProtectedModelOPCReader(const vnsvString& modelFile);
    ~ProtectedModelOPCReader();
    ProtectedModelOPCReader(const ProtectedModelOPCReader&) = delete;
    ProtectedModelOPCReader& operator=(const ProtectedModelOPCReader&) = delete;

    // The package's "codeInterface" is "Model reference".
    bool hasModelReferenceCodeInterface() const;
    bool isCreatedInPreviousRelease() const;
    bool isCreatedIn16_2OrLater() const;
    // The logical fields "hasSILSupport" and "hasPILSupport".
    bool hasSILSupport() const;
    bool hasPILSupport() const;
    // The package's "modes" is "CodeGeneration".
    bool hasCodeGenerationSupport() const;

private:
    vnsvString mModelFile;
};

} // namespace mdlref
