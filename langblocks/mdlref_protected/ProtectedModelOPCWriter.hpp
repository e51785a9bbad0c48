#pragma once
// Writes a new protected model in one pass: the parts and relationships the numeric product hands
// over (each enciphered part with its record), and what the block-diagram side owns: the model's
// graphical interface, its model mask, the core properties (the running release and the
// interface's model version) and the current-folder-browser part.
//
// The package file appears only once it is complete: the container is written to a temporary file
// in the target's folder and renamed over the target at the end, so a failure at any point leaves
// an earlier file of that name as it was and no package or temporary file behind.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <vector>

class vnsModelMaskInterface;

namespace opc::props {
class CorePropertiesManager;
}

namespace mdlref {

class ModelGraphicalInterface;
class ModelRefOPCPartDefinition;
class ModelRefOPCRelationshipDefinition;
class ProtectedModelCurrentFolderBrowser;
class ProtectedModelOPCHelper;
class ProtectedModelOPCPackage;

class VN_EXPORT ProtectedModelOPCWriter {
public:
    // A new helper; the browser record is read from the creator object now.
    ProtectedModelOPCWriter(const vnsvString& name, const vnsvString& fileName, const dxArray* parts,
                            const dxArray* relationships, std::shared_ptr<ModelGraphicalInterface> graphicalInterface,
                            std::shared_ptr<vnsModelMaskInterface> modelMask, const dxArray* currentFolderBrowser);
    // The caller's helper, no model mask and no browser record (the package is not modifiable).
    ProtectedModelOPCWriter(const vnsvString& name, const vnsvString& fileName, const dxArray* parts,
                            const dxArray* relationships, std::shared_ptr<ModelGraphicalInterface> graphicalInterface,
                            std::shared_ptr<ProtectedModelOPCHelper> helper);
    ~ProtectedModelOPCWriter();
    ProtectedModelOPCWriter(const ProtectedModelOPCWriter&) = delete;
    ProtectedModelOPCWriter& operator=(const ProtectedModelOPCWriter&) = delete;

    // Adds more part and relationship descriptions.
    void initialize(const dxArray* parts, const dxArray* relationships);
    // Writes the package file. A permission the packaging library is refused raises
    // Vantric:protectedModel:cannotWriteProtectedModelPermissionDenied, any other of its errors
    // Vantric:protectedModel:cannotWriteProtectedModel (both with the file name); other errors (an
    // unreadable source, the numeric product's services) pass unchanged.
    void createOPC();

    // The steps of createOPC, on a package open for writing.
    void createGraphicalInterfacePart(ProtectedModelOPCPackage& package) const;
    // Nothing when the model mask holds no mask.
    void createModelMaskPart(ProtectedModelOPCPackage& package) const;
    void createCoreProperties(opc::props::CorePropertiesManager& manager) const;
    // Nothing without a browser record.
    void createCurrentFolderBrowserPart(ProtectedModelOPCPackage& package) const;

private:
    vnsvString name;
    vnsvString fileName;
    std::shared_ptr<ProtectedModelOPCHelper> helper;
    std::vector<std::unique_ptr<ModelRefOPCPartDefinition>> parts;
    std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>> relationships;
    std::shared_ptr<ModelGraphicalInterface> graphicalInterface;
    std::shared_ptr<vnsModelMaskInterface> modelMask;
    std::shared_ptr<ProtectedModelCurrentFolderBrowser> currentFolderBrowser;
};

} // namespace mdlref
