#pragma once
// A model-artefact package: an OPC package whose parts each carry a checksum, kept in the signatures
// part "/info/partSignatures.xml", and whose parts can be extracted to files.
//
// The checksum (the salted digest of PackagedModelUtils) guards against damaged or changed parts;
// it proves nothing about who wrote a package.
//
// Extraction never writes outside the folder it is given and never through a symbolic link: a part
// goes into a temporary file beside its target, is checked there and only then renamed over the
// target, so a failure leaves neither a half-written file nor a temporary one. Folders made for a
// part that then fails are removed again.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/modeling/opc/OpcTypes.hpp"
#include "platform/modeling/opc/Package.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

VN_DECLARE_TESTING_HOOK(ProtectedModelPartChecksumChecks);

namespace opc::interfaces {
class IPhysicalPackage;
}

namespace mdlref {

class ExceptionThrower;
class ModelRefOPCHelper;
class ModelRefOPCPartDefinition;
class ModelRefOPCRelationshipDefinition;

// How much one extraction (writePartsInRelationshipToDir) may write, a setting: at most
// maxPartBytes for any one part and maxExtractionBytes for all the parts it writes out of the
// package together; 256 MiB and 1 GiB unless set otherwise. The bounds are read from the sizes the
// package states, before anything is written: a package beyond them is refused with the
// corrupted-package message, and reading a part never gives more than its stated size.
struct VN_EXPORT ExtractionBounds {
    std::uint64_t maxPartBytes = std::uint64_t{256} << 20;
    std::uint64_t maxExtractionBytes = std::uint64_t{1} << 30;
};
VN_EXPORT ExtractionBounds getExtractionBounds();
VN_EXPORT void setExtractionBounds(const ExtractionBounds& bounds);

// Where a part of a relationship goes: from the part, the folder and the relationship name.
using PartPathFunction =
    std::function<fl::filesystem::path(const opc::model::Part&, const vnsvString&, const vnsvString&)>;

class VN_EXPORT ModelRefOPCPackage {
public:
    // The thrower becomes the package's; the physical package and the helper stay the caller's and
    // must outlive the package.
    ModelRefOPCPackage(opc::interfaces::IPhysicalPackage& physical, const vnsvString& packageFileName,
                       ExceptionThrower* thrower, const ModelRefOPCHelper& helper);
    // The same with the cache thrower.
    ModelRefOPCPackage(opc::interfaces::IPhysicalPackage& physical, const vnsvString& packageFileName,
                       const ModelRefOPCHelper& helper);
    ModelRefOPCPackage(const ModelRefOPCPackage&) = delete;
    ModelRefOPCPackage& operator=(const ModelRefOPCPackage&) = delete;

    // Never closes: a package destroyed without close keeps none of its changes.
    virtual ~ModelRefOPCPackage();
    // Extracts the part to the path unless an up-to-date copy is there; the three texts say which
    // part it is to derived packages.
    virtual void checkAndExtractPart(const vnsvString& modelName, const vnsvString& relationshipName,
                                     const vnsvString& year, const opc::model::Part& part,
                                     const fl::filesystem::path& target, bool notifyPathManager) const;
    virtual void extraOpenActions(opc::interfaces::OpenMode mode);
    virtual void extraCloseActions();
    virtual void extraAddRelationshipActions(const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition);
    virtual void extraDeleteRelationshipActions(const std::u16string& id, const vnsvString& relationshipName,
                                                const vnsvString& year);
    virtual vnsvString getPurpose() const;

    void setCompressionTypeBasedOnFeatureValue();
    opc::model::Package* getOPCPackagePtr() const noexcept { return opcPackage.get(); }
    const opc::model::Part& getPart(const opc::model::PartName& name) const;
    std::vector<opc::model::Relationship> getRelationshipsByType(const std::u16string& type) const;

    void open(opc::interfaces::OpenMode mode);
    // Writes the signatures part when parts were added or deleted, then closes the package model.
    void close();

    opc::model::Part& createPart(const opc::model::PartName& name, const opc::model::ContentType& contentType);
    opc::model::Relationship createInternalRelationship(const std::u16string& type, const opc::model::URI& target);
    void addPart(const std::unique_ptr<ModelRefOPCPartDefinition>& definition);
    void addRelationship(const std::unique_ptr<ModelRefOPCRelationshipDefinition>& definition);
    void addRelationshipsAndParts(const std::vector<std::unique_ptr<ModelRefOPCPartDefinition>>& parts,
                                  const std::vector<std::unique_ptr<ModelRefOPCRelationshipDefinition>>& relationships);
    void recordHashForPart(const std::unique_ptr<ModelRefOPCPartDefinition>& definition) const;
    void deletePart(const opc::model::PartName& name);
    void removeChecksumForPart(const opc::model::PartName& name) const;
    void deleteRelationship(const std::u16string& id, const vnsvString& relationshipName, const vnsvString& year);

    // The stored checksum of the part, or empty text.
    vnsvString getStoredChecksumForPart(const opc::model::Part& part) const;
    // Loads the signatures part once; a package without one raises std::out_of_range.
    void cachePartChecksums() const;
    // Writes the part's bytes to the file; a file that cannot be opened or written raises the
    // thrower's no-write-permission or corrupted-file error, and what was written is removed.
    void extractPartToFileName(const opc::model::Part& part, const vnsvString& fileName, bool notifyPathManager) const;
    // Raises the thrower's corrupted-file error when the file does not match the part's checksum.
    void checkExtractedPartConsistency(const opc::model::Part& part, const vnsvString& fileName) const;
    void extractAndVerifyPart(const opc::model::Part& part, const vnsvString& fileName, bool notifyPathManager) const;
    void extractAndVerifyPart(const opc::model::Part& part, const vnsvString& fileName) const;
    bool extractionRequired(const opc::model::Part& part, const fl::filesystem::path& target) const;
    void setupForPartExtraction(const fl::filesystem::path& target) const;
    void checkAndExtractPart(const vnsvString& modelName, const vnsvString& relationshipName, const vnsvString& year,
                             const opc::model::Part& part, const fl::filesystem::path& target) const;
    // Extracts the target parts of every relationship of that name and year under the folder, all
    // or nothing: every part is written and checked beside its target first, and only then do they
    // all take their places; a failure on the way leaves every file there as it was. A part without
    // a stored checksum, or beyond the extraction bounds, is refused before anything is written.
    void writePartsInRelationshipToDir(const vnsvString& directory, const vnsvString& relationshipName,
                                       const vnsvString& year, const PartPathFunction& pathFunction) const;

protected:
    void writeBackSignaturePart();
    // Writes a file through a temporary file in its folder: fill writes (and may check) the temporary
    // file, which then replaces the target. On any failure the temporary file is removed; a target
    // that is a symbolic link or a folder is refused.
    void writeFileSafely(const fl::filesystem::path& target, const std::function<void(const vnsvString&)>& fill) const;
    // Extracts the part through a temporary file beside the target: written, handed to the
    // transform (when given) to turn into the plain file, checked, and only then renamed over the
    // target. Folders made for it are removed again when it fails.
    void extractCheckedPart(const opc::model::Part& part, const fl::filesystem::path& target, bool notifyPathManager,
                            const std::function<void(const vnsvString&)>& transform) const;
    // Raises the thrower's error for a file that could not be written.
    [[noreturn]] void raiseWriteFailure(const std::string& what, const vnsvString& fileName, int error) const;

    // While an extraction runs, the files written beside their targets that still wait to take
    // their places, and the folders made for them (writeFileSafely holds its renames here).
    struct PendingExtraction;
    mutable PendingExtraction* pendingExtraction = nullptr;
    // Puts every pending file in its place, or, when one cannot be, every target back as it was.
    void placePendingFiles(PendingExtraction& pending) const;

    std::unique_ptr<opc::model::Package> opcPackage;
    vnsvString packageFileName;
    const ModelRefOPCHelper& helper;
    std::unique_ptr<ExceptionThrower> exceptionThrower;
    std::int32_t compressionType = 0;
    std::int32_t openMode = opc::interfaces::OPEN_WRITE;
    bool relationshipsChanged = false;
    bool partsChanged = false;
    mutable std::map<opc::model::PartName, vnsvString> partChecksums;
    // Whether the stored checksums were read (a new package has none to read).
    mutable bool partChecksumsLoaded = false;
};

// Checks of a package file before it is opened; each raises the thrower's error.
VN_EXPORT bool hasPermissions(const vnsvString& fileName, unsigned mask);
VN_EXPORT void checkFileExists(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower);
VN_EXPORT void checkFileReadProperties(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower);
VN_EXPORT void checkFileWriteProperties(const vnsvString& fileName, std::unique_ptr<ExceptionThrower>& thrower);

} // namespace mdlref
