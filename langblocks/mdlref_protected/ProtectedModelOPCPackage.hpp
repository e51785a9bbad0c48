#pragma once
// The package of a protected model (purpose "protected"). Relationships whose parts are stored
// enciphered each have a record in the encryption part "/info/encryption.xml": the hash of the
// relationship's password and the initialisation vector. The package also keeps the hash of the
// modify password that gates editing.
//
// The records are the numeric product's: this package only keeps them, compares password hashes
// (in constant time) and hands files, passwords and vectors to the protected-model helper. An
// enciphered part is deciphered in a temporary file beside its target and checked against the
// plain file's checksum before it replaces anything; a wrong password writes nothing.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"

#include <map>
#include <memory>

namespace mdlref {

class ProtectedModelOPCHelper;

// The record of one enciphered relationship type.
struct VN_EXPORT EncryptionInfo {
    vnsvString initVector;
    vnsvString passwordHash;
};

class VN_EXPORT ProtectedModelOPCPackage : public ModelRefOPCPackage {
public:
    // The physical package and the helper stay the caller's and must outlive the package.
    ProtectedModelOPCPackage(opc::interfaces::IPhysicalPackage& physical, const vnsvString& packageFileName,
                             const ModelRefOPCHelper& helper);
    ~ProtectedModelOPCPackage() override;

    void checkAndExtractPart(const vnsvString& modelName, const vnsvString& relationshipName, const vnsvString& year,
                             const opc::model::Part& part, const fl::filesystem::path& target,
                             bool notifyPathManager) const override;
    using ModelRefOPCPackage::checkAndExtractPart;
    void extraOpenActions(opc::interfaces::OpenMode mode) override;
    void extraCloseActions() override;
    void extraAddRelationshipActions(const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition) override;
    void extraDeleteRelationshipActions(const std::u16string& id, const vnsvString& relationshipName,
                                        const vnsvString& year) override;
    vnsvString getPurpose() const override;
    // Only the exact text "true" makes the package record a modify-password hash.
    virtual void setModifiable(const vnsvString& value);

    // A record with both texts set.
    bool isRelationshipEncrypted(const vnsvString& relationshipName, const vnsvString& year) const;
    // A record whose hash or vector is empty: a relationship that counts as plain although the
    // package names it as enciphered.
    bool hasBlankedEncryptionRecord(const vnsvString& relationshipName, const vnsvString& year) const;
    bool doPasswordsForRelationshipMatch(const vnsvString& relationshipName, const vnsvString& year,
                                         const vnsvString& modelName) const;
    bool doPasswordsMatchForModify(const vnsvString& modelName) const;
    void decryptFile(const fl::filesystem::path& file, const vnsvString& relationshipName, const vnsvString& year,
                     const vnsvString& modelName) const;

    void cacheEncryptionInfo() const;
    void writeBackEncryptionInfo();
    void addRelationshipToEncryptionInfo(const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition) const;
    void removeRelationshipFromEncryptionInfo(const vnsvString& relationshipName, const vnsvString& year) const;
    void setEncryptionInfoForRelationship(const vnsvString& relationshipName, const vnsvString& year,
                                          std::shared_ptr<EncryptionInfo> info);

    // The records (read first when they were not yet), for the writer and the tests.
    const std::map<vnsvString, std::shared_ptr<EncryptionInfo>>& getEncryptionInfo() const
    {
        cacheEncryptionInfo();
        return encryptionInfo;
    }
    bool isModifiable() const noexcept { return modifiable; }

    // --- edits that do not check the modify password
    // When set, a rewritten encryption part keeps the modify-password hash read from the package
    // instead of hashing what the password manager answers now: an edit that never checked the
    // modify password must neither drop nor replace it.
    void setKeepStoredModifyHash(bool keep) noexcept { keepStoredModifyHash = keep; }

private:
    vnsvString keyOf(const vnsvString& relationshipName, const vnsvString& year) const;
    std::shared_ptr<EncryptionInfo> recordOf(const vnsvString& relationshipName, const vnsvString& year) const;

    mutable std::map<vnsvString, std::shared_ptr<EncryptionInfo>> encryptionInfo;
    mutable bool encryptionInfoCached = false;
    mutable std::u16string modifyPasswordHash;
    bool modifiable = false;
    // --- edits that do not check the modify password
    bool keepStoredModifyHash = false;
};

} // namespace mdlref
