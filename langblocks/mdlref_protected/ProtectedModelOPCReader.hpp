#pragma once
// Reads a protected model's package: what the protected model supports, in which release it was
// made, whether it can be used here, its graphical interface, its variant and port details, and
// the extraction of the simulation target for the running platform into the cache folder.
//
// Every failure of the package raises the protected-model corrupted-file messages with the package
// file name. The extra information is a plain value read from a data file without running any code
// of the class it names, and taken only when it is of the expected class.
//
// A simulation target is compiled code that the engine loads. The package's checksums only tell a
// damaged package from a sound one (anyone can recompute them), so a target is written only for a
// package whose folder lies in one of the trusted protected-model folders (a setting, empty by
// default), and never from a target relationship whose encryption record was blanked.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/TrustedPackageFolders.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

VN_DECLARE_FEATURE(XILSimulationOfCodeFromPreviousRelease);
VN_DECLARE_FEATURE(ProtectedModelVersionCompatibility);
VN_DECLARE_TESTING_HOOK(ProtectedModelCleanupTest);
VN_DECLARE_TESTING_HOOK(ProtectedModelNonBlocking);

class VNBlock;
class vnsvDiagnosticImpl;
struct vnsGraphicalInterface;

namespace opc::model {
class Part;
}
namespace opc::zippackage {
class ZipPhysicalPackage;
}
namespace opc::props {
class CorePropertiesManager;
}

namespace mdlref {

class ProtectedModelExceptionThrower;
class ProtectedModelOPCHelper;
class ProtectedModelOPCPackage;

class VN_EXPORT ProtectedModelOPCReader {
public:
    explicit ProtectedModelOPCReader(const vnsvString& fileName);
    ProtectedModelOPCReader(const vnsvString& fileName, std::shared_ptr<ProtectedModelOPCHelper> helper);
    // Closes the package; an error while closing does not leave the destructor.
    virtual ~ProtectedModelOPCReader();
    ProtectedModelOPCReader(const ProtectedModelOPCReader&) = delete;
    ProtectedModelOPCReader& operator=(const ProtectedModelOPCReader&) = delete;

    virtual bool hasProtectedModelWebview() const;
    // "modes" is not "ViewOnly".
    virtual bool hasSimulationSupport() const;
    virtual bool hasSILSupport() const;
    virtual bool hasPILSupport() const;
    // "modes" is "CodeGeneration".
    virtual bool hasCodeGenerationSupport() const;
    // "codeInterface" is "Model reference".
    virtual bool hasModelReferenceCodeInterface() const;
    virtual bool hasCodeGenSupport() const;
    virtual bool isCreatedInPreviousRelease() const;
    virtual bool isCreatedIn16_2OrLater() const;
    // A copy of the property, or null when the extra information has none.
    virtual matrix::unique_dxarray_ptr getFieldFromExtraInformation(const vnsvString& name) const;
    virtual vnsvString getVnprjVersion() const;
    virtual vnsvString getModelName() const;
    virtual fl::filesystem::path getFileNameForSimTarget(const opc::model::Part& part) const;
    virtual void clearNatxFile(const fl::filesystem::path& file) const;
    virtual vnsvString getRelType(const vnsvString& relationshipName, const vnsvString& year) const;

    void setXCGSimMode(bool on) noexcept { xcgSimMode = on; }

    vnsvString getModelRefInfoFromExtraInformation() const;
    matrix::unique_dxarray_ptr getRootPortCompiledSignalObjects() const;
    matrix::unique_dxarray_ptr getModelTTR() const;
    matrix::unique_dxarray_ptr getSimInterfaceChecksum() const;
    matrix::unique_dxarray_ptr getExtraInformation() const;
    vnsvString getCodeGenTargetInterfaceChecksum() const;

    bool haveInlineVariantBlock() const;
    std::size_t getNumberOfInportsForVariants() const;
    std::size_t getNumberOfOutportsForVariants() const;
    vnsvString getVariantInfoForVirBusExpInport(int i) const;
    vnsvString getVariantInfoForVirBusExpOutport(int i) const;
    vnsvString getVariantInfoForOriginalInport(int k) const;
    vnsvString getVariantInfoForOriginalOutport(int k) const;
    bool getIsModelBlockInportFunctionCallInitiator(int i) const;

    vnsvString getVantricVersion() const;
    std::shared_ptr<vnsGraphicalInterface> getGraphicalInterface() const;

    vnsvString getSimTargetBaseName() const;
    static vnsvString getSimTargetYear();
    static vnsvString getExtraInformationYear();
    vnsvString getSimTargetRelationship() const;
    std::vector<vnsvString> getSimTargetPlatforms() const;
    std::optional<std::reference_wrapper<const opc::model::Part>> getSimTargetPartForPlatform(
        const vnsvString& platform) const;
    void writeSimTargetToFile(const vnsvString& platform) const;
    // Only for a package in a trusted folder (Vantric:protectedModel:ProtectedModelTargetNotTrusted
    // otherwise, before anything is written).
    void writePartsInRelationshipToDir(const vnsvString& directory, const vnsvString& relationshipName,
                                       const vnsvString& year) const;

    void performConsistencyChecks(const vnsvString& name, const VNBlock* block) const;
    void performConsistencyChecksNoPlatform(const vnsvString& name, const VNBlock* block) const;
    void checkForUnsupportedVantricVersion(const vnsvString& name, const VNBlock* block) const;
    void checkForProtectedModelRenamed(const vnsvString& name, const VNBlock* block) const;
    void checkProtectedModelPlatform(const vnsvString& name, const VNBlock* block) const;
    void checkForUnsupportedVnprjVersion(const vnsvString& name, const VNBlock* block) const;
    void checkIfGlobalVariableChecksumChanged() const;

    bool doPasswordsMatchForModify() const;
    bool doPasswordsForRelationshipMatch(const vnsvString& relationshipName, const vnsvString& year) const;
    bool isRelationshipEncrypted(const vnsvString& relationshipName, const vnsvString& year) const;

private:
    void open();
    void release() noexcept;
    void cacheExtraInformationIfNeeded() const;
    matrix::unique_dxarray_ptr retrieveExtraInformationFromPart() const;
    // The target part of the one relationship of the type, extracted and verified into a temporary
    // file that `use` reads.
    void withSinglePartFile(const std::u16string& relationshipType,
                            const std::function<void(const vnsvString&)>& use) const;
    const dxArray* property(const char* name) const;
    bool logicalProperty(const char* name) const;
    std::u16string textProperty(const char* name) const;
    vnsvString variantInfo(const char* property, int i) const;
    vnsvString variantInfoForOriginal(const char* indices, const char* property, int k) const;
    void requireTrustedFolder() const;

    vnsvString fileName;
    std::shared_ptr<ProtectedModelOPCHelper> helper;
    std::unique_ptr<ProtectedModelOPCPackage> package;
    bool xcgSimMode = false;
    std::unique_ptr<ProtectedModelExceptionThrower> exceptionThrower;
    std::unique_ptr<opc::zippackage::ZipPhysicalPackage> physicalPackage;
    std::unique_ptr<opc::props::CorePropertiesManager> corePropertiesManager;
    mutable matrix::unique_dxarray_ptr extraInformation;
    mutable std::shared_ptr<vnsGraphicalInterface> graphicalInterface;
};

// The place of a simulation-target file in the cache folder ("Vantric.fileGenControl"): the folder
// joined with the file name, or the folder alone for an empty name.
VN_EXPORT fl::filesystem::path computeFileNameForSimTarget(const fl::filesystem::path& fileName);

// The diagnostic of the message on the block when one is given, else about no object.
VN_EXPORT vnsvDiagnosticImpl* createDiagnostic(const resource_core::BaseMsgID& message, const VNBlock* block);

} // namespace mdlref
