#pragma once
// For one reference from a model block (or from no block) to a model: the name the referenced
// model is known by, its block diagram when it is loaded, and the package reader that gives access
// to its file. Made around one interface request and complete after construction.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <memory>

class VNBlock;
class VNRootBD;
class vnsPackageReader;

namespace mdlref {

class VN_EXPORT ModelBlockReferencedPackageManager {
public:
    // Keeps the name trimmed and without its model-file extension (an empty name and the placeholder
    // stay as they are and find nothing). A reference that is not protected takes a loaded diagram
    // of the name and that diagram's package reader, unless the diagram withholds it. Otherwise,
    // with a block, the name is resolved to a file (the protected model for a protected reference)
    // and a reader of it opened; a reader that cannot be made or opened leaves no reader, without an
    // error. Errors of the name look-ups pass to the caller.
    ModelBlockReferencedPackageManager(const VNBlock* modelBlock, const vnsvString& modelName, bool protectedModel);
    ~ModelBlockReferencedPackageManager();
    ModelBlockReferencedPackageManager(const ModelBlockReferencedPackageManager&) = delete;
    ModelBlockReferencedPackageManager& operator=(const ModelBlockReferencedPackageManager&) = delete;

    const VNBlock* getModelBlock() const noexcept { return modelBlock; }
    const vnsvString& getReferencedModelName() const noexcept { return referencedModelName; }
    bool isProtectedModel() const noexcept { return protectedModel; }
    // The loaded diagram (null: the model is not loaded, or the reference is protected).
    VNRootBD* getReferencedBD() const noexcept { return referencedBD; }
    // The loaded diagram's reader or the one opened here (null: none); it lives as long as that
    // diagram or this manager, whichever holds it.
    vnsPackageReader* getPackageReader() const noexcept { return packageReader; }

    // The name with white space trimmed at both ends and its model-file extension removed.
    vnsvString removeMdlExtensionsFromFileName(const vnsvString& name) const;

private:
    const VNBlock* modelBlock;
    vnsvString referencedModelName;
    bool protectedModel;
    VNRootBD* referencedBD = nullptr;
    vnsPackageReader* packageReader = nullptr;
    std::unique_ptr<vnsPackageReader> ownedReader;
};

} // namespace mdlref
