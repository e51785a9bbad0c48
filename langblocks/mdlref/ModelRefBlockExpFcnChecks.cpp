// The export-function checks of a model block after propagation: the execution order the parent's
// function-call sources give the referenced model's functions, the rate transitions between port
// groups joined by data transfer, and the function-call systems that inherit their states when reset.

#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/CompareTIDPriority.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <boost/any.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using SampleTimeHandle = VNBlock::SampleTimeHandle;
using SrcCompTs = VnFcnCallUtil::SrcCompTs;

// Two handles denote one sample time when they hold the same object, or both are set, of one kind
// and compare equal.
bool sameSampleTime(const SampleTimeHandle& a, const SampleTimeHandle& b)
{
    // Pointer equality comes first, so two null handles count as the same sample time; in the
    // order checks two sources without a rate are therefore treated as running at one rate.
    if (a == b) {
        return true;
    }
    // A null on just one side gives false. The kinds are compared before compare() is called, so
    // compare() is reached with two handles of one kind.
    return a != nullptr && b != nullptr && a->getKind() == b->getKind() && a->compare(*b) == 0;
}

// A null rate is not constant and passes through this filter. Callers that cannot work with a null
// rate test for it themselves.
bool isConstant(const SampleTimeHandle& rate)
{
    return rate != nullptr && rate->getKind() == SampleTime::CONSTANT;
}

const SampleTimeHandle& rateOf(const SrcCompTs& source)
{
    return std::get<0>(source);
}

const VNBlock* blockOf(const SrcCompTs& source)
{
    return std::get<1>(source);
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath();
}

// The full path of the parent's root Inport that drives root function-call port group `group`
// (empty when the parent has no such group or port).
std::u16string parentRootInportPath(VNRootBD* parent, unsigned group)
{
    if (parent == nullptr) {
        return {};
    }
    const auto& groups = GetRootIOFcnCallInfo(parent).mRootFcnCallPortGroups;
    if (group >= groups.size()) {
        return {};
    }
    const int port = groups[group].mFcnCallInputPort;
    const vnGraph* graph = parent->getRootGraph();
    // The port is checked against the graph's inport count before it indexes the port map, so a
    // group without a usable input port yields an empty path in the message instead of a bad
    // lookup.
    if (graph == nullptr || port < 0 || port >= graph->getPortMap().nInports()) {
        return {};
    }
    return pathOf(graph->getPortMap().inport(port));
}

} // namespace

// Checks that the parent calls the exported functions in the order of their port groups: for i <
// k, group i has to run before group k. It first collects the sources of every group, then looks
// for ambiguity inside one group, then compares the groups pairwise. A violation throws at once,
// so the first one found is the one reported.
void ModelRefBlock::checkModelingConstraintsForExportFcnModelBlock()
{
    // The smaller of the stored count and the vector's size bounds every later index into
    // mFcnCallPortGroups, even when the two disagree.
    const int groupCount = std::min(mNumFcnCallPortGroups, static_cast<int>(mFcnCallPortGroups.size()));
    if (groupCount <= 0) {
        return;
    }
    VNRootBD* parent = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // The null test must stay on the left: the strictness query is skipped when there is no
    // compile target, and the check then runs in its lenient form. Lenient mode still rejects
    // equal rates but ignores branch order, parent root groups and task priorities.
    const bool strict = getCompTgt() != nullptr && compTgtNeedsStrictExpFcnMdlSchedulingCheck();
    const std::u16string blockPath = getFullPath();
    auto inportName = [this](int group) {
        return mdlref::GetInportNameFromBlockPrmInSubclass(this,
                                                           mFcnCallPortGroups[static_cast<std::size_t>(group)].mFcnCallInputPort);
    };

    // Indexed by group, in step with mFcnCallPortGroups. A group with a negative port keeps an
    // empty entry here, and the pairwise loop skips it.
    std::vector<std::vector<SrcCompTs>> sources(static_cast<std::size_t>(groupCount));
    for (int g = 0; g < groupCount; ++g) {
        const int port = mFcnCallPortGroups[static_cast<std::size_t>(g)].mFcnCallInputPort;
        if (port >= 0) {
            VnFcnCallUtil::GetNonGroundedSrcCompTs(this, port, sources[static_cast<std::size_t>(g)]);
        }
    }

    // Different blocks calling one function at one rate leave its order open.
    for (int g = 0; g < groupCount; ++g) {
        const std::vector<SrcCompTs>& s = sources[static_cast<std::size_t>(g)];
        for (std::size_t a = 0; a < s.size(); ++a) {
            for (std::size_t b = a + 1; b < s.size(); ++b) {
                // One block may appear several times in the list without an error, because the
                // order of its own calls is not open between blocks. With sources A, B, A at one
                // rate, the pair (0,1) already throws; with A, A the list passes.
                if (blockOf(s[a]) != blockOf(s[b]) && sameSampleTime(rateOf(s[a]), rateOf(s[b]))) {
                    CreateDiagnosticAndThrow(Vantric::FcnCall::InvalidExecOrderInTopModelSameTs2(
                                                 inportName(g), blockPath, pathOf(blockOf(s[a])), pathOf(blockOf(s[b]))),
                                             "");
                }
            }
        }
    }
    // The check inside a single group has already run for a lone group; what follows needs two
    // groups to compare.
    if (groupCount < 2) {
        return;
    }

    vnCallGraph* callGraph = parent == nullptr ? nullptr : parent->getCallGraph();
    const bool parentIsExportFcn = parent != nullptr && parent->getIsExportFcnDiagram();
    for (int i = 0; i < groupCount; ++i) {
        const std::vector<SrcCompTs>& si = sources[static_cast<std::size_t>(i)];
        if (si.empty()) {
            continue;
        }
        // Starting at i + 1 visits each pair once and keeps i as the group that must run first.
        // The tests below are not symmetric, so swapping i and k would reverse their meaning.
        for (int k = i + 1; k < groupCount; ++k) {
            const std::vector<SrcCompTs>& sk = sources[static_cast<std::size_t>(k)];
            if (sk.empty()) {
                continue;
            }
            const void* ci = engine.getFcnCallInitiatorOfPortGroup(callGraph, this, i);
            const void* ck = engine.getFcnCallInitiatorOfPortGroup(callGraph, this, k);
            // Branches of one function-call signal are ordered by their position on the signal, so
            // this case ends with a continue and skips the rate comparison. Without that, two
            // branches would go on to be judged by rates and task priorities.
            if (engine.areBranchesOfOneFcnCallSignal(ci, ck, nullptr)) {
                if (!strict) {
                    continue;
                }
                // The query is repeated with its arguments swapped so that each side gets its own
                // branch information: bi for group i, bk for group k.
                FcnCallBranchInfo bi;
                FcnCallBranchInfo bk;
                engine.areBranchesOfOneFcnCallSignal(ci, ck, &bi);
                engine.areBranchesOfOneFcnCallSignal(ck, ci, &bk);
                // Group k sitting on an earlier branch than group i is the error. With bi.position
                // 2 and bk.position 1 it throws; with 1 and 2, or with equal positions, the pair
                // passes.
                if (bk.position < bi.position) {
                    const VNBlock* branchBlock = nullptr;
                    int branchPort = 0;
                    // The branch point serves the message alone. If there is none, the path stays
                    // empty and the port is reported as 1, but the error is still raised.
                    if (!bi.initSigs.empty() && bi.initSigs.front() != nullptr) {
                        auto* branchPoint = static_cast<VnFcnCallMgr::VnFcnCallInitSig*>(bi.initSigs.front());
                        // Keep this call ahead of the two reads below, which take grBlock and
                        // grPort from the same object.
                        branchPoint->cacheGrBlockInfo();
                        branchBlock = branchPoint->grBlock;
                        branchPort = branchPoint->grPort;
                    }
                    // branchPort is counted from zero, and the message shows it counted from one.
                    CreateDiagnosticAndThrow(Vantric::FcnCall::ExportFcnCallModelInvalidExecOrderInBranchFcnCall(
                                                 blockPath, inportName(i), inportName(k), branchPort + 1,
                                                 pathOf(branchBlock)),
                                             "");
                }
                continue;
            }
            // The parent root groups that start each initiator, asked for once per pair.
            std::optional<std::vector<unsigned>> rootGroupsI;
            std::optional<std::vector<unsigned>> rootGroupsK;
            for (const SrcCompTs& a : si) {
                if (isConstant(rateOf(a))) {
                    continue;
                }
                const int tidA = engine.getTIDForSampleTime(parent, rateOf(a));
                for (const SrcCompTs& b : sk) {
                    // Constant sources put no order on the pair, and neither do two calls issued
                    // by the same block.
                    if (isConstant(rateOf(b)) || blockOf(b) == blockOf(a)) {
                        continue;
                    }
                    // Two different blocks at one rate are rejected whether or not strict checking
                    // is on, because the rate then gives no order between the functions. That is
                    // why this test stands before the strict test.
                    if (sameSampleTime(rateOf(a), rateOf(b))) {
                        CreateDiagnosticAndThrow(Vantric::FcnCall::InvalidExecOrderInTopModelSameTs(
                                                     inportName(i), inportName(k), blockPath, pathOf(blockOf(a)),
                                                     pathOf(blockOf(b))),
                                                 "");
                    }
                    if (!strict) {
                        continue;
                    }
                    if (parentIsExportFcn) {
                        // Both lists are fetched together, so testing the first one is enough to
                        // know whether either is present. They depend on the initiators, not on
                        // the sources a and b, and can be reused throughout the two inner loops.
                        if (!rootGroupsI) {
                            rootGroupsI = engine.getParentRootFcnCallPortGroupsOfInitiator(ci);
                            rootGroupsK = engine.getParentRootFcnCallPortGroupsOfInitiator(ck);
                        }
                        // An initiator that no parent root group starts puts no order on the pair.
                        if (rootGroupsI->empty() || rootGroupsK->empty()) {
                            continue;
                        }
                        const unsigned fi = rootGroupsI->front();
                        const unsigned lk = rootGroupsK->back();
                        // Compares the first parent group listed for i with the last one listed
                        // for k. For example, i started by group 3 and k by group 1 gives 1 < 3
                        // and throws; i started by 1 and k by 3 passes, and so does a shared
                        // group.
                        if (lk < fi) {
                            CreateDiagnosticAndThrow(Vantric::FcnCall::InvalidExecOrderInParentExportFcnModel(
                                                         blockPath, inportName(i), inportName(k),
                                                         parentRootInportPath(parent, fi), inportName(i),
                                                         parentRootInportPath(parent, lk), inportName(k),
                                                         parent->getDisplayName(), mdlref::GetModelRefName(this)),
                                                     "");
                        }
                        // Inside an export-function parent the order of the parent's root groups
                        // decides, so the task priorities below are not consulted.
                        continue;
                    }
                    const int tidB = engine.getTIDForSampleTime(parent, rateOf(b));
                    const int order = CompareTIDPriority(parent, tidA, tidB);
                    // The result is read as three cases: 1 lets the pair pass, 2 means that the
                    // task of group k goes ahead of the task of group i, and any other value is
                    // handled below as equal or unknown.
                    if (order == 2) {
                        CreateDiagnosticAndThrow(Vantric::FcnCall::InvalidExecOrderInTopModelReversePriority(
                                                     blockPath, inportName(i), inportName(k), inportName(i),
                                                     inportName(k), pathOf(blockOf(a)), pathOf(blockOf(b)),
                                                     inportName(i)),
                                                 "");
                    }
                    // Requiring exactly 1 means that a comparison which cannot tell the priorities
                    // apart is an error and not a silent pass.
                    if (order != 1) {
                        CreateDiagnosticAndThrow(Vantric::FcnCall::InvalidExecOrderInTopModelPriorityEqualOrUnknown(
                                                     inportName(i), inportName(k), blockPath, pathOf(blockOf(a)),
                                                     pathOf(blockOf(b))),
                                                 "");
                    }
                }
            }
        }
    }
}

// Reports pairs of port groups that exchange data while running at different rates. It applies to
// a parent whose compile is configured for pure XCG, and looks at pairs i < j where group i lists
// j among its data transfer groups. Depending on the parent's setting, each pair becomes a warning
// or all of them are gathered into one error.
void ModelRefBlock::checkExpFcnMdlMutiltaskRateTransDiag()
{
    const int groupCount = static_cast<int>(mFcnCallPortGroups.size());
    if (groupCount <= 1) {
        return;
    }
    const VNRootBD* parent = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = parent == nullptr ? nullptr : parent->getCompBD();
    if (compiled == nullptr || !compiled->configForPureXCG()) {
        return;
    }
    // any_cast to a reference throws boost::bad_any_cast if the parameter holds another type, so
    // the stored type and this one must be changed together.
    const auto& status = boost::any_cast<const vnRapidAcceleratorSimStatus&>(
        vnBlockDiagramSimParams::of(*parent).get("RapidAcceleratorSimStatus"));
    if (status.status != 0) {
        return;
    }
    const int setting = VNRootBDAPI::getMultiTaskRateTransMsg(parent, -1);
    const std::u16string blockPath = getFullPath();

    // The group's own rate for a served function, else its function-call input port's, as compiled.
    auto rateOfGroup = [this](const FcnCallPortGroup& g) {
        return g.mIsServerFcnCall ? g.mCompiledTs : BlockSamplingInfo::getInputPortRate(this, g.mFcnCallInputPort);
    };
    auto inportName = [this](const FcnCallPortGroup& g) {
        return mdlref::GetInportNameFromBlockPrmInSubclass(this, g.mFcnCallInputPort);
    };

    vnsvDiagnosticImpl* collected = nullptr;
    // The bound i + 1 < groupCount leaves out the last group, which has no higher partner. With
    // three groups the pairs are (0,1), (0,2) and (1,2).
    for (int i = 0; i + 1 < groupCount; ++i) {
        const FcnCallPortGroup& gi = mFcnCallPortGroups[static_cast<std::size_t>(i)];
        const SampleTimeHandle ri = rateOfGroup(gi);
        if (ri == nullptr || isConstant(ri)) {
            continue;
        }
        for (int j = i + 1; j < groupCount; ++j) {
            const FcnCallPortGroup& gj = mFcnCallPortGroups[static_cast<std::size_t>(j)];
            if (std::find(gi.mDataTransferPortGroups.begin(), gi.mDataTransferPortGroups.end(), j) ==
                gi.mDataTransferPortGroups.end()) {
                continue;
            }
            const SampleTimeHandle rj = rateOfGroup(gj);
            // Pairs with a missing or constant rate, or with the same rate on both sides, involve
            // no transition to report.
            if (rj == nullptr || isConstant(rj) || sameSampleTime(ri, rj)) {
                continue;
            }
            vnsvDiagnosticImpl* diagnostic = nullptr;
            if (gi.mIsServerFcnCall && gj.mIsServerFcnCall) {
                diagnostic = CreateDiagnostic(Vantric::FcnCall::MultitaskRateTransitionBetweenVNFcnPortGroups(
                                                  blockPath, gi.mServerFcnName.fFunctionName,
                                                  gj.mServerFcnName.fFunctionName, ri->toString(), rj->toString()),
                                              "");
            } else if (gj.mIsServerFcnCall) {
                diagnostic = CreateDiagnostic(Vantric::FcnCall::MultitaskRateTransitionBetweenExpAndVNFcnPortGroups(
                                                  blockPath, inportName(gi), gj.mServerFcnName.fFunctionName,
                                                  ri->toString(), rj->toString()),
                                              "");
            } else {
                diagnostic = CreateDiagnostic(Vantric::FcnCall::MultitaskRateTransitionBetweenExpFcnMdlPortGroups(
                                                  blockPath, inportName(gi), inportName(gj), ri->toString(),
                                                  rj->toString()),
                                              "");
            }
            // With setting 1 each diagnostic goes out as a warning and the loop goes on. Otherwise
            // a diagnostic with items is merged into the collected one, and an empty one is
            // discarded, so each diagnostic created above is handed on or released on every path.
            if (setting == 1) {
                ReportWarning(diagnostic);
            } else if (vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
                vnsvConcatenateDiagnosticsNoCheck(collected, diagnostic, false);
            } else {
                DiscardDiagnostic(diagnostic);
            }
        }
    }
    // Throwing after the loops lets a single error name all offending pairs, so the user need not
    // correct them one at a time. If nothing was merged, the method returns normally.
    if (collected != nullptr) {
        ThrowException(collected);
    }
}

// Raises one error for the model block, with one cause for each function-call system that the
// parent's target information lists for the referenced model. It does nothing when there is no
// compiled parent, no target information or no listed system.
void ModelRefBlock::checkInheritedFcnCallSystemsError(const VNCompBD* parentCompiled)
{
    const VnModelRefXCGTgtInfo* info = parentCompiled == nullptr ? nullptr : parentCompiled->getModelRefXCGTgtInfo();
    if (info == nullptr) {
        return;
    }
    const std::vector<std::pair<std::string, bool>>& systems =
        info->getInheritedFunctionCallSystems(mdlref::GetModelRefName(this));
    // This return has to come before the error is created, since everything after it ends in a
    // throw.
    if (systems.empty()) {
        return;
    }
    vnsvDiagnosticImpl* error =
        CreateDiagnostic(Vantric::modelReference::inheritedStatesWhenResettingError(getFullPath()), "");
    for (const auto& [name, isChart] : systems) {
        vnsvDiagnosticImpl* cause =
            isChart ? vnsvCreateDiagnosticFromMessageID(Vantric::modelReference::inheritedStatesWhenResettingQuillan(name))
                    : vnsvCreateDiagnosticFromMessageID(
                          Vantric::modelReference::inheritedStatesWhenResettingSubsystem(name));
        // The cause is attached to the last item of the error, hence the item count minus one.
        // With a single item the index is 0, and all the causes gather under it.
        vnsvAddCauseToDiagnosticItem(error, vnsvGetNumItemsInDiagnostic(error) - 1, cause);
    }
    ThrowException(error);
}
