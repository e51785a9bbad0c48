#pragma once
// Writes a new artefact cache package from the numeric product's descriptions of its parts,
// relationships and current-folder-browser record.
//
// The package file appears only once it is complete: a failure at any point leaves an earlier file
// of that name as it was and no temporary file behind.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <vector>

namespace opc::props {
class CorePropertiesManager;
}

namespace mdlref {

class ModelRefOPCHelper;
class ModelRefOPCPackage;
class ModelRefOPCPartDefinition;
class ModelRefOPCRelationshipDefinition;
class PackagedModelCurrentFolderBrowser;

class VN_EXPORT ModelRefOPCWriter {
public:
    ModelRefOPCWriter(const vnsvString& name, const vnsvString& packageFileName, const dxArray* parts,
                      const dxArray* relationships, const dxArray* currentFolderBrowser);
    ~ModelRefOPCWriter();
    ModelRefOPCWriter(const ModelRefOPCWriter&) = delete;
    ModelRefOPCWriter& operator=(const ModelRefOPCWriter&) = delete;

    // Adds more part and relationship descriptions.
    void initialize(const dxArray* parts, const dxArray* relationships);
    // Writes the package file. A permission the packaging library is refused raises
    // Vantric:cache:cannotWriteVantricCachePermissionDenied, any other of its errors
    // Vantric:cache:cannotWriteVantricCache; other errors (an unreadable source) pass unchanged.
    void createOPC();
    void createCoreProperties(opc::props::CorePropertiesManager& manager) const;
    void createCurrentFolderBrowserPart(ModelRefOPCPackage& package) const;

private:
    vnsvString name;
    vnsvString packageFileName;
    std::shared_ptr<ModelRefOPCHelper> helper;
    std::vector<std::unique_ptr<ModelRefOPCPartDefinition>> parts;
    std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>> relationships;
    std::unique_ptr<PackagedModelCurrentFolderBrowser> currentFolderBrowser;
};

} // namespace mdlref
