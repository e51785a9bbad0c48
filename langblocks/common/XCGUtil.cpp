/*
 * Checks the names of block states and reads or writes the code-generation variable kept for a
 * block's work vector. The variables live in the compiled diagram, so both accessors go from block
 * to diagram to compiled diagram and turn the block's own index into the global one. The name
 * check uses the same diagram lookup for its RTPrefix setting.
 */
#include "langblocks/common/XCGUtil.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DWork.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

namespace {

VNRootBD* diagramOf(const VNBlock* block)
{
    // The block must not be null here; compiledOf tests for that first, ValidateStateName does
    // not.
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getBlockDiagram(block) : VNRootBlockPlatformInfo::getGrBlockDiagram(block);
}

VNCompBD* compiledOf(const VNBlock* block)
{
    VNRootBD* diagram = block == nullptr ? nullptr : diagramOf(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

} // namespace

bool XCGUtil::IdentifierHasRTPrefix(const char* name) noexcept
{
    return name != nullptr && name[0] == 'r' && name[1] == 't';
}

void XCGUtil::ValidateStateName(const VNBlock* block, const char* name)
{
    if (vnIsValidANSICIdentifier(name, false)) {
        return;
    }
    int severity = 2;
    // For example "rt-x" under setting 1 gives a warning, while "1x" keeps severity 2 and is
    // thrown whatever the setting.
    if (IdentifierHasRTPrefix(name)) {
        severity = get_configset_debug_RTPrefix(diagramOf(block));
        if (severity == 0) {
            return;
        }
    }
    vnsvDiagnosticImpl* diagnostic = block->CreateDiagnostic(
        Vantric::DWork::DWorkInvalidIdentifier(name == nullptr ? "" : name, block->getFullPath(false)), "");
    if (severity == 1) {
        block->ReportWarning(diagnostic);
    } else {
        block->ThrowException(diagnostic);
    }
}

CG::Var* XCGUtil::GetBlockDWorkCGVar(const VNBlock* block, int dworkIndex)
{
    const VNCompBD* compiled = compiledOf(block);
    if (compiled == nullptr) {
        return nullptr;
    }
    return compiled->getDWorkCGVar(VNCompBlockPlatformInfo::getCompDWorkGlobalIndex(block, dworkIndex));
}

void XCGUtil::SetBlockDWorkCGVar(const VNBlock* block, int dworkIndex, CG::Var* var)
{
    // Without a compiled diagram the variable is dropped silently, and a later GetBlockDWorkCGVar
    // answers null.
    VNCompBD* compiled = compiledOf(block);
    if (compiled != nullptr) {
        compiled->setDWorkCGVar(VNCompBlockPlatformInfo::getCompDWorkGlobalIndex(block, dworkIndex), var);
    }
}

VN_FILE_STATICS();
