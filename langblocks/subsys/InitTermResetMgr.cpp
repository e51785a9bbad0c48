/*
 * Enforces where initialize, terminate and reset subsystems may stand and what they may connect
 * to. Checks run at separate stages: ValidateInitTermResetSubsystems throws on a misplaced
 * subsystem, while the diagram checks return the first diagnostic they meet, or null when they
 * find nothing to report. Much of the searching inside graphs is left to InitTermResetMgrImpl. The
 * placement questions are answered by climbing from a block through SubsystemBlock::getParentSS
 * until it gives null, and the port finders use that climb to tell which end of a connection lies
 * in such a subsystem.
 */
#include "langblocks/subsys/InitTermResetMgr.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/InitTermResetMgrImpl.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"

#include <boost/any.hpp>

#include <unordered_set>

namespace {

const SubsystemBlock* asSubsystem(const VNBlock* block) noexcept
{
    // The type is compared first, so the cast is tried for subsystem blocks alone. Null and other
    // types give null, which lets callers pass any ancestor unchecked.
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                         : nullptr;
}

bool isIRTSubsystem(const VNBlock* block)
{
    const SubsystemBlock* subsystem = asSubsystem(block);
    return subsystem != nullptr && subsystem->GetIsAnInitTermOrResetSubsystem();
}

bool isVirtualBlock(const VNBlock* block) noexcept
{
    // The block is read unchecked; the caller must have ruled out null.
    return block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

bool featureOn()
{
    return VNFEAT_InitTermSubsystems->value() > 0;
}

vnsvDiagnosticImpl* diagnostic(const resource_core::BaseMsgID& message)
{
    return vnsvCreateDiagnostic(message, "");
}

// Whether a block of the ancestor chain (the owner of the block's graph, then upwards) is a
// non-virtual IRT subsystem.
bool liesInNonVirtualIRTSubsystem(const VNBlock* block)
{
    return InitTermResetMgr::GetParentInitTermResetSS(block) != nullptr;
}

} // namespace

void InitTermResetMgr::ValidateInitTermResetSubsystems(const SubsystemBlock* subsystem)
{
    for (const VNBlock* up = SubsystemBlock::getParentSS(subsystem); up != nullptr;
         up = SubsystemBlock::getParentSS(up)) {
        // Virtual ancestors count here as well, unlike in GetParentInitTermResetSS. The nearest
        // one found is named in the message. Whether the given subsystem is itself an IRT
        // subsystem is not tested, so that is up to the caller.
        if (isIRTSubsystem(up)) {
            subsystem->CreateDiagnosticAndThrow(
                Vantric::Subsystems::InitTermResetSSWithinAnotherInitTermResetSS(subsystem->getFullPath(false),
                                                                                 up->getFullPath(false)),
                "");
        }
    }
    const VNBlock* function = BlockInsideVantricFunction(subsystem);
    // Input ports are refused only inside a function; elsewhere a subsystem with inputs passes
    // this check.
    if (function != nullptr && subsystem->getGrNumInputPorts() > 0) {
        subsystem->CreateDiagnosticAndThrow(
            Vantric::Subsystems::InitTermResetSSCannotHaveInportBlock(subsystem->getFullPath(false),
                                                                      function->getFullPath(false)),
            "");
    }
}

vnsvDiagnosticImpl* InitTermResetMgr::PreCompValidateInitTermResetSubsystems(const VNRootBD* diagram)
{
    if (!featureOn() || diagram == nullptr) {
        return nullptr;
    }
    const vnGraph* root = diagram->getRootGraph();
    // The search below fills these while it looks for duplicates, and the company rule after it
    // reads them. The search therefore has to come first.
    bool seenInitialize = false;
    bool seenTerminate = false;
    bool seenOther = false;
    std::unordered_set<std::string> identifiers;
    if (vnsvDiagnosticImpl* found = InitTermResetMgrImpl::FindIfGraphContainsMultipleInitTermSS(
            root, seenInitialize, seenTerminate, identifiers, seenOther)) {
        return found;
    }
    const VNCompBD* compiled = diagram->getCompBD();
    // Without a compiled diagram nothing can waive the rule, so it applies.
    const bool waived = compiled != nullptr && compiled->getWaiveIRTCompanyRule();
    // A root graph that holds just an initialize subsystem gives seenInitialize true and seenOther
    // false, and is refused unless waived. A graph with no IRT subsystem at all passes, since both
    // flags are false and no identifier was collected.
    if (!seenOther && (seenInitialize || seenTerminate || !identifiers.empty()) && !waived) {
        return diagnostic(Vantric::Subsystems::NoNonVirtualBlocksAlongWithIRT(root->getFullPath(false)));
    }
    if (vnsvDiagnosticImpl* found = InitTermResetMgrImpl::FindIRTFcnWithInvalidBlocksInGraph(root, true)) {
        return found;
    }
    return InitTermResetMgrImpl::FindConflictInResetSpecs(root);
}

vnsvDiagnosticImpl* InitTermResetMgr::CheckForInvalidBlocks(VNRootBD* diagram)
{
    // The engine reads the switch twice here; its use counter shows it.
    if (!featureOn() || !featureOn() || diagram == nullptr) {
        return nullptr;
    }
    // The reasons are stored on the functions before the two searches below, so those run with the
    // functions already marked. Without a compiled diagram this step is skipped and the searches
    // still run.
    if (VNCompBD* compiled = diagram->getCompBD()) {
        for (const auto& function : compiled->getCompFunctionCatalog().getFunctions()) {
            // Functions that come from another model are left unmarked here.
            if (!function->isDefinedInThisModel()) {
                continue;
            }
            const VNBlock* defining = function->getDefiningBlock();
            if (asSubsystem(defining) != nullptr) {
                InitTermResetMgrImpl::VantricFunctionValidator validator(function.get());
                validator.DetectIfSystemHasInvalidBlocks(defining, false);
                if (!validator.getBlockErrorSet().empty()) {
                    function->addToIRTBlockErrorReasonSet(validator.getBlockErrorSet());
                }
            } else {
                // A function not defined by a subsystem has no graph to search, so it gets this
                // one reason directly.
                function->addToIRTBlockErrorReasonSet({{defining, IRTUtils::IRT_ERR_CHART_FUNCTION}});
            }
        }
    }
    if (vnsvDiagnosticImpl* found =
            InitTermResetMgrImpl::FindIRTFcnWithInvalidBlocksInGraph(diagram->getRootGraph(), false)) {
        return found;
    }
    return InitTermResetMgrImpl::CheckAllVantricFunctionsForInvalidCall(diagram);
}

vnsvDiagnosticImpl* InitTermResetMgr::CheckInitTermResetRootIOForXCG(VNRootBD* diagram)
{
    if (diagram == nullptr || !VNRootBDAPI::getZeroExternalMemoryAtStartup(diagram)) {
        return nullptr;
    }
    const VNCompBD* compiled = diagram->getCompBD();
    if (compiled == nullptr || compiled->getBuildMode() != 1 || compiled->getRootIOCheckFlagA()) {
        return nullptr;
    }
    // A value of another type is the engine's fault: the property map's cast error passes on.
    const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
        vnBlockDiagramSimParams::of(*diagram).get("RapidAcceleratorSimStatus"));
    // All of these must hold for the check to go on: no simulation status set, a target kind other
    // than 1 and the second flag clear.
    if (status.status != 0 || diagram->getModelRefTargetKind() == 1 || compiled->getRootIOCheckFlagB()) {
        return nullptr;
    }
    const bdCompInfo* root = compiled->getCompRoot(0);
    if (root == nullptr || (root->getRootOutputBlocks().empty() && root->getRootInputBlocks().empty())) {
        return nullptr;
    }
    const VNBlock* rootBlock = nullptr;
    VNBlock* found = nullptr;
    int port = -1;
    // Outputs are searched before inputs, and the search stops at the first block whose port 0
    // runs at an initialize, reset or terminate rate. One call thus reports one root port, even
    // when several qualify.
    for (const VNBlock* out : root->getRootOutputBlocks()) {
        if (vnRateUtil::isInitResetTermEvent(BlockSamplingInfo::getBlockRate(out, 0))) {
            rootBlock = out;
            FindSrcPortInInitTermResetSS(out, found, port);
            break;
        }
    }
    // Inputs matter only when no output qualified; otherwise found and port would be overwritten
    // with the data of a different connection.
    if (rootBlock == nullptr) {
        for (const VNBlock* in : root->getRootInputBlocks()) {
            if (vnRateUtil::isInitResetTermEvent(BlockSamplingInfo::getBlockRate(in, 0))) {
                rootBlock = in;
                FindDstPortInInitTermResetSS(in, found, port);
                break;
            }
        }
    }
    if (rootBlock == nullptr) {
        return nullptr;
    }
    // A root block with such a rate but no active connection finds no block: the message then
    // names none instead of reading a path from nothing.
    const std::u16string rootPath = rootBlock->getFullPath(false);
    const std::u16string foundPath = found == nullptr ? std::u16string() : found->getFullPath(false);
    // Ports are counted from 0 in the engine and from 1 in the message: port 2 is shown as 3. When
    // no connection was found, port is still -1 and the message shows 0.
    const std::int64_t portNumber = port + 1;
    const bool modelBlock = found != nullptr && found->getBlockType() == MODELREFERENCE_BLOCK;
    namespace S = Vantric::Subsystems;
    // Two independent choices pick one of four messages: whether the diagram has a DPT target, and
    // whether the connected block is a model reference.
    if (VNRootBDAPI::getIsDPTTarget(diagram)) {
        return modelBlock ? diagnostic(S::InitTermResetSSCannotHaveRootIOsModelRef(rootPath, portNumber, foundPath))
                          : diagnostic(S::InitTermResetSSCannotHaveRootIOs(rootPath, portNumber, foundPath));
    }
    return modelBlock ? diagnostic(S::InitTermResetSSCannotHaveRootIOsDPTOnlyModelRef(rootPath, portNumber, foundPath))
                      : diagnostic(S::InitTermResetSSCannotHaveRootIOsDPTOnly(rootPath, portNumber, foundPath));
}

vnsvDiagnosticImpl* InitTermResetMgr::CheckInitTermResetAndVariant(const VNBlock* subsystem, const VNBlock* synthesized)
{
    for (const VNBlock* up = SubsystemBlock::getParentSS(subsystem); up != nullptr;
         up = SubsystemBlock::getParentSS(up)) {
        const SubsystemBlock* variant = asSubsystem(up);
        // Ordinary subsystems are passed over. The nearest variant subsystem settles the answer
        // either way, so variants further up are not consulted, nor is the synthesized block.
        if (variant == nullptr || !variant->IsVariantSubsystem()) {
            continue;
        }
        if (!variant->IsVariantSubsystemConfigForCodeVariants()) {
            return nullptr;
        }
        const std::u16string variantPath = variant->getFullPath(false);
        return diagnostic(Vantric::Subsystems::InitTermResetSSCannotInVariantSSWithGpcOn(subsystem->getFullPath(false),
                                                                                        variantPath, variantPath));
    }
    // Reached only when no variant subsystem encloses the subsystem. The synthesized block then
    // leads back to the block it was made from, which may be an inline variant.
    const VNBlock* original = synthesized == nullptr ? nullptr : synthesized->getGrOriginalBlock();
    if (original != nullptr && original->getBlockType() == VARIANTSOURCE_BLOCK) {
        if (!InlineVariantBlock::isPreprocessorConditionOn(original)) {
            return nullptr;
        }
        const std::u16string originalPath = original->getFullPath(false);
        return diagnostic(Vantric::Subsystems::InitTermResetSSCannotInlineVariantWithGpcOn(
            subsystem->getFullPath(false), originalPath, originalPath));
    }
    // The fallback is a diagnostic, not null: the function does not establish that a variant is
    // involved, so it should be called only when the caller already knows of a conflict.
    return diagnostic(
        Vantric::Subsystems::InitTermResetSSWithSideIOCannotSupportVariant(subsystem->getFullPath(false)));
}

VNBlock* InitTermResetMgr::GetParentInitTermResetSS(const VNBlock* block)
{
    for (VNBlock* up = SubsystemBlock::getParentSS(block); up != nullptr; up = SubsystemBlock::getParentSS(up)) {
        // The climb starts at the parent, so an IRT subsystem is not its own answer. A virtual one
        // is skipped and the climb goes on, as a non-virtual one may still enclose it.
        if (!isVirtualBlock(up) && isIRTSubsystem(up)) {
            return up;
        }
    }
    return nullptr;
}

bool InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(const VNBlock* block, const VNBlock* subsystem)
{
    const VNBlock* atomic = nullptr;
    for (const VNBlock* up = SubsystemBlock::getParentSS(subsystem); up != nullptr;
         up = SubsystemBlock::getParentSS(up)) {
        const SubsystemBlock* s = asSubsystem(up);
        // Only the nearest atomic ancestor matters, because it bounds the region in which the
        // block has to lie.
        if (s != nullptr && s->determineIsAtomicUnit()) {
            atomic = up;
            break;
        }
    }
    // With no atomic ancestor the region is the whole diagram, so any block lies within it.
    if (atomic == nullptr) {
        return true;
    }
    for (const VNBlock* up = SubsystemBlock::getParentSS(block); up != nullptr; up = SubsystemBlock::getParentSS(up)) {
        // Take an atomic subsystem A that holds both a virtual subsystem with the IRT subsystem in
        // it and a block C. From C the climb reaches A and gives true; from a block beside A it
        // runs out and gives false. A itself also gives false, since the climb starts above it.
        if (up == atomic) {
            return true;
        }
    }
    return false;
}

void InitTermResetMgr::FindSrcPortInInitTermResetSS(const VNBlock* block, VNBlock*& found, int& port)
{
    // Cleared first, so that a block without active sources leaves null and -1, which the caller
    // turns into an empty path and port number 0.
    found = nullptr;
    port = -1;
    const VneActSrcs* sources = vneGetActSrcs(block, 0);
    if (sources == nullptr) {
        return;
    }
    for (const VneActSrc& source : *sources) {
        // Assigned before the test on purpose: if no source lies in a non-virtual IRT subsystem,
        // the last one visited stays as the answer. With sources X and Y, Y is reported when
        // neither qualifies, and X when X does.
        found = source.getBlock();
        port = source.getPort();
        if (liesInNonVirtualIRTSubsystem(found)) {
            return;
        }
    }
}

void InitTermResetMgr::FindDstPortInInitTermResetSS(const VNBlock* block, VNBlock*& found, int& port)
{
    found = nullptr;
    port = -1;
    const VneActDstsConstIterator destinations = vneGetActDstsIter(block, 0);
    for (const VneActDst& destination : destinations) {
        // The same rule as for sources holds: the first destination inside a non-virtual IRT
        // subsystem ends the search, and failing that the last one visited is reported.
        found = destination.getBlock();
        port = destination.getPort();
        if (liesInNonVirtualIRTSubsystem(found)) {
            return;
        }
    }
}

VN_FILE_STATICS();
