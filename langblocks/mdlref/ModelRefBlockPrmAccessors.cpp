#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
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

[[noreturn]] void notAvailable(const VNBlock* block, const std::string& what)
{
    block->CreateDiagnosticAndThrow(Vantric::General::InternalError(what + " is not available"), "");
}

// A block that referenced a protected model when it was last refreshed: the protected-model rules
// need the model's package, whose reader is not part of this library yet.
void refuseProtected(const VNBlock* block, const char* operation)
{
    if (mdlref::askDispatcherForModelFileInformation(block).isProtected) {
        notAvailable(block, std::string(operation) + " for a protected model");
    }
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
        const char* text = EnumMsgIds_EnumValue_to_string(&mdlref::PrmDescsData::MdlRefBlkSimulationMode_EnumStr,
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
    refuseProtected(block, "set_model_blk_sim_mode");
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
    refuseProtected(block, "set_model_blk_code_interface");
    return storeEnum(block, prm::CodeInterface, codeInterface);
}

// No data can be stored yet (see set_PILData), so no block has any.
const dxArray_tag* get_PILData(const VNBlock*, int)
{
    return nullptr;
}

vnsvDiagnosticImpl* set_PILData(VNBlock* block, const dxArray_tag* data, int)
{
    if (VNRootBlockPlatformInfo::getGrBlockDiagram(block) == nullptr || data == nullptr || dxIsEmpty(data)) {
        return nullptr; // nothing is stored, so there is nothing to remove
    }
    notAvailable(block, "set_PILData (the per-diagram processor-in-the-loop store)");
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
    // The owner's engine-side subsystem context must hear of the new control; that role is not part
    // of the engine contexts here yet.
    notAvailable(block, "set_mdlref_variant_control (the subsystem context's notification)");
}

std::u16string get_mdlref_variant_control(const VNBlock* block, int)
{
    return block->getGrParamUValue(prm::VariantControl, false);
}

VN_FILE_STATICS();
