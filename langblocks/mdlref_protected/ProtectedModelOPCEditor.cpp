#include "langblocks/mdlref_protected/ProtectedModelOPCEditor.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCurrentFolderBrowser.hpp"
#include "langblocks/mdlref_protected/ProtectedModelExceptionThrower.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

namespace mdlref {

ProtectedModelOPCEditor::ProtectedModelOPCEditor(const vnsvString& fileName, const dxArray* creator)
    : fileName(fileName), helper(std::make_shared<ProtectedModelOPCHelper>()),
      browser(std::make_unique<ProtectedModelCurrentFolderBrowser>(creator, helper)),
      thrower(std::make_unique<ProtectedModelExceptionThrower>())
{
}

ProtectedModelOPCEditor::ProtectedModelOPCEditor(const vnsvString& fileName,
                                                 std::shared_ptr<ProtectedModelOPCHelper> helper)
    : fileName(fileName), helper(std::move(helper)), thrower(std::make_unique<ProtectedModelExceptionThrower>())
{
}

ProtectedModelOPCEditor::~ProtectedModelOPCEditor()
{
    try {
        close();
    } catch (...) {
        // close has dropped the package unwritten; the file keeps what it held before.
    }
}

void ProtectedModelOPCEditor::release() noexcept
{
    corePropertiesManager.reset();
    package.reset();
    physicalPackage.reset();
}

void ProtectedModelOPCEditor::discard() noexcept
{
    corePropertiesManager.reset();
    if (package != nullptr) {
        package->getOPCPackagePtr()->close(true);
    }
    release();
}

void ProtectedModelOPCEditor::initialize()
{
    checkFileWriteProperties(fileName, thrower);
    discard();
    try {
        physicalPackage = std::make_unique<opc::zippackage::ZipPhysicalPackage>(fileName.ustring(), true);
        package = std::make_unique<ProtectedModelOPCPackage>(*physicalPackage, fileName, *helper);
        corePropertiesManager = std::make_unique<opc::props::CorePropertiesManager>(*package->getOPCPackagePtr());
        package->open(opc::interfaces::OPEN_EDIT);
    } catch (const opc::Exception& e) {
        discard();
        thrower->throwCorruptedFileExceptionDetailed(fileName, e);
    } catch (...) {
        discard();
        throw;
    }
}

void ProtectedModelOPCEditor::close()
{
    try {
        if (browser != nullptr && package != nullptr) {
            rewriteCurrentFolderBrowserPart();
        }
        corePropertiesManager.reset();
        if (package != nullptr) {
            package->close();
        }
    } catch (...) {
        discard();
        throw;
    }
    release();
}

void ProtectedModelOPCEditor::rewriteCurrentFolderBrowserPart()
{
    const vnsvString purpose = getProtectedVnsvString();
    const std::u16string type = getCurrentFolderBrowserPartRelationship(purpose);
    const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(type);
    if (relationships.size() != 1) {
        thrower->throwCorruptedFileException(fileName);
    }
    // Directly on the package model: the browser part carries no checksum and no encryption record,
    // so neither the signatures nor the encryption part need rewriting for it.
    opc::model::Package& model = *package->getOPCPackagePtr();
    for (const opc::model::Relationship& r : relationships) {
        const opc::model::PartName target = r.getTargetPartName();
        model.deleteRelationship(r.getId());
        model.deletePart(target);
    }
    opc::model::Part& part =
        package->createPart(getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(purpose));
    package->createInternalRelationship(type, part.getURI());
    browser->writePart(part);
}

void ProtectedModelOPCEditor::checkIfPasswordsMatchForModify() const
{
    if (package == nullptr) {
        throw std::logic_error("The protected model is not open for editing");
    }
    const vnsvString modelName = getModelNameFromFileName(fileName);
    if (!package->doPasswordsMatchForModify(modelName)) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::protectedModel::protectedModelNoModifyPermission(fileName), ""));
    }
}

template <typename Edit>
void ProtectedModelOPCEditor::runEdit(Edit&& edit)
{
    initialize();
    try {
        edit();
        close();
    } catch (const opc::Exception& e) {
        discard();
        thrower->throwCorruptedFileExceptionDetailed(fileName, e);
    } catch (const std::out_of_range&) {
        // A package without the signatures part its parts need.
        discard();
        thrower->throwCorruptedFileException(fileName);
    } catch (...) {
        discard();
        throw;
    }
}

void ProtectedModelOPCEditor::addDefinitions(const dxArray* parts, const dxArray* relationships)
{
    std::vector<std::unique_ptr<ModelRefOPCPartDefinition>> partDefinitions;
    std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>> relationshipDefinitions;
    extractParts(parts, partDefinitions);
    extractRelationships(relationships, relationshipDefinitions);
    package->addRelationshipsAndParts(partDefinitions, relationshipDefinitions);
}

void ProtectedModelOPCEditor::deletePartsInRelationship(const vnsvString& name, const vnsvString& year)
{
    runEdit([&] {
        checkIfPasswordsMatchForModify();
        deleteRelationshipParts(name, year);
    });
}

void ProtectedModelOPCEditor::replaceRelationship(const vnsvString& name, const vnsvString& year,
                                                  const dxArray* parts, const dxArray* relationships)
{
    runEdit([&] {
        checkIfPasswordsMatchForModify();
        deleteRelationshipParts(name, year);
        addDefinitions(parts, relationships);
    });
}

void ProtectedModelOPCEditor::deleteRelationshipParts(const vnsvString& name, const vnsvString& year)
{
    const vnsvString type = getRelationshipType(name, year, getProtectedVnsvString());
    const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(type.ustring());
    if (relationships.empty()) {
        thrower->throwCorruptedFileException(fileName);
    }
    for (const opc::model::Relationship& r : relationships) {
        const opc::model::PartName target = package->getPart(r.getTargetPartName()).getName();
        package->deleteRelationship(r.getId(), name, year);
        package->deletePart(target);
    }
}

void ProtectedModelOPCEditor::addRelationshipsAndParts(const dxArray* parts, const dxArray* relationships)
{
    runEdit([&] {
        checkIfPasswordsMatchForModify();
        addDefinitions(parts, relationships);
    });
}

void ProtectedModelOPCEditor::replaceExtraInformation(const dxArray* parts, const dxArray* relationships)
{
    runEdit([&] {
        // This edit does not check the modify password, so it must leave it as it is: hashing the
        // password manager's answer anew would drop the stored hash or replace it with another.
        package->setKeepStoredModifyHash(true);
        const vnsvString name(u"extraInformation");
        const vnsvString year(u"2012");
        const vnsvString type = getRelationshipType(name, year, getProtectedVnsvString());
        const std::vector<opc::model::Relationship> existing = package->getRelationshipsByType(type.ustring());
        if (existing.size() != 1) {
            thrower->throwCorruptedFileException(fileName);
        }
        const opc::model::PartName target = package->getPart(existing.front().getTargetPartName()).getName();
        package->deleteRelationship(existing.front().getId(), name, year);
        package->deletePart(target);
        addDefinitions(parts, relationships);
    });
}

} // namespace mdlref

VN_FILE_STATICS();
