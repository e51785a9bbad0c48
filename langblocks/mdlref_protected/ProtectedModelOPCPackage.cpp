#include "langblocks/mdlref_protected/ProtectedModelOPCPackage.hpp"

#include "langblocks/mdlref_packaged/ExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/SecretText.hpp"
#include "langblocks/mdlref_protected/ProtectedModelExceptionThrower.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"

#include <xercesc/dom/DOM.hpp>

#include <istream>
#include <ostream>

namespace mdlref {

namespace {

const char16_t* const kEncryptionNamespacePath = u"vantric/2013/encryptionHashesIVs";

} // namespace

ProtectedModelOPCPackage::ProtectedModelOPCPackage(opc::interfaces::IPhysicalPackage& physical,
                                                   const vnsvString& packageFileName, const ModelRefOPCHelper& helper)
    : ModelRefOPCPackage(physical, packageFileName, new ProtectedModelExceptionThrower(), helper)
{
    compressionType = 2;
}

ProtectedModelOPCPackage::~ProtectedModelOPCPackage() = default;

vnsvString ProtectedModelOPCPackage::getPurpose() const
{
    return getProtectedVnsvString();
}

void ProtectedModelOPCPackage::setModifiable(const vnsvString& value)
{
    modifiable = value.ustring() == u"true";
}

void ProtectedModelOPCPackage::extraOpenActions(opc::interfaces::OpenMode mode)
{
    if (mode == opc::interfaces::OPEN_EDIT) {
        setModifiable(vnsvString(u"true"));
    }
}

void ProtectedModelOPCPackage::extraCloseActions()
{
    if (relationshipsChanged) {
        writeBackEncryptionInfo();
    }
}

void ProtectedModelOPCPackage::extraAddRelationshipActions(
    const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition)
{
    addRelationshipToEncryptionInfo(definition);
}

void ProtectedModelOPCPackage::extraDeleteRelationshipActions(const std::u16string&, const vnsvString& relationshipName,
                                                              const vnsvString& year)
{
    removeRelationshipFromEncryptionInfo(relationshipName, year);
}

vnsvString ProtectedModelOPCPackage::keyOf(const vnsvString& relationshipName, const vnsvString& year) const
{
    return getRelationshipType(relationshipName, year, getPurpose());
}

std::shared_ptr<EncryptionInfo> ProtectedModelOPCPackage::recordOf(const vnsvString& relationshipName,
                                                                   const vnsvString& year) const
{
    cacheEncryptionInfo();
    const auto it = encryptionInfo.find(keyOf(relationshipName, year));
    return it == encryptionInfo.end() ? nullptr : it->second;
}

// ---- the encryption part ------------------------------------------------------------------------

void ProtectedModelOPCPackage::cacheEncryptionInfo() const
{
    if (encryptionInfoCached) {
        return;
    }
    const std::vector<opc::model::Relationship> relationships =
        getRelationshipsByType(getEncryptionPartRelationship());
    if (relationships.empty()) {
        return;
    }
    const opc::model::Part& part = opcPackage->getPart(relationships.front().getTargetPartName());
    const std::unique_ptr<std::istream> in = part.getInputStream();
    const auto document = opc::xml::XMLHelper::parse(*in, fl::i18n::to_string(packageFileName.ustring()) + ":" +
                                                              fl::i18n::to_string(part.getName().toString()));
    const xercesc::DOMElement& root = *document->getDocumentElement();
    const std::vector<xercesc::DOMElement*> modHashes = opc::xml::XMLHelper::getElementsByTagName(root, u"ModHash");
    if (modHashes.size() == 1) {
        modifyPasswordHash = opc::xml::XMLHelper::getAttribute(*modHashes.front(), u"ModHashVal");
    }
    for (const xercesc::DOMElement* e : opc::xml::XMLHelper::getElementsByTagName(root, u"hash")) {
        auto record = std::make_shared<EncryptionInfo>();
        record->passwordHash = vnsvString(opc::xml::XMLHelper::getAttribute(*e, u"sha2"));
        record->initVector = vnsvString(opc::xml::XMLHelper::getAttribute(*e, u"initVector"));
        encryptionInfo.insert_or_assign(vnsvString(opc::xml::XMLHelper::getAttribute(*e, u"relationship")),
                                        std::move(record));
    }
    encryptionInfoCached = true;
}

void ProtectedModelOPCPackage::writeBackEncryptionInfo()
{
    const std::u16string relationshipType = getEncryptionPartRelationship();
    if (keepStoredModifyHash) {
        // Read before the part goes.
        cacheEncryptionInfo();
    }
    if (openMode == opc::interfaces::OPEN_EDIT) {
        for (const opc::model::Relationship& r : opcPackage->getRelationshipsByType(relationshipType)) {
            const opc::model::PartName target = opcPackage->getPart(r.getTargetPartName()).getName();
            opcPackage->deleteRelationship(r.getId());
            opcPackage->deletePart(target);
        }
    }
    opc::model::Part& part = opcPackage->createPart(
        getEncryptionPartName(), getEncryptionPartContentType(),
        opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_MAXIMUM, 0));
    opcPackage->createRelationship(relationshipType, part.getURI(), u"");

    const auto document = opc::xml::XMLHelper::createDocument();
    (*document)->setXmlStandalone(true);
    const std::u16string ns = getSchemaBaseURI().ustring() + kEncryptionNamespacePath;
    xercesc::DOMElement* root = (*document)->createElementNS(ns.c_str(), u"encryption");
    (*document)->appendChild(root);

    if (keepStoredModifyHash) {
        if (!modifyPasswordHash.empty()) {
            xercesc::DOMElement* e = (*document)->createElementNS(nullptr, u"ModHash");
            opc::xml::XMLHelper::setAttribute(*e, u"ModHashVal", modifyPasswordHash);
            root->appendChild(e);
        }
    } else if (const SecretText modifyPassword =
                   helper.getPasswordForModify(getModelNameFromFileName(packageFileName));
               !modifyPassword.empty() && modifiable) {
        xercesc::DOMElement* e = (*document)->createElementNS(nullptr, u"ModHash");
        opc::xml::XMLHelper::setAttribute(*e, u"ModHashVal", helper.getSHA256Hash(modifyPassword).ustring());
        root->appendChild(e);
    }
    for (const auto& [key, record] : encryptionInfo) {
        xercesc::DOMElement* e = (*document)->createElementNS(nullptr, u"hash");
        opc::xml::XMLHelper::setAttribute(*e, u"relationship", key.ustring());
        opc::xml::XMLHelper::setAttribute(*e, u"sha2", record->passwordHash.ustring());
        opc::xml::XMLHelper::setAttribute(*e, u"initVector", record->initVector.ustring());
        root->appendChild(e);
    }
    opc::xml::XMLHelper::write(*document->get(), part.getOutputStream());
}

void ProtectedModelOPCPackage::addRelationshipToEncryptionInfo(
    const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition) const
{
    if (openMode == opc::interfaces::OPEN_EDIT) {
        cacheEncryptionInfo();
    }
    const vnsvString hash = definition->getHash();
    if (hash.empty()) {
        return;
    }
    const vnsvString key = definition->getRelationshipType();
    if (encryptionInfo.count(key) != 0) {
        return;
    }
    encryptionInfo.emplace(key, std::make_shared<EncryptionInfo>(EncryptionInfo{definition->getIV(), hash}));
}

void ProtectedModelOPCPackage::removeRelationshipFromEncryptionInfo(const vnsvString& relationshipName,
                                                                    const vnsvString& year) const
{
    cacheEncryptionInfo();
    encryptionInfo.erase(keyOf(relationshipName, year));
}

void ProtectedModelOPCPackage::setEncryptionInfoForRelationship(const vnsvString& relationshipName,
                                                                const vnsvString& year,
                                                                std::shared_ptr<EncryptionInfo> info)
{
    encryptionInfo.insert_or_assign(keyOf(relationshipName, year), std::move(info));
}

// ---- passwords ----------------------------------------------------------------------------------

bool ProtectedModelOPCPackage::isRelationshipEncrypted(const vnsvString& relationshipName, const vnsvString& year) const
{
    const std::shared_ptr<EncryptionInfo> record = recordOf(relationshipName, year);
    return record != nullptr && !record->passwordHash.empty() && !record->initVector.empty();
}

bool ProtectedModelOPCPackage::hasBlankedEncryptionRecord(const vnsvString& relationshipName,
                                                          const vnsvString& year) const
{
    const std::shared_ptr<EncryptionInfo> record = recordOf(relationshipName, year);
    return record != nullptr && (record->passwordHash.empty() || record->initVector.empty());
}

bool ProtectedModelOPCPackage::doPasswordsForRelationshipMatch(const vnsvString& relationshipName,
                                                               const vnsvString& year,
                                                               const vnsvString& modelName) const
{
    if (!isRelationshipEncrypted(relationshipName, year)) {
        return false;
    }
    const SecretText password = helper.getPasswordForRelationship(modelName, relationshipName);
    const vnsvString hash = helper.getSHA256Hash(password);
    return equalInConstantTime(hash.ustring(), recordOf(relationshipName, year)->passwordHash.ustring());
}

bool ProtectedModelOPCPackage::doPasswordsMatchForModify(const vnsvString& modelName) const
{
    cacheEncryptionInfo();
    if (modifyPasswordHash.empty()) {
        return false;
    }
    const SecretText password = helper.getPasswordForModify(modelName);
    if (password.empty()) {
        return false;
    }
    return equalInConstantTime(helper.getSHA256Hash(password).ustring(), modifyPasswordHash);
}

void ProtectedModelOPCPackage::decryptFile(const fl::filesystem::path& file, const vnsvString& relationshipName,
                                           const vnsvString& year, const vnsvString& modelName) const
{
    const SecretText password = helper.getPasswordForRelationship(modelName, relationshipName);
    const std::shared_ptr<EncryptionInfo> record = recordOf(relationshipName, year);
    helper.decrypt(vnsvString(file.ustring()), password, record == nullptr ? vnsvString() : record->initVector);
}

// ---- extraction ---------------------------------------------------------------------------------

void ProtectedModelOPCPackage::checkAndExtractPart(const vnsvString& modelName, const vnsvString& relationshipName,
                                                   const vnsvString& year, const opc::model::Part& part,
                                                   const fl::filesystem::path& target, bool notifyPathManager) const
{
    if (!extractionRequired(part, target)) {
        return;
    }
    if (!isRelationshipEncrypted(relationshipName, year)) {
        extractCheckedPart(part, target, notifyPathManager, nullptr);
        return;
    }
    if (!doPasswordsForRelationshipMatch(relationshipName, year, modelName)) {
        // Before anything is written: a file already at the target stays as it was.
        throw fl::except::Exception<Vantric::protectedModel::ProtectedModelWrongPassword>(target.ustring());
    }
    extractCheckedPart(part, target, notifyPathManager, [&](const vnsvString& temporary) {
        try {
            decryptFile(fl::filesystem::path(temporary.ustring()), relationshipName, year, modelName);
        } catch (const opc::Exception& e) {
            exceptionThrower->throwCorruptedFileExceptionDetailed(packageFileName, e);
        }
    });
}

} // namespace mdlref

VN_FILE_STATICS();
