#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/TrustedPackageFolders.hpp"
#include "langblocks/mdlref_protected/ProtectedModelExceptionThrower.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelfileio/vnsStream.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelservices/vnsvHotlinkArgument.hpp"
#include "platform/dxruntime/filesystem/create_path.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/TempfileGuard.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

namespace mdlref {

namespace {

const char* const kExtraInformationClass = "Vantric.ModelReference.ProtectedModel.Information";

bool switchOn(const VnFeature* feature)
{
    return feature->value() > 0;
}

[[noreturn]] void raise(const resource_core::BaseMsgID& message, const VNBlock* block)
{
    vnsvThrowIExceptionFromDiagnostic(createDiagnostic(message, block));
}

// Calls the release comparison; a diagnostic it answers is raised.
bool compareToCurrentRelease(const vnsvString& first, const vnsvString& second)
{
    const matrix::unique_dxarray_ptr a(vnsvCreateDxArrayFromChars(first.ustring()));
    const matrix::unique_dxarray_ptr b(vnsvCreateDxArrayFromChars(second.ustring()));
    const dxArray* inputs[] = {a.get(), b.get()};
    dxArray* output = nullptr;
    vnsvDiagnosticImpl* failure =
        vnsvFEVAL_NoThrow(1, &output, 2, inputs, "coder.internal.xrel.ReleaseUtils.compareToCurrentReleaseVersion");
    const matrix::unique_dxarray_ptr result(output);
    if (failure != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
    return dxIsLogicalScalarTrue(result.get());
}

} // namespace

vnsvDiagnosticImpl* createDiagnostic(const resource_core::BaseMsgID& message, const VNBlock* block)
{
    if (block != nullptr) {
        return block->CreateDiagnostic(message, "");
    }
    return vnsvCreateDiagnostic(message, "");
}

// ---- opening and closing ------------------------------------------------------------------------

ProtectedModelOPCReader::ProtectedModelOPCReader(const vnsvString& fileName)
    : ProtectedModelOPCReader(fileName, std::make_shared<ProtectedModelOPCHelper>())
{
}

ProtectedModelOPCReader::ProtectedModelOPCReader(const vnsvString& fileName,
                                                 std::shared_ptr<ProtectedModelOPCHelper> helper)
    : fileName(fileName), helper(std::move(helper)), exceptionThrower(std::make_unique<ProtectedModelExceptionThrower>())
{
    open();
}

ProtectedModelOPCReader::~ProtectedModelOPCReader()
{
    if (package != nullptr) {
        try {
            package->close();
        } catch (...) {
            // Closing a package opened for reading writes nothing; nothing is lost.
        }
    }
    extraInformation.reset();
    graphicalInterface.reset();
    release();
}

void ProtectedModelOPCReader::release() noexcept
{
    corePropertiesManager.reset();
    package.reset();
    physicalPackage.reset();
}

void ProtectedModelOPCReader::open()
{
    {
        std::unique_ptr<ExceptionThrower> thrower = std::make_unique<ProtectedModelExceptionThrower>();
        checkFileReadProperties(fileName, thrower);
    }
    try {
        physicalPackage = std::make_unique<opc::zippackage::ZipPhysicalPackage>(fileName.ustring(), true);
        package = std::make_unique<ProtectedModelOPCPackage>(*physicalPackage, fileName, *helper);
        corePropertiesManager = std::make_unique<opc::props::CorePropertiesManager>(*package->getOPCPackagePtr());
        package->open(opc::interfaces::OPEN_READ);
        xcgSimMode = false;
    } catch (const opc::Exception& e) {
        release();
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
}

// ---- the extra information ----------------------------------------------------------------------

vnsvString ProtectedModelOPCReader::getExtraInformationYear()
{
    return vnsvString(u"2012");
}

vnsvString ProtectedModelOPCReader::getSimTargetYear()
{
    return vnsvString(u"2012");
}

void ProtectedModelOPCReader::withSinglePartFile(const std::u16string& relationshipType,
                                                 const std::function<void(const vnsvString&)>& use) const
{
    try {
        const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(relationshipType);
        if (relationships.size() != 1) {
            exceptionThrower->throwCorruptedFileException(fileName);
        }
        const opc::util::TempfileGuard file(u"", u"", u"");
        const opc::model::Part& part = package->getPart(relationships.front().getTargetPartName());
        package->extractAndVerifyPart(part, vnsvString(file.getFileName()), false);
        use(vnsvString(file.getFileName()));
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    } catch (const std::out_of_range&) {
        // No signatures part to check the part against.
        exceptionThrower->throwCorruptedFileException(fileName);
    }
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::retrieveExtraInformationFromPart() const
{
    const vnsvString type = getRelationshipType(u"extraInformation", getExtraInformationYear(), getProtectedVnsvString());
    matrix::unique_dxarray_ptr value;
    withSinglePartFile(type.ustring(), [&](const vnsvString& file) {
        DVFFile* data = dvfOpen(fl::i18n::to_string(file.ustring()).c_str(), "r");
        if (data == nullptr) {
            exceptionThrower->throwCorruptedFileException(fileName);
        }
        value.reset(dvfGetVariable(data, "gi"));
        dvfClose(data);
        if (value == nullptr) {
            exceptionThrower->throwCorruptedFileException(fileName);
        }
        dxSetArrayScope(value.get(), DX_SCOPE_PERSISTENT);
    });
    if (!dxIsA(value.get(), kExtraInformationClass)) {
        exceptionThrower->throwCorruptedFileException(fileName);
    }
    return value;
}

void ProtectedModelOPCReader::cacheExtraInformationIfNeeded() const
{
    if (extraInformation == nullptr) {
        extraInformation = retrieveExtraInformationFromPart();
    }
}

const dxArray* ProtectedModelOPCReader::property(const char* name) const
{
    cacheExtraInformationIfNeeded();
    return dxGetProperty(extraInformation.get(), 0, name);
}

bool ProtectedModelOPCReader::logicalProperty(const char* name) const
{
    return dxIsLogicalScalarTrue(property(name));
}

std::u16string ProtectedModelOPCReader::textProperty(const char* name) const
{
    const dxArray* value = property(name);
    return value != nullptr && dxIsChar(value) ? dxArrayToUString(value) : std::u16string();
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::getFieldFromExtraInformation(const vnsvString& name) const
{
    const dxArray* value = property(fl::i18n::to_string(name.ustring()).c_str());
    if (value == nullptr) {
        return nullptr;
    }
    matrix::unique_dxarray_ptr copy(dxDuplicateArray(value));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    return copy;
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::getExtraInformation() const
{
    cacheExtraInformationIfNeeded();
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(extraInformation.get());
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    return copy;
}

bool ProtectedModelOPCReader::hasProtectedModelWebview() const
{
    return logicalProperty("webview");
}

bool ProtectedModelOPCReader::hasSimulationSupport() const
{
    return textProperty("modes") != u"ViewOnly";
}

bool ProtectedModelOPCReader::hasCodeGenerationSupport() const
{
    return textProperty("modes") == u"CodeGeneration";
}

bool ProtectedModelOPCReader::hasCodeGenSupport() const
{
    return textProperty("modes") == u"CodeGeneration";
}

bool ProtectedModelOPCReader::hasModelReferenceCodeInterface() const
{
    return textProperty("codeInterface") == u"Model reference";
}

bool ProtectedModelOPCReader::hasSILSupport() const
{
    return logicalProperty("hasSILSupport");
}

bool ProtectedModelOPCReader::hasPILSupport() const
{
    return logicalProperty("hasPILSupport");
}

vnsvString ProtectedModelOPCReader::getModelName() const
{
    return vnsvString(textProperty("modelName"));
}

vnsvString ProtectedModelOPCReader::getVnprjVersion() const
{
    return vnsvString(textProperty("vnprjVersion"));
}

vnsvString ProtectedModelOPCReader::getModelRefInfoFromExtraInformation() const
{
    return vnsvString(textProperty("modelRefInformationSim"));
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::getRootPortCompiledSignalObjects() const
{
    return getFieldFromExtraInformation(u"rootPortCompiledSignalObjects");
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::getModelTTR() const
{
    return getFieldFromExtraInformation(u"serializedTTR");
}

matrix::unique_dxarray_ptr ProtectedModelOPCReader::getSimInterfaceChecksum() const
{
    return getFieldFromExtraInformation(u"simInterfaceChecksum");
}

vnsvString ProtectedModelOPCReader::getCodeGenTargetInterfaceChecksum() const
{
    const matrix::unique_dxarray_ptr information = getExtraInformation();
    const matrix::unique_dxarray_ptr checksum = helper->getXCGInterfaceChecksum(information);
    return vnsvString(matrix::get_ustring(checksum.get()));
}

// ---- variants and ports -------------------------------------------------------------------------

bool ProtectedModelOPCReader::haveInlineVariantBlock() const
{
    const dxArray* value = property("haveInlineVariants");
    return value != nullptr && dxGetScalar(value) != 0.0;
}

std::size_t ProtectedModelOPCReader::getNumberOfInportsForVariants() const
{
    return dxGetNumberOfElements(property("variantInfoForInports"));
}

std::size_t ProtectedModelOPCReader::getNumberOfOutportsForVariants() const
{
    return dxGetNumberOfElements(property("variantInfoForOutports"));
}

vnsvString ProtectedModelOPCReader::variantInfo(const char* name, int i) const
{
    return vnsvString(dxArrayToUString(dxGetCell(property(name), static_cast<std::size_t>(i))));
}

vnsvString ProtectedModelOPCReader::variantInfoForOriginal(const char* indices, const char* name, int k) const
{
    const dxArray* cells = property(indices);
    const std::size_t count = dxGetNumberOfElements(property(name));
    if (k < 0) {
        return {};
    }
    for (std::size_t i = static_cast<std::size_t>(k); i < count; ++i) {
        const dxArray* index = dxGetCell(cells, i);
        if (index != nullptr && static_cast<long long>(std::trunc(dxGetScalar(index))) == k) {
            return variantInfo(name, static_cast<int>(i));
        }
    }
    return {};
}

vnsvString ProtectedModelOPCReader::getVariantInfoForVirBusExpInport(int i) const
{
    return variantInfo("variantInfoForInports", i);
}

vnsvString ProtectedModelOPCReader::getVariantInfoForVirBusExpOutport(int i) const
{
    return variantInfo("variantInfoForOutports", i);
}

vnsvString ProtectedModelOPCReader::getVariantInfoForOriginalInport(int k) const
{
    return variantInfoForOriginal("originalInportIndices", "variantInfoForInports", k);
}

vnsvString ProtectedModelOPCReader::getVariantInfoForOriginalOutport(int k) const
{
    return variantInfoForOriginal("originalOutportIndices", "variantInfoForOutports", k);
}

bool ProtectedModelOPCReader::getIsModelBlockInportFunctionCallInitiator(int i) const
{
    const dxArray* cell = dxGetCell(property("functionCallInitiator"), static_cast<std::size_t>(i));
    return cell != nullptr && dxGetScalar(cell) != 0.0;
}

// ---- releases -----------------------------------------------------------------------------------

vnsvString ProtectedModelOPCReader::getVantricVersion() const
{
    std::optional<std::u16string> version;
    try {
        version = corePropertiesManager->getCoreProperties().getVersion();
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
    if (!version.has_value()) {
        exceptionThrower->throwCorruptedFileException(fileName);
    }
    return vnsvString(*version);
}

bool ProtectedModelOPCReader::isCreatedInPreviousRelease() const
{
    return compareToCurrentRelease(getVantricVersion(), helper->getVantricVersion());
}

bool ProtectedModelOPCReader::isCreatedIn16_2OrLater() const
{
    return !compareToCurrentRelease(getVantricVersion(), vnsvString(u"2016.2"));
}

// ---- the graphical interface --------------------------------------------------------------------

std::shared_ptr<vnsGraphicalInterface> ProtectedModelOPCReader::getGraphicalInterface() const
{
    if (graphicalInterface != nullptr) {
        return graphicalInterface;
    }
    auto record = std::make_shared<vnsGraphicalInterface>();
    const vnsvString modelName = getModelName();
    withSinglePartFile(getGraphicalInterfacePartRelationship(), [&](const vnsvString& file) {
        try {
            const vnsStream stream = vnsStream::getFileBuffer(file);
            record->read(stream, modelName);
        } catch (const fl::except::IMsgIDException& e) {
            // A part that is no readable record is a damaged package.
            exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, opc::Exception(e.what()));
        }
    });
    std::optional<std::u16string> revision;
    try {
        revision = corePropertiesManager->getCoreProperties().getRevision();
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
    record->modelVersion = vnsvString(revision.value_or(std::u16string()));
    graphicalInterface = std::move(record);
    return graphicalInterface;
}

// ---- simulation targets -------------------------------------------------------------------------

vnsvString ProtectedModelOPCReader::getSimTargetBaseName() const
{
    if (xcgSimMode) {
        return vnsvString(u"modelReferenceSimTargetCG_" + helper->getCurrentTarget(getModelName()).ustring());
    }
    return vnsvString(u"modelReferenceSimTarget");
}

vnsvString ProtectedModelOPCReader::getSimTargetRelationship() const
{
    return getRelationshipType(getSimTargetBaseName(), getSimTargetYear(), getProtectedVnsvString());
}

vnsvString ProtectedModelOPCReader::getRelType(const vnsvString& relationshipName, const vnsvString& year) const
{
    return getRelationshipType(relationshipName, year, getProtectedVnsvString());
}

std::vector<vnsvString> ProtectedModelOPCReader::getSimTargetPlatforms() const
{
    std::vector<vnsvString> platforms;
    try {
        for (const opc::model::Relationship& r : package->getRelationshipsByType(getSimTargetRelationship().ustring())) {
            const opc::model::Part& part = package->getPart(r.getTargetPartName());
            platforms.emplace_back(part.getContentType().getParameterValue(u"platform"));
        }
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
    return platforms;
}

std::optional<std::reference_wrapper<const opc::model::Part>> ProtectedModelOPCReader::getSimTargetPartForPlatform(
    const vnsvString& platform) const
{
    try {
        for (const opc::model::Relationship& r : package->getRelationshipsByType(getSimTargetRelationship().ustring())) {
            const opc::model::Part& part = package->getPart(r.getTargetPartName());
            if (part.getContentType().getParameterValue(u"platform") == platform.ustring()) {
                return std::cref(part);
            }
        }
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
    return std::nullopt;
}

fl::filesystem::path computeFileNameForSimTarget(const fl::filesystem::path& fileName)
{
    const matrix::unique_dxarray_ptr command(vnsvCreateDxArrayFromChars(u"getConfig"));
    const dxArray* inputs[] = {command.get()};
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, 1, inputs, "Vantric.fileGenControl");
    const matrix::unique_dxarray_ptr configuration(output);
    const dxArray* folder = dxGetProperty(configuration.get(), 0, "CacheFolder");
    if (folder == nullptr || !dxIsChar(folder) || dxIsEmpty(folder)) {
        // Without a cache folder the target would land wherever the process happens to be.
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("Vantric.fileGenControl gave no CacheFolder")));
    }
    fl::filesystem::path result = vn_services::filesystem::create_path(dxArrayToUString(folder));
    if (!fileName.empty()) {
        result.append(fileName.ustring());
    }
    return result;
}

fl::filesystem::path ProtectedModelOPCReader::getFileNameForSimTarget(const opc::model::Part& part) const
{
    const std::vector<std::u16string> segments = part.getName().getSegments();
    return computeFileNameForSimTarget(fl::filesystem::path(segments.empty() ? std::u16string() : segments.back()));
}

void ProtectedModelOPCReader::clearNatxFile(const fl::filesystem::path& file) const
{
    // The stem is handed over as data, and only when it is a name the interpreter could hold an
    // extension under: any other text names nothing to release.
    const std::string stem = fl::i18n::to_string(file.stem());
    if (!dxIsValidMatName(stem.c_str())) {
        return;
    }
    const matrix::unique_dxarray_ptr name(vnsvCreateDxArrayFromChars(file.stem()));
    const dxArray* inputs[] = {name.get()};
    vnsvFEVAL(0, nullptr, 1, inputs, "clear");
}

void ProtectedModelOPCReader::requireTrustedFolder() const
{
    requireTrustedPackageFolder(fileName);
}

void ProtectedModelOPCReader::writePartsInRelationshipToDir(const vnsvString& directory,
                                                            const vnsvString& relationshipName,
                                                            const vnsvString& year) const
{
    // Whatever relationship is asked for, what comes out may be code the engine later loads: the
    // same trust as for the simulation target.
    requireTrustedFolder();
    const vnsvString release = getVantricVersion();
    const bool keepPlatformFolder =
        switchOn(VNFEAT_ProtectedModelVersionCompatibility) && release.ustring() == u"2015.1";
    const auto partPathInDirectory = [keepPlatformFolder](const opc::model::Part& part, const vnsvString& folder,
                                                          const vnsvString&) {
        fl::filesystem::path target = vn_services::filesystem::create_path(folder.ustring());
        // The elements of the name with its root as the first: skip three (root, relationship
        // folder, platform folder), or two to keep the platform folder of a 2015.1 package.
        const std::vector<std::u16string> segments = part.getName().getSegments();
        const std::size_t skip = keepPlatformFolder ? 1 : 2;
        for (std::size_t i = skip; i < segments.size(); ++i) {
            target.append(segments[i]);
        }
        return target;
    };
    try {
        package->writePartsInRelationshipToDir(directory, relationshipName, year, partPathInDirectory);
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    }
}

void ProtectedModelOPCReader::writeSimTargetToFile(const vnsvString& platform) const
{
    const vnsvString modelName = getModelNameFromFileName(fileName);
    if (!hasSimulationSupport()) {
        raise(Vantric::protectedModel::ProtectedModelUnsupportedModeNormal(modelName), nullptr);
    }
    try {
        const auto part = getSimTargetPartForPlatform(platform);
        if (!part.has_value()) {
            exceptionThrower->throwCorruptedFileException(fileName);
        }
        const vnsvString baseName = getSimTargetBaseName();
        // An enciphered target relationship whose record was emptied would be taken as plain.
        if (package->hasBlankedEncryptionRecord(baseName, getSimTargetYear())) {
            exceptionThrower->throwCorruptedFileException(fileName);
        }
        requireTrustedFolder();
        const fl::filesystem::path target = getFileNameForSimTarget(part->get());
        clearNatxFile(target);
        writePartsInRelationshipToDir(vnsvString(target.parent_path().ustring()), baseName, getSimTargetYear());
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(fileName, e);
    } catch (const fl::except::IUserException& e) {
        if (e.get_error_id() != "Vantric:protectedModel:ProtectedModelWrongPassword") {
            throw;
        }
        const std::u16string stem = fl::filesystem::path(fileName.ustring()).stem();
        const std::optional<std::u16string> argument = vnsvQuoteHotlinkArgument(stem);
        std::u16string link;
        if (argument.has_value()) {
            link = vnsvCreateHotlinkString(
                u"dravex:Vantric.ModelReference.ProtectedModel.getPasswordFromDialogNonBlocking", *argument,
                vnsvGetMessageFromMessageIDAsUString(Vantric::protectedModel::EncryptPasswordEntryEditBoxText(), true),
                u"");
        }
        raise(Vantric::protectedModel::ProtectedModelWrongPasswordDetailedSim(modelName, link), nullptr);
    }
}

// ---- checks -------------------------------------------------------------------------------------

void ProtectedModelOPCReader::checkForUnsupportedVantricVersion(const vnsvString& name, const VNBlock* block) const
{
    const vnsvString packageRelease = getVantricVersion();
    if (packageRelease == helper->getVantricVersion()) {
        return;
    }
    if (switchOn(VNFEAT_XILSimulationOfCodeFromPreviousRelease) && (hasSILSupport() || hasPILSupport()) &&
        isCreatedInPreviousRelease()) {
        return;
    }
    if (switchOn(VNFEAT_ProtectedModelVersionCompatibility) && packageRelease.ustring() == u"2015.1") {
        return;
    }
    raise(Vantric::protectedModel::protectedModelVantricVersionMismatch(name, packageRelease, name), block);
}

void ProtectedModelOPCReader::checkForProtectedModelRenamed(const vnsvString& name, const VNBlock* block) const
{
    const vnsvString stored = getModelName();
    if (stored != name) {
        raise(Vantric::protectedModel::protectedModelRenamed(name, stored), block);
    }
}

void ProtectedModelOPCReader::checkProtectedModelPlatform(const vnsvString& name, const VNBlock* block) const
{
    const std::vector<vnsvString> platforms = getSimTargetPlatforms();
    if (platforms.empty()) {
        return;
    }
    const vnsvString current = helper->getPlatform();
    for (const vnsvString& p : platforms) {
        if (p == current) {
            return;
        }
    }
    std::u16string list;
    for (const vnsvString& p : platforms) {
        if (!list.empty()) {
            list += u", ";
        }
        list += p.ustring();
    }
    const bool webview = hasProtectedModelWebview();
    const bool simulation = hasSimulationSupport();
    const bool codeGeneration = hasCodeGenSupport();
    if (!simulation) {
        return;
    }
    namespace pm = Vantric::protectedModel;
    if (webview && codeGeneration) {
        raise(pm::protectedModelNatxWrongPlatformSimCodeGenWithWebview(name, list, list), block);
    }
    if (webview) {
        raise(pm::protectedModelNatxWrongPlatformSimWithWebview(name, list, list), block);
    }
    if (codeGeneration) {
        raise(pm::protectedModelNatxWrongPlatformSimCodeGen(name, list, list), block);
    }
    raise(pm::protectedModelNatxWrongPlatformSim(name, list, list), block);
}

void ProtectedModelOPCReader::checkForUnsupportedVnprjVersion(const vnsvString& name, const VNBlock* block) const
{
    const vnsvString stored = getVnprjVersion();
    const vnsvString packageRelease = getVantricVersion();
    if (stored == helper->getVnprjVersion()) {
        return;
    }
    if (switchOn(VNFEAT_XILSimulationOfCodeFromPreviousRelease) && (hasSILSupport() || hasPILSupport()) &&
        isCreatedInPreviousRelease()) {
        return;
    }
    if (packageRelease.ustring() == u"2015.1") {
        return;
    }
    raise(Vantric::protectedModel::protectedModelVnprjVersionMismatch(name), block);
}

void ProtectedModelOPCReader::performConsistencyChecks(const vnsvString& name, const VNBlock* block) const
{
    checkForUnsupportedVantricVersion(name, block);
    checkForProtectedModelRenamed(name, block);
    if (!(hasProtectedModelWebview() && !hasSimulationSupport())) {
        checkProtectedModelPlatform(name, block);
    }
    checkForUnsupportedVnprjVersion(name, block);
}

void ProtectedModelOPCReader::performConsistencyChecksNoPlatform(const vnsvString& name, const VNBlock* block) const
{
    checkForUnsupportedVantricVersion(name, block);
    checkForProtectedModelRenamed(name, block);
}

void ProtectedModelOPCReader::checkIfGlobalVariableChecksumChanged() const
{
    const dxArray* record = property("interfaceVariableChecksum");
    const auto field = [&](const char* name) { return record == nullptr ? nullptr : dxGetField(record, 0, name); };
    const std::u16string stored = dxArrayToUString(field("checksum"));
    const matrix::unique_dxarray_ptr command(vnsvCreateDxArrayFromChars(u"get_modelref_global_variable_checksum"));
    const matrix::unique_dxarray_ptr file(vnsvCreateDxArrayFromChars(fileName.ustring()));
    const matrix::unique_dxarray_ptr sim(vnsvCreateDxArrayFromChars(u"SIM"));
    const matrix::unique_dxarray_ptr yes(dxCreateLogicalScalar(true));
    const dxArray* inputs[] = {command.get(),           file.get(),           sim.get(),
                               field("variables"),      field("inlineParameters"), field("ignoreCSCs"),
                               field("designDataLocation"), yes.get()};
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, 8, inputs, "vnprivate");
    const matrix::unique_dxarray_ptr result(output);
    if (dxArrayToUString(result.get()) != stored) {
        const dxArray* variables = field("variables");
        const std::u16string list =
            variables == nullptr ? std::u16string() : dxArrayToUString(dxGetField(variables, 0, "VarList"));
        raise(Vantric::protectedModel::protectedModelGlobalVariablesChanged(fileName, list), nullptr);
    }
}

// ---- passwords ----------------------------------------------------------------------------------

bool ProtectedModelOPCReader::doPasswordsMatchForModify() const
{
    return package->doPasswordsMatchForModify(getModelName());
}

bool ProtectedModelOPCReader::doPasswordsForRelationshipMatch(const vnsvString& relationshipName,
                                                              const vnsvString& year) const
{
    return package->doPasswordsForRelationshipMatch(relationshipName, year, getModelName());
}

bool ProtectedModelOPCReader::isRelationshipEncrypted(const vnsvString& relationshipName, const vnsvString& year) const
{
    return package->isRelationshipEncrypted(relationshipName, year);
}

} // namespace mdlref

VN_FILE_STATICS();
VN_DEFINE_FEATURE(XILSimulationOfCodeFromPreviousRelease, "Support SIL and PIL simulation of code from a previous release",
                  "mdlref_protected/ProtectedModelOPCReader", "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ProtectedModelVersionCompatibility,
                  "Protected models from release 2015.1 onward stay usable in later releases",
                  "mdlref_protected/ProtectedModelOPCReader", "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_TESTING_HOOK(ProtectedModelCleanupTest, "Prevent protected model cleanup for testing",
                       "mdlref_protected/ProtectedModelOPCReader", "Vantric Engine [Model Reference]", 0, nullptr);
VN_DEFINE_TESTING_HOOK(ProtectedModelNonBlocking, "Prevent blocking dialogs for testing",
                       "mdlref_protected/ProtectedModelOPCReader", "Vantric Engine [Model Reference]", 0, nullptr);
