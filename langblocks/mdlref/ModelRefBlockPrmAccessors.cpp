#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "messages/Vantric/protectedModel.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace {

namespace prm = mdlref::prm;

// The subsystem that owns the block's graph when the graph is not a root graph, else null.
VNBlock* owningSubsystem(const VNBlock* block) noexcept
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph == nullptr || graph->getOwnerKind() == vnGraph::OWNER_ROOT) {
        return nullptr;
    }
    VNBlock* owner = graph->GraphGetOwner();
    return owner != nullptr && owner->getBlockType() == SUBSYSTEM_BLOCK ? owner : nullptr;
}

// The processor-in-the-loop data of a diagram's model blocks, by block handle (a handle names one
// block for good, so a later block never sees an earlier one's data); the store owns its copies.
class PILDataStore {
public:
    explicit PILDataStore(const VNRootBD*) {}
    const dxArray_tag* find(double handle) const
    {
        const auto it = mData.find(handle);
        return it == mData.end() ? nullptr : it->second.get();
    }
    void put(double handle, std::unique_ptr<dxArray_tag, TDxArrayDeleter> data) { mData[handle] = std::move(data); }
    void erase(double handle) { mData.erase(handle); }

private:
    std::unordered_map<double, std::unique_ptr<dxArray_tag, TDxArrayDeleter>> mData;
};

PILDataStore& pilStore(const VNRootBD* diagram)
{
    return diagram->getOpaqueSlot<PILDataStore>(VNRootBD::SLOT_MDLREF_PIL_DATA, diagram);
}

// What the protected model's package allows; `read` is false when it could not be opened or read.
struct PackageSupport {
    bool read = false;
    bool sil = false;
    bool pil = false;
    bool codeGeneration = false;
    bool modelReferenceInterface = false;
};

// Reads the package the dispatcher finds for the block. A package that cannot be read supports
// nothing beyond Accelerator mode; its failure is reported as a warning.
PackageSupport readPackage(const VNBlock* block, bool codeInterface)
{
    PackageSupport support;
    try {
        const mdlref::ProtectedModelOPCReader reader(mdlref::askDispatcherForModelFileInformation(block).modelFile);
        if (codeInterface) {
            support.codeGeneration = reader.hasCodeGenerationSupport();
            support.modelReferenceInterface = support.codeGeneration && reader.hasModelReferenceCodeInterface();
        } else {
            support.sil = reader.hasSILSupport();
            support.pil = reader.hasPILSupport();
        }
        support.read = true;
    } catch (const fl::except::IException& e) {
        vnsvReportAsWarning(vnsvCreateDiagnosticFromIException(e, true));
        support = PackageSupport{};
    }
    return support;
}

vnsvDiagnosticImpl* storeEnum(VNBlock* block, int index, int value)
{
    try {
        block->setGrEnumParamValue(index, value);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    return nullptr;
}

} // namespace

namespace mdlref {

bool GetMdlRefHasVariants(const VNBlock* block)
{
    return block != nullptr && block->getGrParamIntValue(prm::Variant) == 1;
}

bool GetMdlRefHasCodeVariants(const VNBlock* block)
{
    return GetMdlRefHasVariants(block) && block->getGrParamIntValue(prm::GeneratePreprocessorConditionals) == 1 &&
           block->getGrParamUValue(prm::OverrideUsingVariant, false).empty() &&
           VNRootBDAPI::getIsDPTTarget(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
}

} // namespace mdlref

vnsvDiagnosticImpl* SetModelRefNameDialog(VNBlock* block, const std::u16string& name)
{
    block->setGrParamValue(prm::ModelNameDialog, name);
    const std::u16string stripped = mdlref::removeMdlExtensionsFromFileName(vnsvString(name)).ustring();
    if (block->getGrParamUValue(prm::ModelName, false) == stripped) {
        return nullptr;
    }
    block->setGrParamValue(prm::ModelName, stripped);
    UpdateModelBlockRefModelNamesForLogging(block);
    if (auto* modelBlock = dynamic_cast<ModelRefBlock*>(block)) {
        modelBlock->setModelMaskTimeStamp(ModelMaskTimeStamp());
    }
    return nullptr;
}

vnsvDiagnosticImpl* SetModelRefName(VNBlock* block, const std::string& name)
{
    return SetModelRefNameDialog(block, fl::i18n::to_ustring(name));
}

vnsvString GetModelRefNameDialog(const VNBlock* block)
{
    return vnsvString(block->getGrParamUValue(prm::ModelNameDialog, false));
}

std::u16string GetModelRefFile(VNBlock* block)
{
    const std::u16string name = block->getGrParamUValue(prm::ModelName, false);
    std::u16string file;
    if (!name.empty()) {
        if (mdlref::isModelRefDefaultModelName(std::u16string_view(name))) {
            file = name;
        } else {
            const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(block);
            if (!info.modelFile.empty()) {
                file = std::filesystem::path(fl::i18n::to_string(info.modelFile.ustring())).filename().u16string();
            }
        }
    }
    block->setGrParamValue(prm::ModelFile, file);
    return block->getGrParamUValue(prm::ModelFile, false);
}

std::u16string get_model_blk_entry_point(const VNBlock* block)
{
    return block->getGrParamUValue(prm::EntryPoint, false);
}

void GetModelRefParameters(VNBlock* block, bool codeVariantsOnly, int queryIndex, std::vector<std::string>& out)
{
    out.clear();
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    const bool perVariant = modelBlock != nullptr && !modelBlock->getVariants().empty() &&
                            (mdlref::GetMdlRefHasCodeVariants(block) ||
                             (!codeVariantsOnly && mdlref::GetMdlRefHasVariants(block)));
    if (perVariant) {
        const ModelRefVariants& variants = modelBlock->getVariants();
        out.reserve(variants.numVariants());
        for (auto it = variants.begin(); !it.atEnd(); ++it) {
            switch (queryIndex) {
            case prm::ModelNameDialog:
                out.push_back(it.modelNameDialog());
                break;
            case prm::ModelFile:
                out.push_back(it.modelFile());
                break;
            case prm::ModelName:
                out.push_back(it.modelName());
                break;
            case prm::ParameterArgumentValues:
                out.push_back(it.parameterArgumentValues());
                break;
            case prm::SimulationMode:
                out.push_back(it.simulationMode());
                break;
            case prm::ProtectedModel:
                out.push_back(mdlref::askDispatcherForModelFileInformation(it.fieldStringU(mdlref::PrmDescsData::sMODELNAME))
                                      .isProtected
                                  ? "on"
                                  : "off");
                break;
            default:
                out.emplace_back();
            }
        }
        return;
    }
    switch (queryIndex) {
    case prm::ModelNameDialog:
        out.push_back(fl::i18n::to_string(block->getGrParamUValue(prm::ModelNameDialog, false)));
        break;
    case prm::ModelFile:
        out.push_back(fl::i18n::to_string(GetModelRefFile(block)));
        break;
    case prm::ModelName:
        out.push_back(fl::i18n::to_string(mdlref::GetModelRefName(block)));
        break;
    case prm::ParameterArgumentValues:
        out.push_back(fl::i18n::to_string(block->getGrParamUValue(prm::ParameterArgumentValues, false)));
        break;
    case prm::SimulationMode: {
        const char* text = EnumMsgIds_EnumValue_to_string(&mdlref::PrmDescsData::MdlRefBlkSimulationMode_EnumStr(),
                                                          get_model_blk_sim_mode(block), false);
        out.emplace_back(text == nullptr ? "" : text);
        break;
    }
    case prm::ProtectedModel:
        out.emplace_back(mdlref::askDispatcherForModelFileInformation(block).isProtected ? "on" : "off");
        break;
    default:
        out.emplace_back();
    }
}

mdlref::MdlRefBlkSimulationMode get_model_blk_sim_mode(const VNBlock* block)
{
    return static_cast<mdlref::MdlRefBlkSimulationMode>(block->getGrEnumPrmValue(prm::SimulationMode));
}

vnsvDiagnosticImpl* set_model_blk_sim_mode(VNBlock* block, mdlref::MdlRefBlkSimulationMode mode)
{
    if (mdlref::didModelBlockReferenceProtectedModelAtLastRefresh(block)) {
        // An unreadable package supports no mode that needs its code: Accelerator only.
        const bool needsPackage = mode == mdlref::MDLREF_SIL || mode == mdlref::MDLREF_PIL;
        const PackageSupport support = needsPackage ? readPackage(block, false) : PackageSupport{};
        const bool refused = mode == mdlref::MDLREF_NORMAL || (mode == mdlref::MDLREF_SIL && !support.sil) ||
                             (mode == mdlref::MDLREF_PIL && !support.pil);
        if (refused) {
            const char* text = EnumMsgIds_EnumValue_to_string(&mdlref::PrmDescsData::MdlRefBlkSimulationMode_EnumStr(),
                                                              mode, false);
            return vnsvCreateDiagnostic(Vantric::protectedModel::UnsupportedSimulationModeForThisProtectedModel(
                                            text == nullptr ? "" : text, block->getFullPath(), mdlref::GetModelRefName(block)),
                                        "");
        }
    }
    if (mode != mdlref::MDLREF_SIL && mode != mdlref::MDLREF_PIL) {
        if (vnsvDiagnosticImpl* failed = set_PILData(block, nullptr)) {
            return failed;
        }
    }
    return storeEnum(block, prm::SimulationMode, mode);
}

mdlref::MdlRefBlkCodeInterface get_model_blk_code_interface(const VNBlock* block)
{
    if (mdlref::GetMdlRefHasVariants(block)) {
        return mdlref::MDLREF_CODE_INTERFACE_MDLREF;
    }
    return static_cast<mdlref::MdlRefBlkCodeInterface>(block->getGrEnumPrmValue(prm::CodeInterface));
}

vnsvDiagnosticImpl* set_model_blk_code_interface(VNBlock* block, mdlref::MdlRefBlkCodeInterface codeInterface)
{
    if (!mdlref::didModelBlockReferenceProtectedModelAtLastRefresh(block)) {
        return storeEnum(block, prm::CodeInterface, codeInterface);
    }
    const PackageSupport support = readPackage(block, true);
    if (support.read && !support.codeGeneration) {
        return storeEnum(block, prm::CodeInterface, codeInterface);
    }
    // An unreadable package cannot vouch for either interface: only the value the block already
    // holds stays.
    const bool matches = support.read ? (codeInterface == mdlref::MDLREF_CODE_INTERFACE_MDLREF) ==
                                            support.modelReferenceInterface
                                      : block->getGrEnumPrmValue(prm::CodeInterface) == codeInterface;
    if (!matches) {
        return vnsvCreateDiagnostic(Vantric::protectedModel::ProtectedModelNonMatchingCodeInterface(
                                        block->getFullPath(), mdlref::GetModelRefName(block)),
                                    "");
    }
    return storeEnum(block, prm::CodeInterface, codeInterface);
}

const dxArray_tag* get_PILData(const VNBlock* block, int)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : pilStore(diagram).find(block->getHandle());
}

vnsvDiagnosticImpl* set_PILData(VNBlock* block, const dxArray_tag* data, int)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (diagram == nullptr) {
        return nullptr;
    }
    PILDataStore& store = pilStore(diagram);
    if (data == nullptr || dxIsEmpty(data)) {
        store.erase(block->getHandle());
        return nullptr;
    }
    // The copy is made first, so that a failed copy leaves the stored data as it was.
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> copy(dxDuplicateArray(data));
    if (copy == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    store.put(block->getHandle(), std::move(copy));
    return nullptr;
}

std::vector<VNBlock*> getXILMdlRefsWithCodeInterface(const VNCompBD* compiled, mdlref::MdlRefBlkSimulationMode mode,
                                                     mdlref::MdlRefBlkCodeInterface codeInterface)
{
    std::vector<VNBlock*> out;
    if (compiled == nullptr) {
        return out;
    }
    const std::vector<VNBlock*>& list =
        mode == mdlref::MDLREF_PIL ? compiled->getPILModelBlocks() : compiled->getSILModelBlocks();
    for (VNBlock* block : list) {
        if (get_model_blk_code_interface(block) == codeInterface) {
            out.push_back(block);
        }
    }
    return out;
}

vnsvDiagnosticImpl* set_mdlref_variant(VNBlock* block, bool on, int)
{
    if (VNRootBlockPlatformInfo::getGrBlockDiagram(block) == nullptr) {
        return nullptr;
    }
    const auto* owner = dynamic_cast<const SubsystemBlock*>(owningSubsystem(block));
    if (on && owner != nullptr && owner->IsVariantSubsystem()) {
        block->setGrBooleanParamValue(prm::Variant, false);
        block->setGrParamValue(prm::Variants, "[]");
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::blocks::SetModelVariantChoiceNotAllowedInVSS(block->getFullPath(), owner->getFullPath()));
    }
    if ((block->getGrParamIntValue(prm::Variant) == 1) != on) {
        block->setGrBooleanParamValue(prm::Variant, on);
    }
    return nullptr;
}

vnsvDiagnosticImpl* set_mdlref_variant_control(VNBlock* block, const std::u16string& text, int)
{
    const std::u16string trimmedText = vnsvTrimUString(text);
    if (trimmedText == block->getGrParamUValue(prm::VariantControl, false)) {
        return nullptr;
    }
    if (VNRootBlockPlatformInfo::getGrBlockDiagram(block) != nullptr) {
        if (vnsvDiagnosticImpl* refused = VnGrClasses::GetVNContext().checkVariantControl(block, fl::i18n::to_string(text))) {
            return refused;
        }
    }
    VNBlock* owner = owningSubsystem(block);
    if (owner == nullptr || owner->getGrParamIntValue(SubsystemBlock::PRM_VARIANT) != 1) {
        return nullptr;
    }
    try {
        block->setGrParamValue(prm::VariantControl, trimmedText);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(owner);
    if (SubsystemContext* context = subsystem == nullptr ? nullptr : subsystem->getSubsystemContext()) {
        context->variantOverrideChanged(owner);
    }
    return nullptr;
}

std::u16string get_mdlref_variant_control(const VNBlock* block, int)
{
    return block->getGrParamUValue(prm::VariantControl, false);
}

VN_FILE_STATICS();
