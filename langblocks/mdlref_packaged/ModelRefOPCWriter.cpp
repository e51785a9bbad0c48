/*
 * Collects part and relationship definitions from arrays and writes them out as one package file.
 * The constructor and initialize fill the same two vectors, and no package is opened until
 * createOPC runs. createOPC then opens the package, adds the collected definitions, the core
 * properties and the browser part, and closes it. Errors of the packaging library are turned into
 * cache diagnostics at that one place.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCWriter.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelCurrentFolderBrowser.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/cache.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

namespace mdlref {

namespace {

const std::u16string& cacheContentType()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::u16string text = u"application/vnd.korbelt.vantric.vantriccache";
    return text;
}

const std::u16string& cacheTitle()
{
    static const std::u16string text = u"Vantric Cache";
    return text;
}

} // namespace

ModelRefOPCWriter::ModelRefOPCWriter(const vnsvString& name, const vnsvString& packageFileName, const dxArray* parts,
                                     const dxArray* relationships, const dxArray* currentFolderBrowser)
    : name(name), packageFileName(packageFileName), helper(std::make_shared<ModelRefOPCHelper>()),
      currentFolderBrowser(std::make_unique<PackagedModelCurrentFolderBrowser>(currentFolderBrowser))
{
    // The parameters hide the members of the same name, so this-> is what selects the vectors to
    // fill.
    extractParts(parts, this->parts);
    extractRelationships(relationships, this->relationships);
}

ModelRefOPCWriter::~ModelRefOPCWriter() = default;

void ModelRefOPCWriter::initialize(const dxArray* parts, const dxArray* relationships)
{
    extractParts(parts, this->parts);
    extractRelationships(relationships, this->relationships);
}

void ModelRefOPCWriter::createCoreProperties(opc::props::CorePropertiesManager& manager) const
{
    // The release name is read once, so the properties object is built with the same text that is
    // set as its version.
    const std::u16string release = vnsVantricVersions::getCurrentReleaseName().ustring();
    opc::props::CoreProperties properties(cacheContentType(), cacheTitle(), release);
    properties.setCreated(opc::props::CoreProperties::getCurrentTime());
    properties.setVersion(release);
    manager.setCoreProperties(properties);
}

void ModelRefOPCWriter::createCurrentFolderBrowserPart(ModelRefOPCPackage& package) const
{
    // One purpose text goes into both the content type and the relationship type, and the
    // relationship targets the URI the part itself reports, so the three stay consistent.
    const vnsvString purpose = getPackagedVnsvString();
    opc::model::Part& part =
        package.createPart(getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(purpose));
    package.createInternalRelationship(getCurrentFolderBrowserPartRelationship(purpose), part.getURI());
    currentFolderBrowser->writePart(part);
}

void ModelRefOPCWriter::createOPC()
{
    try {
        // The order of these three matters: the package is built on physical, and the manager on
        // the package's inner object. On an exception they are destroyed in reverse order before a
        // handler runs.
        opc::zippackage::ZipPhysicalPackage physical(packageFileName.ustring(), true);
        ModelRefOPCPackage package(physical, packageFileName, *helper);
        opc::props::CorePropertiesManager manager(*package.getOPCPackagePtr());
        package.open(opc::interfaces::OPEN_WRITE);
        package.addRelationshipsAndParts(parts, relationships);
        createCoreProperties(manager);
        createCurrentFolderBrowserPart(package);
        package.close();
    } catch (const opc::model::PackagePermissionDenied&) {
        // Handlers are tried from top to bottom, so this narrower one has to stand before the
        // opc::Exception handler to keep its own message.
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::cache::cannotWriteVantricCachePermissionDenied(packageFileName), ""));
    } catch (const opc::Exception&) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::cache::cannotWriteVantricCache(packageFileName), ""));
    }
}

} // namespace mdlref

VN_FILE_STATICS();
