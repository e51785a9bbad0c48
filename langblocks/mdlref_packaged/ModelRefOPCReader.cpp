#include "langblocks/mdlref_packaged/ModelRefOPCReader.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/TrustedPackageFolders.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/dxruntime/filesystem/create_path.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/TempfileGuard.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include <new>
#include <stdexcept>
#include <vector>

namespace mdlref {

namespace {

const vnsvString& masterInformationName()
{
    static const vnsvString name(u"masterInformation");
    return name;
}

} // namespace

ModelRefOPCReader::ModelRefOPCReader(const vnsvString& packageFileName) : ModelRefOPCPackageAccess(packageFileName)
{
    initialize();
}

ModelRefOPCReader::~ModelRefOPCReader()
{
    corePropertiesManager.reset();
    if (package != nullptr) {
        try {
            package->close();
        } catch (...) {
            // Closing a package opened for reading writes nothing; nothing is lost.
        }
    }
    release();
}

void ModelRefOPCReader::initialize()
{
    checkFileReadProperties(packageFileName, exceptionThrower);
    release();
    openPackage(opc::interfaces::OPEN_READ, &ModelRefOPCReader::release);
}

void ModelRefOPCReader::writePartsInRelationshipToDir(const vnsvString& directory, const vnsvString& relationshipName,
                                                      const vnsvString& year)
{
    requireTrustedPackageFolder(packageFileName);
    const auto pathOf = [this](const opc::model::Part& part, const vnsvString& folder,
                               const vnsvString& relationship) {
        fl::filesystem::path target = vn_services::filesystem::create_path(folder.ustring());
        bool found = false;
        bool below = false;
        for (const std::u16string& element : part.getName().getSegments()) {
            if (found) {
                target.append(element);
                below = true;
            } else if (element == relationship.ustring()) {
                found = true;
            }
        }
        // A part that does not lie below a folder of the relationship's name would be written over
        // the target folder itself.
        if (!below) {
            exceptionThrower->throwCorruptedFileException(packageFileName);
        }
        return target;
    };
    package->writePartsInRelationshipToDir(directory, relationshipName, year, pathOf);
}

vnsvString ModelRefOPCReader::getExtraInfoRelName(const vnsvString& first, const vnsvString& second)
{
    return vnsvString(u"extraInformation_" + first.ustring() + u"_" + second.ustring());
}

vnsvString ModelRefOPCReader::getExtraInformationYear()
{
    return vnsvString(u"2015");
}

matrix::unique_dxarray_ptr ModelRefOPCReader::retrieveFromPart(const vnsvString& relationshipName,
                                                               const char* variable, const char* className) const
{
    const vnsvString type = getRelationshipType(relationshipName, getExtraInformationYear(), getPackagedVnsvString());
    const std::vector<opc::model::Relationship> relationships = package->getRelationshipsByType(type.ustring());
    if (relationships.size() != 1) {
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
    matrix::unique_dxarray_ptr value;
    try {
        const opc::util::TempfileGuard dataFile(u"", u"", u"");
        const opc::model::Part& part = package->getPart(relationships.front().getTargetPartName());
        package->extractAndVerifyPart(part, vnsvString(dataFile.getFileName()));
        DVFFile* file = dvfOpen(fl::i18n::to_string(dataFile.getFileName()).c_str(), "r");
        if (file == nullptr) {
            exceptionThrower->throwCorruptedFileException(packageFileName);
        }
        value.reset(dvfGetVariable(file, variable));
        dvfClose(file);
        if (value == nullptr) {
            exceptionThrower->throwCorruptedFileException(packageFileName);
        }
        dxSetArrayScope(value.get(), DX_SCOPE_PERSISTENT);
    } catch (const opc::Exception& e) {
        exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
    } catch (const std::out_of_range&) {
        // No signatures part to check the record against.
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
    // Checked before the record is kept, so that a later call cannot hand out a record of the wrong class.
    if (!dxIsA(value.get(), className)) {
        exceptionThrower->throwCorruptedFileException(packageFileName);
    }
    return value;
}

matrix::unique_dxarray_ptr ModelRefOPCReader::retrieveExtraInformationFromPart(const vnsvString& relationshipName) const
{
    return retrieveFromPart(relationshipName, "gi", "Vantric.packagedmodel.Information");
}

matrix::unique_dxarray_ptr ModelRefOPCReader::retrieveMasterInformationFromPart() const
{
    return retrieveFromPart(masterInformationName(), "giMaster", "Vantric.packagedmodel.MasterInformation");
}

void ModelRefOPCReader::cacheExtraInformationIfNeeded(const vnsvString& relationshipName) const
{
    if (extraInformation.count(relationshipName) == 0) {
        matrix::unique_dxarray_ptr value = retrieveExtraInformationFromPart(relationshipName);
        extraInformation.emplace(relationshipName, std::move(value));
    }
}

void ModelRefOPCReader::cacheMasterInformationIfNeeded() const
{
    if (masterInformation == nullptr) {
        masterInformation = retrieveMasterInformationFromPart();
    }
}

matrix::unique_dxarray_ptr ModelRefOPCReader::getExtraInformation(const vnsvString& first,
                                                                  const vnsvString& second) const
{
    const vnsvString relationshipName = getExtraInfoRelName(first, second);
    cacheExtraInformationIfNeeded(relationshipName);
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(extraInformation.at(relationshipName).get());
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    return copy;
}

matrix::unique_dxarray_ptr ModelRefOPCReader::getMasterInformation() const
{
    cacheMasterInformationIfNeeded();
    matrix::unique_dxarray_ptr copy = matrix::detail::shared_copy(masterInformation.get());
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    return copy;
}

} // namespace mdlref

VN_FILE_STATICS();
