// The compliance walk run before compilation: every uncommented block of the model against the
// rules of synchronous state semantics.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/StateConfigurator.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kSubsystemType = 131;
constexpr int kModelBlockType = 83;
constexpr int kSFunctionType = 118;
constexpr int kActionSubsystem = 8;
constexpr std::uint32_t kSynchronousUsed = 0x20000;
constexpr std::uint32_t kStatesUnderSynchronous = 0x10000;

// Prefers the graph the block context reports over the block's own getGraph, which serves only
// when there is no context. Both upward searches, the state mark and the fallback path go through
// here, so they agree on where a block sits.
const vnGraph* graphOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr ? context->getGraph(block) : block->getGraph();
}

// A null graph, or a diagram that has no compiled counterpart, is passed over silently, so callers
// need not test for either.
void markCompiledDiagram(const vnGraph* graph, std::uint32_t mask)
{
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD()) {
        compiled->setAttribBits(mask);
    }
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// The path of a subsystem the searches found; at the top of the model (none found) the path of the
// root graph, so that the message still names where the block sits.
std::u16string enclosingPath(const VNBlock* found, const VNBlock* block)
{
    if (found != nullptr) {
        return found->getFullPath(false);
    }
    const vnGraph* graph = graphOf(block);
    const vnGraph* root = graph == nullptr ? nullptr : graph->getRootGraph();
    return root == nullptr ? std::u16string() : root->getFullPath(false);
}

const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return block != nullptr && static_cast<int>(block->getBlockType()) == kSubsystemType
               ? dynamic_cast<const SubsystemBlock*>(block)
               : nullptr;
}

int rateKind(const BlockSamplingInfo::SampleTimeHandle& rate)
{
    // A missing rate reads as -1, which matches none of the kinds tested here (1, 2 and 10), so a
    // block or port without a rate is not refused on account of its rate.
    return rate == nullptr ? -1 : rate->getKind();
}

bool isContinuousRate(const BlockSamplingInfo::SampleTimeHandle& rate)
{
    const int kind = rateKind(rate);
    return kind == 1 || kind == 2;
}

bool usesSingleRate(const VNBlock* block)
{
    const BlockSamplingInfo* sampling = block->getSamplingInfo();
    return sampling != nullptr && sampling->getUsesSingleRate();
}

// The two-bit port kind in bits 25 and 26 of a compiled port's attribute word; 2 is a message port.
bool isMessagePort(std::uint64_t attribWord)
{
    // For example, 0x4000000 has bit 26 set and bit 25 clear: shifted right by 25 it gives 2, a
    // message port. 0x2000000 gives 1 and 0x6000000 gives 3, and neither counts.
    return ((attribWord >> 25) & 0x3) == 2;
}

// Ends the whole walk: the exception leaves every recursion level, so only the first violation is
// reported and callers write no return after it. Because of noreturn, the call inside must always
// throw; returning from here would be undefined behaviour.
[[noreturn]] void refuse(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    block->CreateDiagnosticAndThrow(message, "");
}

// Joins the quoted full paths: 'p1', 'p2', 'p3'.
std::u16string joinQuotedBlockPaths(const std::vector<const VNBlock*>& blocks)
{
    std::u16string joined;
    for (const VNBlock* b : blocks) {
        joined.push_back(u'\'');
        joined.append(pathOf(b));
        joined.append(u"', ");
    }
    // Each entry leaves a trailing comma and space: two paths p1 and p2 build 12 characters and
    // are cut to the 10 of 'p1', 'p2'. An empty list skips the cut, whose subtraction would
    // otherwise wrap around.
    if (joined.size() >= 2) {
        joined.resize(joined.size() - 2);
    }
    return joined;
}

} // namespace

// Climbs one owner at a time and tests only enclosing subsystems, not the block passed in. For a
// block in A, with A in B and only B requiring combined output and update, the first round rejects
// A and makes it current, and the second returns B.
const VNBlock* findCombinedOutputUpdateSubsys(const VNBlock* block)
{
    const VNBlock* current = block;
    while (current != nullptr) {
        const vnGraph* graph = graphOf(current);
        const VNBlock* owner = graph == nullptr || graph->GraphGetType() != 1 ? nullptr : graph->GraphGetOwner();
        const SubsystemBlock* subsystem = asSubsystem(owner);
        // A subsystem that lies in no graph itself counts as the top as well, so it is not
        // returned even if it requires combined output and update.
        if (subsystem == nullptr || subsystem->getGraph() == nullptr) {
            return nullptr; // the top of the model
        }
        if (subsystem->RequiresCombinedOutputUpdate()) {
            return subsystem;
        }
        current = subsystem;
    }
    return nullptr;
}

// The same climb as findCombinedOutputUpdateSubsys, but the test is put to the graph holding the
// current block and the answer is that graph's owner. The owner need not be a SubsystemBlock here.
const VNBlock* findCondExecSubsysWithDiffStateSemantics(const VNBlock* block)
{
    const VNBlock* current = block;
    while (current != nullptr) {
        const vnGraph* graph = graphOf(current);
        const VNBlock* owner = graph == nullptr || graph->GraphGetType() != 1 ? nullptr : graph->GraphGetOwner();
        if (owner == nullptr || owner->getGraph() == nullptr) {
            return nullptr; // the top of the model
        }
        if (DoCondSubsysSupportDiffStateSemantics(graph)) {
            return owner;
        }
        current = owner;
    }
    return nullptr;
}

void StateConfiguratorBlockMgr::CompCheckHardwareSemanticCompliance(const vnGraph* graph)
{
    // All three flags start false because nothing encloses the root graph; they can only become
    // true on the way down.
    compCheckHardwareCompliance(graph, false, false, false);
}

// Depth-first walk that carries the enclosing conditions down as arguments, so sibling subsystems
// cannot influence each other. Whether a graph is synchronous is not passed down but asked afresh
// for each graph. At most one of classicCondExec and syncCondExec is true: both start false, and
// they are set only together, to opposite values.
void StateConfiguratorBlockMgr::compCheckHardwareCompliance(const vnGraph* graph, bool combined, bool classicCondExec,
                                                            bool syncCondExec)
{
    if (graph == nullptr) {
        return;
    }
    const bool sync = grUseHardwareSemantics(graph);
    if (sync) {
        markCompiledDiagram(graph, kSynchronousUsed);
    }
    for (const VNBlock* b : graph->getBlocks()) {
        // Skipping a commented subsystem also skips everything below it, since the recursion
        // starts from this loop.
        if (b == nullptr || b->getCommentedStatus() != 0) {
            continue;
        }
        if (sync) {
            // Under a synchronous conditionally executed subsystem, a block with a reset port or
            // with pre-compile semantics 3 is refused unless the feature value is 2. With 2 the
            // block goes on to the remaining checks.
            if (syncCondExec && (blockHasResetPrmPort(b) || b->getPreCompStateExecutionSemantics() == 3)) {
                const VNBlock* condExec = findCondExecSubsysWithDiffStateSemantics(b);
                if (VNFEAT_StateControl->value() != 2) {
                    refuse(b, Vantric::StateConfigurator::NoResetPortInsideHardwareCondExecSubsys(
                                  pathOf(b), enclosingPath(condExec, b)));
                }
            }
            // The edit-time walk checks nothing while the diagram is loading, so the kind and
            // nesting rules are applied again here, before the rules that need compiled
            // information.
            if (IsStateConfiguratorBlock(b)) {
                grCheckNestedClassicInsideSynchronous(b);
            } else {
                grCheckHardwareUnsupportedBlockType(b);
            }
            if (syncCondExec && rateKind(BlockSamplingInfo::getBlockRate(b, 1)) == 10) {
                refuse(b, Vantric::StateConfigurator::NoMultirateInsideCondExecSystemWithSynchronous(
                              pathOf(b), enclosingPath(findCondExecSubsysWithDiffStateSemantics(b), b)));
            }
            compCheckVarDimsFrameModeAndSampleTime(b);
            if (b->getCompUsesElapsedTime()) {
                refuse(b, Vantric::StateConfigurator::ElapseTimeBlockNotCompliant(pathOf(b)));
            }
        } else if (b->getPreCompStateExecutionSemantics() == 1) {
            refuse(b, Vantric::StateConfigurator::OnlySynchronousStateSemantics(pathOf(b)));
        }

        const int code = static_cast<int>(b->getBlockType());
        if (code == kSubsystemType) {
            // A subsystem block is tested for states of its own only when BlockIsQuillan holds.
            // Its contents are walked below in either case.
            if (sync && BlockIsQuillan(b)) {
                compCheckStatesForHardwareCompliance(b, combined, syncCondExec);
            }
            const SubsystemBlock* subsystem = dynamic_cast<const SubsystemBlock*>(b);
            const vnGraph* content = b->getOwnedGraph();
            const bool contentSync = grUseHardwareSemantics(content);
            // Tested before descending, so the diagnostic lands on the subsystem where synchronous
            // semantics begins and not on some block inside it.
            if (classicCondExec && contentSync) {
                refuse(b, Vantric::StateConfigurator::NoHardwareInsideCondExecSystemWithClassic(
                              pathOf(b), enclosingPath(findCondExecSubsysWithDiffStateSemantics(b), b)));
            }
            if (subsystem != nullptr && subsystem->getSubsystemType() == kActionSubsystem) {
                compCheckActionSubsysConsistency(b);
            }
            bool classicBelow = classicCondExec;
            bool syncBelow = syncCondExec;
            // The outermost conditionally executed subsystem that supports the choice decides for
            // everything below it. If its content is synchronous, syncBelow becomes true and
            // classicBelow false; a further such subsystem inside finds one flag set and changes
            // nothing.
            if (!classicCondExec && !syncCondExec && content != nullptr &&
                DoCondSubsysSupportDiffStateSemantics(content)) {
                syncBelow = contentSync;
                classicBelow = !contentSync;
            }
            // Once true, this stays true for the whole subtree, however deep a block with states
            // lies.
            const bool combinedBelow = combined || (subsystem != nullptr && subsystem->RequiresCombinedOutputUpdate());
            compCheckHardwareCompliance(content, combinedBelow, classicBelow, syncBelow);
        } else if (code == kModelBlockType) {
            // The walk does not enter a referenced model. Its semantics and states are asked of
            // the context, and the two rules that depend on the enclosing subsystems are applied
            // to the model block itself.
            VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
            if (classicCondExec && context.refModelUsesSynchronousSemantics(b)) {
                refuse(b, Vantric::StateConfigurator::NoHardwareInsideCondExecSystemWithClassicMdlRef(
                              pathOf(b), enclosingPath(findCondExecSubsysWithDiffStateSemantics(b), b)));
            }
            if (sync && combined && context.refModelHasStates(b)) {
                refuse(b,
                       Vantric::StateConfigurator::BlockWithStateNotCompliantHardwareForCombinedOutputUpdateMdlRef(
                           pathOf(b)));
            }
        } else if (sync) {
            compCheckStatesForHardwareCompliance(b, combined, syncCondExec);
        }
    }
}

// Stops at the first violation, port by port, inputs before outputs. Without a block context the
// variable-size and frame tests are skipped, while the rate and message-port tests still run.
void StateConfiguratorBlockMgr::compCheckVarDimsFrameModeAndSampleTime(const VNBlock* b)
{
    const std::u16string path = pathOf(b);
    const bool singleRate = usesSingleRate(b);
    // A single-rate block is judged once by its block rate; for other blocks the rate of each
    // input port is tested in the loop. Exactly one of the two routes applies, as singleRate
    // selects between them.
    if (singleRate && isContinuousRate(BlockSamplingInfo::getBlockRate(b, 0))) {
        refuse(b, Vantric::StateConfigurator::ContinuousSampleTimeNotSupportedByHardwareSemantics(path));
    }
    VnBlockContext* context = b->getBlockContext();
    for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
        if (context != nullptr && context->isInputPortVariableSize(b, i)) {
            refuse(b, Vantric::StateConfigurator::VariableSizeSignalsNotSupportedByHardwareSemantics(path));
        }
        if (context != nullptr && context->isInputPortFrameBased(b, i)) {
            refuse(b, Vantric::StateConfigurator::FrameSignalsNotSupportedByHardwareSemantics(path));
        }
        if (!singleRate && isContinuousRate(BlockSamplingInfo::getInputPortRate(b, i))) {
            refuse(b, Vantric::StateConfigurator::ContinuousSampleTimeNotSupportedByHardwareSemantics(path));
        }
        if (isMessagePort(b->getGrInputPort(i)->comp().attribWord)) {
            refuse(b, Vantric::StateConfigurator::MessagePortNotSupportedByHardwareSemantics(path));
        }
    }
    for (int i = 0; i < b->getGrNumOutputPorts(); ++i) {
        if (context != nullptr && context->isOutputPortVariableSize(b, i)) {
            refuse(b, Vantric::StateConfigurator::VariableSizeSignalsNotSupportedByHardwareSemantics(path));
        }
        if (context != nullptr && context->isOutputPortFrameBased(b, i)) {
            refuse(b, Vantric::StateConfigurator::FrameSignalsNotSupportedByHardwareSemantics(path));
        }
        if (isMessagePort(b->getGrOutputPort(i)->comp().attribWord)) {
            refuse(b, Vantric::StateConfigurator::MessagePortNotSupportedByHardwareSemantics(path));
        }
    }
}

// A block without states passes untouched. One with states must pass both refusals before the
// diagram is marked, so the mark stands only for accepted blocks.
void StateConfiguratorBlockMgr::compCheckStatesForHardwareCompliance(const VNBlock* b, bool combined, bool syncCondExec)
{
    if (!compCheckBlockHasStates(b)) {
        return;
    }
    // Semantics value 0 marks a block that knows classic semantics only. Feature value 2 lifts
    // this refusal but not the one for combined output and update below.
    if (b->getPreCompStateExecutionSemantics() == 0 && syncCondExec && VNFEAT_StateControl->value() != 2) {
        refuse(b, Vantric::StateConfigurator::OnlyClassicStateSemantics(pathOf(b)));
    }
    if (combined) {
        refuse(b, Vantric::StateConfigurator::BlockWithStateNotCompliantHardwareForCombinedOutputUpdate(
                      pathOf(b), enclosingPath(findCombinedOutputUpdateSubsys(b), b)));
    }
    markCompiledDiagram(graphOf(b), kStatesUnderSynchronous);
}

// All action subsystems driven by one action block must agree on their semantics. With branches p1
// and p2 synchronous and p3 classic, both lists are filled and the action block, not a branch, is
// refused. Each branch met in the walk repeats the same comparison; a subsystem without an action
// block has nothing to compare.
void StateConfiguratorBlockMgr::compCheckActionSubsysConsistency(const VNBlock* actionSubsystem)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(actionSubsystem);
    const VNBlock* action = subsystem == nullptr ? nullptr : subsystem->getActionBlock();
    if (action == nullptr) {
        return;
    }
    std::vector<const VNBlock*> sync;
    std::vector<const VNBlock*> classic;
    for (const VNBlock* s : VnGrClasses::GetVNContext().getActionSubsystemsOfActionBlock(action)) {
        if (s == nullptr) {
            continue;
        }
        (grUseHardwareSemantics(s->getOwnedGraph()) ? sync : classic).push_back(s);
    }
    if (!sync.empty() && !classic.empty()) {
        refuse(action, Vantric::StateConfigurator::NoClassicAndSynchronousBranches(
                           pathOf(action), joinQuotedBlockPaths(sync), joinQuotedBlockPaths(classic)));
    }
}

// Blocks picked here take the wider test in compDetectBlockHasPotentialStates and bypass the
// attribute-word gate in compCheckBlockHasStates. The name object is built once, on the first
// call.
bool StateConfiguratorBlockMgr::useConservativeCheckStates(const VNBlock* b)
{
    static const vnsvString system(u"DravexSystem");
    return static_cast<int>(b->getBlockType()) == kSFunctionType || b->getBlockTypeName() == system;
}

// One work vector with a usage flag other than 2 is enough: flags 2, 2 give false, 2, 0 give true,
// and a block without work vectors gives false.
bool StateConfiguratorBlockMgr::compDetectBlockHasStates(const VNBlock* b)
{
    for (int i = 0; i < b->getCompNumDWork(); ++i) {
        if (b->getCompDWorkUsageFlag(i) != 2) {
            return true;
        }
    }
    return false;
}

bool StateConfiguratorBlockMgr::compCheckBlockHasStates(const VNBlock* b)
{
    if (useConservativeCheckStates(b)) {
        return compDetectBlockHasPotentialStates(b);
    }
    // Either bit lets the block through to the work-vector test. With both clear the answer is
    // false, even if the block has work vectors that would count.
    if ((b->getAttribWord() & (0x20 | 0x100)) == 0) {
        return false;
    }
    return compDetectBlockHasStates(b);
}

// Any single sign of state suffices, so this may report states for a block that keeps none. The
// tests run from plain counts to the scan of the output ports, and the first hit ends them.
bool StateConfiguratorBlockMgr::compDetectBlockHasPotentialStates(const VNBlock* b)
{
    if (b->getCompNumContStates() > 0 || b->getCompNumDiscStates() > 0 || b->getCompNumModes() > 0) {
        return true;
    }
    // An S-function that registered an update method may keep states of its own.
    if (static_cast<int>(b->getBlockType()) == kSFunctionType) {
        const SimStruct_tag* simStruct = GetSFcnSimStruct(b);
        if (simStruct != nullptr && simStruct->methods.update != nullptr) {
            return true;
        }
    }
    if (compDetectBlockHasStates(b)) {
        return true;
    }
    // Both bits must be set on the same port: the mask is 0x9000000000, so a port with only bit 36
    // (0x1000000000) does not count. The 64-bit operand is needed because these shifts do not fit
    // a 32-bit integer.
    constexpr std::uint64_t kStateOutput = (std::uint64_t{1} << 36) | (std::uint64_t{1} << 39);
    for (int i = 0; i < b->getGrNumOutputPorts(); ++i) {
        if ((b->getGrOutputPort(i)->comp().attribWord & kStateOutput) == kStateOutput) {
            return true;
        }
    }
    return false;
}

VN_FILE_STATICS();
