/*
 * Collects part and relationship descriptions at construction and turns them into one package file
 * when createOPC runs. The constructors settle the helper and the mask first and then call
 * initialize, which fills the two lists that createOPC later passes to the package. The part steps
 * each create a part, relate it to the package and write its content, while the core properties go
 * through a manager bound to the same package. All of them need the package open, so createOPC
 * opens it before them and closes it after them.
 */
#include "langblocks/mdlref_protected/ProtectedModelOPCWriter.hpp"

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelMaskPart.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCurrentFolderBrowser.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Part.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <utility>

namespace mdlref {

namespace {

// The function-local static is built once, on first use, even with several threads, so the
// returned reference can be kept without copying the text.
const std::u16string& protectedModelContentType()
{
    static const std::u16string text = u"application/vnd.korbelt.vantric.protectedmodel";
    return text;
}

const std::u16string& protectedModelTitle()
{
    static const std::u16string text = u"Vantric Protected Model";
    return text;
}

} // namespace

ProtectedModelOPCWriter::ProtectedModelOPCWriter(const vnsvString& name, const vnsvString& fileName,
                                                 const dxArray* parts, const dxArray* relationships,
                                                 std::shared_ptr<ModelGraphicalInterface> graphicalInterface,
                                                 std::shared_ptr<vnsModelMaskInterface> modelMask,
                                                 const dxArray* currentFolderBrowser)
    : name(name), fileName(fileName), helper(std::make_shared<ProtectedModelOPCHelper>()),
      graphicalInterface(std::move(graphicalInterface)), modelMask(std::move(modelMask))
{
    // The this-> matters: the unqualified name is the parameter, which the initializer list has
    // already moved from. A null mask becomes a default-constructed one, so hasModelMask() alone
    // decides later whether a part is written.
    if (this->modelMask == nullptr) {
        this->modelMask = std::make_shared<vnsModelMaskInterface>();
    }
    // The browser record shares the writer's helper, the same object that createOPC hands to the
    // package, so the helper has to exist before this line.
    this->currentFolderBrowser = std::make_shared<ProtectedModelCurrentFolderBrowser>(currentFolderBrowser, helper);
    initialize(parts, relationships);
}

ProtectedModelOPCWriter::ProtectedModelOPCWriter(const vnsvString& name, const vnsvString& fileName,
                                                 const dxArray* parts, const dxArray* relationships,
                                                 std::shared_ptr<ModelGraphicalInterface> graphicalInterface,
                                                 std::shared_ptr<ProtectedModelOPCHelper> helper)
    : name(name), fileName(fileName), helper(std::move(helper)), graphicalInterface(std::move(graphicalInterface)),
      modelMask(std::make_shared<vnsModelMaskInterface>())
{
    // Test the member, not the parameter: the parameter is empty after the move whatever the
    // caller passed, so testing it would replace a good helper with a new one.
    if (this->helper == nullptr) {
        this->helper = std::make_shared<ProtectedModelOPCHelper>();
    }
    initialize(parts, relationships);
}

ProtectedModelOPCWriter::~ProtectedModelOPCWriter() = default;

void ProtectedModelOPCWriter::initialize(const dxArray* parts, const dxArray* relationships)
{
    // The parameters hide the members of the same names, so this-> marks the lists being filled.
    // They are read only in createOPC; descriptions added after it has run reach only a later
    // call.
    extractParts(parts, this->parts);
    extractRelationships(relationships, this->relationships);
}

void ProtectedModelOPCWriter::createGraphicalInterfacePart(ProtectedModelOPCPackage& package) const
{
    // The caller must supply a graphical interface: it is dereferenced here and in
    // createCoreProperties, and no substitute is made for it as is done for the mask and the
    // helper.
    opc::model::Part& part =
        package.createPart(getGraphicalInterfacePartName(), getGraphicalInterfacePartContentType());
    package.createInternalRelationship(getGraphicalInterfacePartRelationship(), part.getURI());
    vns::writer::blockDiagramXML writer(part.getOutputStream());
    graphicalInterface->writeGraphicalInterface(writer, true);
    writer.finish();
}

void ProtectedModelOPCWriter::createModelMaskPart(ProtectedModelOPCPackage& package) const
{
    // Without a mask the step leaves out both the part and its relationship, instead of writing an
    // empty part.
    if (modelMask == nullptr || !modelMask->hasModelMask()) {
        return;
    }
    // The same true goes to the definition, the part name and the relationship, so that all three
    // describe one kind of mask part; change them together.
    const vnsPartDefinition& definition = getModelMaskPartDefinition(true);
    opc::model::Part& part = package.createPart(ModelMaskPartHelper::getModelMaskPartName(true),
                                                opc::model::ContentType(definition.getContentType().ustring()));
    package.createInternalRelationship(ModelMaskPartHelper::getModelMaskPartRelationship(true), part.getURI());
    vns::writer::blockDiagramXML writer(part.getOutputStream());
    modelMask->write(writer);
    writer.finish();
}

void ProtectedModelOPCWriter::createCoreProperties(opc::props::CorePropertiesManager& manager) const
{
    // One release string serves as constructor argument and as version, so the two cannot differ.
    // The revision comes from the model's own version instead.
    const std::u16string release = helper->getVantricVersion().ustring();
    opc::props::CoreProperties properties(protectedModelContentType(), protectedModelTitle(), release);
    // The creation time is that of this write, so writing the same model twice gives different
    // properties.
    properties.setCreated(opc::props::CoreProperties::getCurrentTime());
    properties.setRevision(graphicalInterface->getModelVersion().ustring());
    properties.setVersion(release);
    manager.setCoreProperties(properties);
}

void ProtectedModelOPCWriter::createCurrentFolderBrowserPart(ProtectedModelOPCPackage& package) const
{
    // The record is null after the constructor that takes a helper; createOPC then also marks the
    // package as not modifiable.
    if (currentFolderBrowser == nullptr) {
        return;
    }
    // The content type and the relationship are derived from this one purpose and must agree; the
    // part name does not depend on it.
    const vnsvString purpose = getProtectedVnsvString();
    opc::model::Part& part =
        package.createPart(getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(purpose));
    package.createInternalRelationship(getCurrentFolderBrowserPartRelationship(purpose), part.getURI());
    currentFolderBrowser->writePart(part);
}

void ProtectedModelOPCWriter::createOPC()
{
    try {
        // Nothing reaches the file before close: the container is written to a temporary file
        // that replaces the target only once it is complete.
        opc::zippackage::ZipPhysicalPackage physical(fileName.ustring(), true);
        // The order of these declarations counts: the package uses the container and the manager
        // uses the package, and destruction in reverse order ends each user before what it uses.
        ProtectedModelOPCPackage package(physical, fileName, *helper);
        opc::props::CorePropertiesManager manager(*package.getOPCPackagePtr());
        package.open(opc::interfaces::OPEN_WRITE);
        package.setModifiable(currentFolderBrowser != nullptr ? currentFolderBrowser->getModifyEncryption()
                                                              : vnsvString(u"false"));
        package.addRelationshipsAndParts(parts, relationships);
        createGraphicalInterfacePart(package);
        createModelMaskPart(package);
        createCoreProperties(manager);
        createCurrentFolderBrowserPart(package);
        package.close();
    } catch (const opc::model::PackagePermissionDenied&) {
        // Handlers are tried in order, so the permission case has to stand before the general one
        // to keep its own message. Unwinding has already destroyed the manager, the package and
        // the container when either handler runs.
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::protectedModel::cannotWriteProtectedModelPermissionDenied(fileName), ""));
    } catch (const opc::Exception&) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::protectedModel::cannotWriteProtectedModel(fileName), ""));
    }
    // Reached only when the package was closed without an exception, and after the container
    // object is gone, so the path manager is told of a finished file.
    vnsFileNameUtils::NotifyPathManager(fileName);
}

} // namespace mdlref

VN_FILE_STATICS();
