/*
 * Carries out edits on an artefact cache package, each as one transaction. An edit calls
 * initialize to open the package, changes it in memory and commits with close; on an exception it
 * calls discard, so the pending changes are dropped, and reports the error. Package library errors
 * and out_of_range become corrupted-file errors, while other exceptions pass through unchanged.
 * editCurrentFolderBrowserInfo neither opens nor closes the package, so it has to run between
 * those two steps, as it does inside addRelationshipsAndParts.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCEditor.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelCurrentFolderBrowser.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <stdexcept>
#include <vector>

namespace mdlref {

ModelRefOPCEditor::ModelRefOPCEditor(const vnsvString& packageFileName) : ModelRefOPCPackageAccess(packageFileName) {}

ModelRefOPCEditor::~ModelRefOPCEditor()
{
    // After a direct call of initialize, changes still pending are written here and not dropped.
    try {
        close();
    } catch (...) {
        // close has released the package; the file keeps what it held before.
    }
}

void ModelRefOPCEditor::initialize()
{
    // The write check comes first: if it throws, a package that is already open is left alone.
    // Once it passes, discard drops that package with its unsaved changes.
    checkFileWriteProperties(packageFileName, exceptionThrower);
    discard();
    openPackage(opc::interfaces::OPEN_EDIT, &ModelRefOPCEditor::discard);
}

void ModelRefOPCEditor::close()
{
    corePropertiesManager.reset();
    if (package != nullptr) {
        try {
            package->close();
        } catch (...) {
            // A failed close inside an edit reaches the edit's own handler too, which discards
            // again, so discard has to tolerate a second call.
            discard();
            throw;
        }
    }
    release();
}

void ModelRefOPCEditor::deletePartsInRelationship(const vnsvString& relationshipName, const vnsvString& year,
                                                  const vnsvString&, const vnsvString&)
{
    initialize();
    try {
        // The package is searched by the full type text, so name and year must match those used
        // when the relationship was written.
        const vnsvString type = getRelationshipType(relationshipName, year, getPackagedVnsvString());
        const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(type.ustring());
        // Finding nothing to delete counts as a corrupted file, not as an edit without effect.
        if (relationships.empty()) {
            exceptionThrower->throwCorruptedFileException(packageFileName);
        }
        // The loop walks its own copy of the relationships, so deleting them from the package does
        // not disturb it. The part name is likewise copied before its part goes.
        for (const opc::model::Relationship& r : relationships) {
            const opc::model::PartName target = package->getPart(r.getTargetPartName()).getName();
            package->deleteRelationship(r.getId(), relationshipName, year);
            package->deletePart(target);
        }
        close();
    } catch (const opc::Exception& e) {
        // Must precede the throw, because the thrower does not return.
        discard();
        exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
    } catch (const std::out_of_range&) {
        // No signatures part to keep up to date.
        discard();
        exceptionThrower->throwCorruptedFileException(packageFileName);
    } catch (...) {
        discard();
        throw;
    }
}

void ModelRefOPCEditor::addRelationshipsAndParts(const dxArray* parts, const dxArray* relationships,
                                                 const dxArray* currentFolderBrowser)
{
    initialize();
    try {
        std::vector<std::unique_ptr<ModelRefOPCPartDefinition>> partDefinitions;
        std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>> relationshipDefinitions;
        // Both descriptions are read in full before the package is touched, so a malformed one is
        // raised while there is nothing to undo.
        extractParts(parts, partDefinitions);
        extractRelationships(relationships, relationshipDefinitions);
        package->addRelationshipsAndParts(partDefinitions, relationshipDefinitions);
        editCurrentFolderBrowserInfo(currentFolderBrowser);
        close();
    } catch (const opc::Exception& e) {
        discard();
        exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
    } catch (const std::out_of_range&) {
        discard();
        exceptionThrower->throwCorruptedFileException(packageFileName);
    } catch (...) {
        discard();
        throw;
    }
}

void ModelRefOPCEditor::editCurrentFolderBrowserInfo(const dxArray* currentFolderBrowser)
{
    if (package == nullptr) {
        throw std::logic_error("The cache package is not open for editing");
    }
    // Built before the old part is removed, so an error in reading the description leaves the open
    // package unchanged.
    const PackagedModelCurrentFolderBrowser record(currentFolderBrowser);
    const vnsvString purpose = getPackagedVnsvString();
    const std::u16string type = getCurrentFolderBrowserPartRelationship(purpose);
    const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(type);
    // Exactly one such part is expected: none, or two or more, is reported as a corrupted file.
    if (relationships.size() != 1) {
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
    opc::model::Package& model = *package->getOPCPackagePtr();
    // Name and relationship are looked up first, since the name is still needed once the
    // relationship is deleted.
    const opc::model::PartName target = relationships.front().getTargetPartName();
    model.deleteRelationship(relationships.front().getId());
    model.deletePart(target);
    // The new part has a fixed name, and a package cannot hold two parts of the same name, so the
    // old one has to be gone by now. The relationship follows because it needs the new part's URI.
    opc::model::Part& part =
        package->createPart(getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(purpose));
    package->createInternalRelationship(type, part.getURI());
    record.writePart(part);
}

} // namespace mdlref

VN_FILE_STATICS();
