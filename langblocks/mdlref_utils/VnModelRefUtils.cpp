#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

VN_DEFINE_FEATURE(MultiSolverSimulationSupport, "Enables Model Reference in normal simulation mode to have different solver",
                  "mdlref_utils/VnModelRefUtils", "Vantric Engine [ModelRef]", 981679, 0, nullptr);

namespace mdlref {

namespace {

VNBlock* enclosingSubsystem(const VNBlock* block) noexcept
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

bool holdsMarkedBlock(const VNBlock* subsystem, ModelRefDiagnosticsType type)
{
    const vnGraph* graph = subsystem->getOwnedGraph();
    if (graph == nullptr) {
        return false;
    }
    for (const VNBlock* child : graph->getBlocks()) {
        const InternalBlockTypeEnum kind = child->getBlockType();
        if ((kind == MODELREFERENCE_BLOCK || kind == SUBSYSTEM_BLOCK) && GetBlockMismatch(child, type)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsModelRefBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

int get_modelref_trigport_trigger_type_enum(const VNBlock* block)
{
    const char* text = block == nullptr ? nullptr : block->getGrParamStoredText(prm::TriggerPortTriggerType);
    if (text == nullptr || *text == '\0') {
        return NO_TRIGGER_PORT;
    }
    return GetTriggerTypeEnumValue(text);
}

bool IsFcnCallModelRefBlock(const VNBlock* block)
{
    // 3 is the function-call trigger type.
    return get_modelref_trigport_trigger_type_enum(block) == 3;
}

std::u16string GetModelRefName(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getGrParamUValue(prm::ModelName, false);
}

std::u16string GetModelRefNormalModeModelName(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getGrParamUValue(prm::NormalModeModelName, false);
}

void SetModelRefNormalModeModelName(VNBlock* block, const std::u16string& name)
{
    if (block == nullptr) {
        return;
    }
    if (!name.empty()) {
        // Accepting a name needs the model-name check of the query interface.
        block->CreateDiagnosticAndThrow(
            Vantric::General::InternalError("mdlref::StripCheckModelName is not available"), "");
    }
    block->setGrParamValue(prm::NormalModeModelName, name);
}

bool GetBlockMismatch(const VNBlock* block, ModelRefDiagnosticsType type) noexcept
{
    return block != nullptr && block->getGrMismatchFlag(type);
}

void SetBlockMismatch(VNBlock* block, ModelRefDiagnosticsType type, bool value) noexcept
{
    if (block != nullptr) {
        block->setGrMismatchFlag(type, value);
    }
}

void UpdateBlockAndParentMismatchFlags(VNBlock* block, bool value, ModelRefDiagnosticsType type)
{
    if (block == nullptr) {
        return;
    }
    SetBlockMismatch(block, type, value);
    for (VNBlock* subsystem = enclosingSubsystem(block); subsystem != nullptr;
         subsystem = enclosingSubsystem(subsystem)) {
        if (!value && holdsMarkedBlock(subsystem, type)) {
            break;
        }
        SetBlockMismatch(subsystem, type, value);
    }
}

vnsvDiagnosticImpl* ModelRefCallSigLoggingDialog(VNBlock*, const char*)
{
    // No desktop user interface runs here, so there is no selector to pass the command to.
    return nullptr;
}

bool vnIsContextSupportedForSILOrPIL(const VNRootBD* root)
{
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        return false;
    }
    // A compile that generates target code (flag 1 without flag 2) runs no SIL or PIL blocks.
    const std::uint32_t flags = compiled->getBuildFlags();
    return !((flags & 0x1U) != 0 && (flags & 0x2U) == 0);
}

bool vnIsMdlRefBlkSILOrPILModeBasedOnContext(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph == nullptr || !vnIsContextSupportedForSILOrPIL(graph->getBlockDiagram())) {
        return false;
    }
    const int mode = block->getGrEnumPrmValue(prm::SimulationMode);
    return mode == 2 || mode == 3;
}

bool isValidModelBlock(const VNBlock* block) noexcept
{
    return block != nullptr && (block->getGrStateWord() & 0x3U) == 0;
}

} // namespace mdlref

int vnGetNumNonVirtualMdlRefBlocks(const VNRootBD* root)
{
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        return 0;
    }
    int count = 0;
    for (const VNBlock* block : compiled->getModelBlockList()) {
        count += mdlref::isValidModelBlock(block) ? 1 : 0;
    }
    return count;
}
