// Export-function models: which diagrams are ones, which blocks may stand at their root level, and
// which blocks of theirs cannot run at a union of rates.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

// A value above 0 makes CheckUnionRateErrorForExportFunction let a function-call subsystem of an
// export-function diagram pass where it would otherwise throw the multiple-caller diagnostic.
VN_DEFINE_FEATURE(SupportMultiCallerFcnCallInsideExpFcnMdl,
                  "Support multi-caller function-call inside export function                      models",
                  "fcncall/VnFcnCallUtil", "Vantric Engine", 0, 1, nullptr);

namespace {

// Block type codes as getBlockType returns them. The switches below compare against these numbers,
// so they must stay equal to the platform's codes.
constexpr int ASYNC_TASK_SPEC_BLOCK = 6;
constexpr int DATA_STORE_MEMORY_BLOCK = 22;
constexpr int INPORT_BLOCK_TYPE = 66;
constexpr int MERGE_BLOCK_TYPE = 80;
constexpr int MODEL_BLOCK_TYPE = 83;
constexpr int SIL_WRAPPER_BLOCK = 85;
constexpr int OUTPORT_BLOCK_TYPE = 89;
constexpr int RATE_TRANSITION_BLOCK = 104;
constexpr int FCN_CALL_GENERATOR_BLOCK = 113;
constexpr int SUBSYSTEM_BLOCK_TYPE = 131;
// These two are subsystem types, compared with getSubsystemType and not with the block type codes
// above.
constexpr int VIRTUAL_SUBSYSTEM = 2;
constexpr int FCN_CALL_SUBSYSTEM = 7;

int typeOf(const VNBlock* block)
{
    return static_cast<int>(block->getBlockType());
}

bool typeNameIs(const VNBlock* block, const char16_t* name)
{
    return block->getBlockTypeName().equals(vnsvString(name));
}

// A block without a context counts as not excluded. The block itself must not be null, so callers
// test for null first.
bool excluded(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isBlockExcluded(block);
}

// Gives null both for a block of another type and for a failed cast, so callers need only the one
// null test. The type code is compared first, which spares other blocks the dynamic cast.
const SubsystemBlock* subsystemOf(const VNBlock* block)
{
    return typeOf(block) == SUBSYSTEM_BLOCK_TYPE ? dynamic_cast<const SubsystemBlock*>(block) : nullptr;
}

bool hasInitTermOrResetSampleTimes(const VNBlock* block)
{
    const SubsystemBlock* subsystem = subsystemOf(block);
    return subsystem != nullptr && subsystem->GetHasInitTermOrResetSampleTimes();
}

// A callable function in the graph, directly or inside virtual subsystems at any depth.
bool graphHoldsCallableFunction(const vnGraph* graph)
{
    if (graph == nullptr) {
        return false;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        // A skipped subsystem is skipped with its contents: a callable function inside an inactive
        // or excluded virtual subsystem is not found.
        if (block == nullptr || block->getCompIsInactive() || excluded(block)) {
            continue;
        }
        const SubsystemBlock* subsystem = subsystemOf(block);
        if (subsystem == nullptr) {
            continue;
        }
        if (subsystem->GetIsVantricFunctionBlock()) {
            return true;
        }
        // Only virtual subsystems are opened. A callable function nested in a subsystem of another
        // type, such as a function-call subsystem, does not count for the graph.
        if (subsystem->getSubsystemType() == VIRTUAL_SUBSYSTEM &&
            graphHoldsCallableFunction(subsystem->get_subsystem_graph())) {
            return true;
        }
    }
    return false;
}

// The noreturn promise lets the last throw of the subsystem case in
// CheckUnionRateErrorForExportFunction stand without a return. It holds only while
// CreateDiagnosticAndThrow throws every time.
[[noreturn]] void throwFor(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    block->CreateDiagnosticAndThrow(message, "");
}

} // namespace

// The tests run from unconditional acceptance to the narrowest case, and the first that applies
// decides. Null is refused here, so a null entry in a graph makes the whole graph invalid.
bool VnFcnCallUtil::GrCheckBlkValidityForExpFcn(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    if (block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) || block->getCompIsInactive()) {
        return true;
    }
    if (hasInitTermOrResetSampleTimes(block)) {
        return true;
    }
    if (typeNameIs(block, u"MessageViewer")) {
        return true;
    }
    const int type = typeOf(block);
    const SubsystemBlock* subsystem = subsystemOf(block);
    // Must come before the general isVirtual acceptance below, so that a virtual subsystem is
    // judged by its contents. The two check functions call each other here, down to any depth of
    // virtual nesting.
    if (subsystem != nullptr && subsystem->getSubsystemType() == VIRTUAL_SUBSYSTEM) {
        return GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(subsystem->get_subsystem_graph());
    }
    if (block->isVirtual() || type == INPORT_BLOCK_TYPE || type == OUTPORT_BLOCK_TYPE) {
        return true;
    }
    // A return in this switch is final, while a break leads to the logging, viewing and type name
    // test at the end. A rate transition block with its feature at 0 therefore still gets that
    // last test, but a subsystem that is neither function-call nor callable is refused at once.
    switch (type) {
    case 20:
    case 21:
    case DATA_STORE_MEMORY_BLOCK:
    case MERGE_BLOCK_TYPE:
    case FCN_CALL_GENERATOR_BLOCK:
    case 145:
        return true;
    case MODEL_BLOCK_TYPE: {
        const auto* model = dynamic_cast<const ModelRefBlock*>(block);
        // A model block may stand here only when the model it refers to counts as export-function
        // itself.
        return model != nullptr && model->getGrIsExportFunctions();
    }
    case RATE_TRANSITION_BLOCK:
        if (VNFEAT_ExportPeriodicFcnCallRTB->value() != 0) {
            return true;
        }
        break;
    case SUBSYSTEM_BLOCK_TYPE:
        if (subsystem != nullptr) {
            return subsystem->getSubsystemType() == FCN_CALL_SUBSYSTEM || subsystem->GetIsVantricFunctionBlock();
        }
        break;
    default:
        break;
    }
    return VnFcnCallMgr::RootIOFcnCallInfo::IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(block) ||
           typeNameIs(block, u"vnMsgMgr") || typeNameIs(block, u"MessageViewer");
}

bool VnFcnCallUtil::GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(const vnGraph* graph)
{
    // A null graph is valid, so a virtual subsystem without a graph does not disqualify its
    // parent.
    if (graph == nullptr) {
        return true;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        if (!GrCheckBlkValidityForExpFcn(block)) {
            return false;
        }
    }
    return true;
}

bool VnFcnCallUtil::GetBdIsExportFcnMdlFull(const VNRootBD* diagram, std::vector<VNBlock*>* rootFcnCallInports,
                                            std::vector<VNBlock*>* asyncTaskSpecBlocks, bool* hasCallableFunctions)
{
    // The lists are emptied before the diagram is looked at, so a reused vector never keeps blocks
    // of an earlier call, even when the diagram is null.
    if (rootFcnCallInports != nullptr) {
        rootFcnCallInports->clear();
    }
    if (asyncTaskSpecBlocks != nullptr) {
        asyncTaskSpecBlocks->clear();
    }
    const vnGraph* root = diagram == nullptr ? nullptr : diagram->getRootGraph();
    if (root == nullptr) {
        if (hasCallableFunctions != nullptr) {
            *hasCallableFunctions = false;
        }
        return false;
    }

    bool hasTaskSpec = false;
    bool hasFcnCallInport = false;
    // The loop only gathers and never decides, so the lists are complete even when the answer is
    // false.
    for (VNBlock* block : root->getBlocks()) {
        if (block == nullptr || block->getCompIsInactive() || hasInitTermOrResetSampleTimes(block) ||
            excluded(block)) {
            continue;
        }
        switch (typeOf(block)) {
        case ASYNC_TASK_SPEC_BLOCK:
            hasTaskSpec = true;
            if (asyncTaskSpecBlocks != nullptr) {
                asyncTaskSpecBlocks->push_back(block);
            }
            break;
        case SIL_WRAPPER_BLOCK:
            // Has to be recorded before the verdict below, which reads the wrapper back from the
            // diagram.
            diagram->setExportFcnSILWrapperBlock(block);
            break;
        case INPORT_BLOCK_TYPE:
            if (IsRootInportFcnCall(block)) {
                hasFcnCallInport = true;
                if (rootFcnCallInports != nullptr) {
                    rootFcnCallInports->push_back(block);
                }
            }
            break;
        default:
            break;
        }
    }

    // Searched even when a function-call inport already settles the answer, because the caller may
    // ask for this result separately.
    const bool hasCallable = graphHoldsCallableFunction(root);
    if (hasCallableFunctions != nullptr) {
        *hasCallableFunctions = hasCallable;
    }

    // The order of these tests is the rule: an asynchronous task block outranks everything else. A
    // root with one function-call inport and one such block gives false, though both lists are
    // filled.
    if (hasTaskSpec) {
        return false;
    }
    if (diagram->getExportFcnSILWrapperBlock() != nullptr &&
        !(VNFEAT_ExportPeriodicFcnCall->value() != 0 && diagram->isExportFcnSILWrapperRequiredSpecialHandling())) {
        return false;
    }
    // With a function-call inport the other root blocks are not checked here. Only a root that
    // relies on callable functions alone has to pass the block by block check.
    if (hasFcnCallInport) {
        return true;
    }
    if (!hasCallable) {
        return false;
    }
    return GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(root);
}

void VnFcnCallUtil::CheckUnionRateErrorForExportFunction(const VNBlock* block, bool unionRate)
{
    if (block == nullptr || excluded(block)) {
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const bool exportDiagram = diagram != nullptr && diagram->getIsExportFcnDiagram();
    const bool periodicOn = VNFEAT_ExportPeriodicFcnCall->value() != 0;
    // Data store memory and merge blocks are let off by the feature alone, inports, outports and
    // function-call subsystems only when the diagram is an export-function one too. With the
    // feature on in an ordinary diagram, a union rate passes for a merge block but throws for an
    // inport.
    const bool periodicExport = exportDiagram && periodicOn;
    const std::u16string name = diagram == nullptr ? std::u16string() : diagram->getDisplayName();
    const std::u16string path = block->getFullPath(false);

    switch (typeOf(block)) {
    case DATA_STORE_MEMORY_BLOCK:
        if (unionRate && !periodicOn) {
            throwFor(block, Vantric::FcnCall::DSMMustBeAccessedByFCBlkDrivenByRootFcnCallInputForExportFcn(name, path));
        }
        return;
    case INPORT_BLOCK_TYPE:
        if (unionRate && !periodicExport) {
            throwFor(block,
                     Vantric::FcnCall::RootInportMustConnectToFCBlkDrivenByRootFcnCallInputForExportFcn(name, path));
        }
        return;
    case MERGE_BLOCK_TYPE:
        if (unionRate && !periodicOn) {
            throwFor(block,
                     Vantric::FcnCall::MergeBlockMustConnectToFCBlkDrivenByRootFcnCallInputForExportFcn(name, path));
        }
        return;
    case OUTPORT_BLOCK_TYPE:
        if (unionRate && !periodicExport) {
            throwFor(block, Vantric::FcnCall::RootOutportMustBeDrivenByRootFcnCallInputForAsync(name, path));
        }
        return;
    case SUBSYSTEM_BLOCK_TYPE: {
        const SubsystemBlock* subsystem = subsystemOf(block);
        // Callable functions and subsystems of other types pass whatever the rate.
        if (subsystem == nullptr || subsystem->getSubsystemType() != FCN_CALL_SUBSYSTEM ||
            subsystem->GetIsVantricFunctionBlock()) {
            return;
        }
        if (unionRate && !periodicExport) {
            throwFor(block, Vantric::FcnCall::FcnCallSubsysMustBeDrivenByRootFcnCallInputForExportFcn(name, path));
        }
        // Reached without a union rate, or with one that periodicExport permits. In an
        // export-function diagram with both features on, a union rate returns here; with the
        // multi-caller feature at 0 it goes on to the throw below.
        if (exportDiagram && VNFEAT_SupportMultiCallerFcnCallInsideExpFcnMdl->value() > 0) {
            return;
        }
        throwFor(block, Vantric::FcnCall::FcnCallSysCalledByMultiFcnCallPorts(path));
    }
    default:
        return;
    }
}
