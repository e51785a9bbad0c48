#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

// Variant subsystems are not configured yet: asking is an internal error until they are.
bool SubsystemBlock::IsVariantSubsystemConfigForCodeVariants() const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("SubsystemBlock::IsVariantSubsystemConfigForCodeVariants is not available"),
        ""));
}

bool SubsystemBlock::IsVariantSubsystem() const
{
    return getGrParamIntValue(PRM_VARIANT) == 1 && !GetIsVantricFunctionBlock();
}

VNBlock* SubsystemBlock::getActiveVariantBlock() const
{
    return VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(mActiveVariantHandle);
}

bool SubsystemBlock::IsConfigurableSubsystemInstance(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    if (subsystem == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const std::string text = subsystem->paramText(PRM_TEMPLATE_BLOCK);
    return !text.empty() && text != "self" && text != "master";
}

VN_FILE_STATICS();
