/*
 * Keeps what a compilation learns about a diagram's root-level function calls and runs the
 * root-level stages for export-function models. The initialize step empties the maps and restores
 * the default port grouping; setters then fill maps keyed by port number, block or path, and
 * lookups answer -1, null or an empty string for what was not recorded. Mux replacement starts
 * from the root graph's Outports, while the state-accessor map is merged from the owner's registry
 * and its referenced models. The signal-observer stages share one manager, which is made or
 * emptied before insertion, used after block sorting and then emptied again.
 */
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"

#include "langblocks/fcncall/ExpFcnMdlRootLvlSigMgr.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/GraphPortMap.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kSource = "fcncall/RootIOFcnCall";
constexpr const char* kExpFcnGroup = "Vantric Engine [Export Function Model]";
constexpr const char* kModelRefGroup = "Vantric Engine [ModelRef]";
// Signal tracing and the observer test below pass through subsystems of this type; a subsystem of
// another type ends the trace or, unless the compilation is built for it, fails the test.
constexpr int kVirtualSubsystem = 2;
constexpr int kViewerBlockType = 37;         // the engine's block registry names its kind
constexpr int kRootLvlSigInsertedReason = 44; // inserted to log or view a root-level signal
} // namespace

VN_DEFINE_TESTING_HOOK(PrintExpFcnMdlRootLvlSigInfo, "Print export function model root level signal info", kSource,
                       kExpFcnGroup, 0, nullptr);
VN_DEFINE_TESTING_HOOK(PrintStateOwnerToAccessorsMap, "Print state owner to accessor map", kSource, kExpFcnGroup, 0,
                       nullptr);
VN_DEFINE_FEATURE(AsyncFcnCallModelTopLevelBuild,
                  "Enables top level build for model with async function-call                      root inports",
                  kSource, kModelRefGroup, 792280, 1, nullptr);
VN_DEFINE_FEATURE(ExpFcnMdlDatasetLogging,
                  "Support root Outport logging in Dataset format for an                      export function model",
                  kSource, kModelRefGroup, 1299386, 1, nullptr);
VN_DEFINE_FEATURE(ExpFcnMdlRootLvlSigLogging,
                  "Support right-click logging of signals in root level of                      an export function model",
                  kSource, kModelRefGroup, 1397055, 0, nullptr);
VN_DEFINE_FEATURE(ReplaceExpFcnMdlRootLvlMuxByConcat,
                  "Replace the export function model root level Mux block                      by a Concatenate block",
                  kSource, kModelRefGroup, 1300444, 1, nullptr);
VN_DEFINE_FEATURE(ExpFcnMdlReusableInterface, "Allow reusable interface for standalone export function model", kSource,
                  "Vantric Engine", 1353087, 0, nullptr);

namespace {

// Gives 0 for null and for a block that is not a NumberedPortBlock. Port numbers start at 1 while
// port indices start at 0, so number 1 means index 0, and the 0 of a non-port becomes -1 where
// callers subtract 1.
int portNumberOf(const VNBlock* block) noexcept
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return port == nullptr ? 0 : port->getPortNumber();
}

} // namespace

VnFcnCallMgr::RootIOFcnCallInfo::RootIOFcnCallInfo(VNRootBD* owner) : mOwner(owner) {}

// Defined here, where the manager's header is included, because the unique_ptr member needs the
// complete manager type to destroy it.
VnFcnCallMgr::RootIOFcnCallInfo::~RootIOFcnCallInfo() = default;

void VnFcnCallMgr::RootIOFcnCallInfo::setBranchFcnCallSortedOrder(VNBlock* block, int order)
{
    mBranchFcnCallSortedOrder[block] = order;
}

int VnFcnCallMgr::RootIOFcnCallInfo::getBranchFcnCallSortedOrder(const VNBlock* block) const
{
    // A find rather than operator[] keeps the lookup const and adds no entry; -1 stays distinct
    // from a recorded place 0.
    const auto it = mBranchFcnCallSortedOrder.find(block);
    return it == mBranchFcnCallSortedOrder.end() ? -1 : it->second;
}

// Must run before a compilation records anything, since it drops the earlier contents. It leaves
// two things alone: the callable-function flag, which has its own setter, and the signal manager,
// which its own stages empty.
void VnFcnCallMgr::RootIOFcnCallInfo::initialize()
{
    mGenBlocks.clear();
    mTaskSpecBlocks.clear();
    mPlainMap.clear();
    const vnGraph* root = mOwner == nullptr ? nullptr : mOwner->getRootGraph();
    // Control ports count as inputs along with the Inports: a root with two Inports and one
    // control port gives 3. Without an owner or a root graph both counts are 0.
    const int numInputs = root == nullptr ? 0 : root->getNumInportBlocks() + root->getNumControlPortBlocks();
    const int numOutputs = root == nullptr ? 0 : root->getNumOutportBlocks();
    PortGroupedBlock::SetDefaultFcnCallAndDataPortGroups(numInputs, numOutputs, mRootFcnCallPortGroups,
                                                         mRootDataPortGroup, mRootSameRate, mNumRootFcnCallPortGroups);
    mGlobalDSMRates.clear();
    mInfoStrings.clear();
    mIntVectorMap.clear();
    mBranchFcnCallSortedOrder.clear();
    mSecondPlainMap.clear();
    mStateOwnerToAccessors.clear();
    mSortedRootInports.clear();
    // Cleared together with the list, so that the next wrapper lookup collects and sorts the
    // inports again.
    mSortedRootInportsBuilt = false;
}

// While the diagram compiles as a referenced model, the engine stands another block for a root
// Inport: its port number when it is an Inport, else the inport's number shifted to the 0-based
// numbering of the engine's ports.
int VnFcnCallMgr::RootIOFcnCallInfo::keyOf(const VNBlock* inport) const
{
    const int number = portNumberOf(inport);
    // The plain port number is the key unless the diagram has a model reference target and the
    // block is a root Inport. Number 3 then gives key 5 if its counterpart is an Inport numbered
    // 5, and key 2 if there is no such counterpart.
    if (mOwner == nullptr || mOwner->getModelRefTargetType() == 0 || !IS_ROOT_INPORT_BLOCK(inport, 0)) {
        return number;
    }
    const VNBlock* counterpart = VnGrClasses::GetVNContext().getRootInportCounterpart(inport);
    if (counterpart != nullptr && counterpart->getBlockType() == INPORT_BLOCK) {
        return portNumberOf(counterpart);
    }
    return number - 1;
}

void VnFcnCallMgr::RootIOFcnCallInfo::setRootInportFcnCallGenBlock(const VNBlock* inport, VNBlock* generator)
{
    // Stored under the block's own port number, whereas the getter looks up through keyOf. The
    // emplace leaves an existing entry untouched, so the first generator for a port wins until
    // initialize clears the map.
    mGenBlocks.emplace(portNumberOf(inport), generator);
}

VNBlock* VnFcnCallMgr::RootIOFcnCallInfo::getRootInportFcnCallGenBlock(const VNBlock* inport) const
{
    if (inport == nullptr) {
        return nullptr;
    }
    const auto it = mGenBlocks.find(keyOf(inport));
    return it == mGenBlocks.end() ? nullptr : it->second;
}

void VnFcnCallMgr::RootIOFcnCallInfo::setRootInportFcnCallAsyncTaskSpecBlk(const VNBlock* inport,
                                                                           AsyncTaskSpecBlock* block)
{
    mTaskSpecBlocks.emplace(portNumberOf(inport), block);
}

AsyncTaskSpecBlock* VnFcnCallMgr::RootIOFcnCallInfo::getRootInportFcnCallAsyncTaskSpecBlk(const VNBlock* inport) const
{
    if (inport == nullptr) {
        return nullptr;
    }
    const auto it = mTaskSpecBlocks.find(keyOf(inport));
    return it == mTaskSpecBlocks.end() ? nullptr : it->second;
}

AsyncTaskSpecBlock* VnFcnCallMgr::RootIOFcnCallInfo::getRootInportFcnCallAsyncTaskSpecBlk(
    const PortGroupedBlock::FcnCallPortGroup& group) const
{
    // The group holds a 0-based port index and the map is keyed by 1-based numbers: index 2 looks
    // up key 3. The number comes from the group itself, so the keyOf translation plays no part
    // here.
    const auto it = mTaskSpecBlocks.find(group.mFcnCallInputPort + 1);
    return it == mTaskSpecBlocks.end() ? nullptr : it->second;
}

// Returns the first group that matches. A function-call inport is matched against the port that
// drives a group, any other inport against the groups' data inputs. On the SIL wrapper the groups
// are not searched at all; the place in the sorted inport list is the answer.
int VnFcnCallMgr::RootIOFcnCallInfo::getRootFcnCallPortGroupIdxGivenRootInportBlock(const VNBlock* inport)
{
    if (mOwner != nullptr && mOwner->isExportFcnSILWrapperToSupportDatasetLogging()) {
        return getRootFcnCallPortGroupIdxGivenRootInportBlockOnSILWrapper(inport);
    }
    const int p = portNumberOf(inport);
    const bool fcnCall = IsRootInportFcnCall(inport);
    for (std::size_t i = 0; i < mRootFcnCallPortGroups.size(); ++i) {
        const auto& group = mRootFcnCallPortGroups[i];
        // Both tests bridge 1-based numbers and 0-based indices. Port number 3 matches a group
        // driven by input 2 or, as a data port, a group that lists input 2. A data port found in
        // no group falls through to -1.
        if (fcnCall ? group.mFcnCallInputPort + 1 == p
                    : std::find(group.mDataInputPorts.begin(), group.mDataInputPorts.end(), p - 1) !=
                          group.mDataInputPorts.end()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The wrapper's root inports in the engine's order, sorted once per compilation.
int VnFcnCallMgr::RootIOFcnCallInfo::getRootFcnCallPortGroupIdxGivenRootInportBlockOnSILWrapper(
    const VNBlock* inport)
{
    if (!mSortedRootInportsBuilt) {
        // Set before collecting, so that an empty result also counts as built and is not gathered
        // again on each call.
        mSortedRootInportsBuilt = true;
        std::vector<VNBlock*> ordered;
        if (const vnGraph* root = mOwner == nullptr ? nullptr : mOwner->getRootGraph()) {
            const GraphPortMap& ports = root->getPortMap();
            for (int i = 0; i < ports.nInports(); ++i) {
                // Other kinds of block in the port map are left out, so they take no place in the
                // numbering of the result.
                if (VNBlock* block = ports.inport(i); dynamic_cast<InportBlock*>(block) != nullptr) {
                    ordered.push_back(block);
                }
            }
        }
        // A list of none or one is already in order, so the engine is not asked.
        if (ordered.size() >= 2) {
            VnGrClasses::GetVNContext().sortRootInports(mOwner, ordered);
        }
        // The engine sorts plain block pointers; the cast back gives the typed list that is kept
        // until initialize.
        for (VNBlock* block : ordered) {
            if (auto* in = dynamic_cast<InportBlock*>(block)) {
                mSortedRootInports.push_back(in);
            }
        }
    }
    // The position in the sorted list is the index returned: the third inport gives 2, and a block
    // that is not in the list gives -1.
    const auto it = std::find(mSortedRootInports.begin(), mSortedRootInports.end(), inport);
    return it == mSortedRootInports.end() ? -1 : static_cast<int>(it - mSortedRootInports.begin());
}

void VnFcnCallMgr::RootIOFcnCallInfo::setBlockRootIOFcnCallInfoStr(const VNBlock* block,
                                                                   const PortGroupedBlock::IdxVect& groups)
{
    // The entry is created on first use, and the text is appended to what the block already has. A
    // second call for a block therefore lengthens its string instead of replacing it; only
    // initialize starts it afresh.
    PortGroupedBlock::WriteFcnCallInfoStr(groups, mInfoStrings[block]);
}

std::string VnFcnCallMgr::RootIOFcnCallInfo::getBlockRootIOFcnCallInfoStr(const VNBlock* block) const
{
    const auto it = mInfoStrings.find(block);
    return it == mInfoStrings.end() ? std::string() : it->second;
}

// A cheap test that may say yes for a block without a string. Any recorded generator is enough;
// failing that, the answer comes from the record of the block's own diagram, which need not be
// this one.
bool VnFcnCallMgr::RootIOFcnCallInfo::blockMayHaveRootIOFcnCallInfoStr(const VNBlock* block) const
{
    if (!mGenBlocks.empty()) {
        return true;
    }
    // The const_cast is needed because GetRootIOFcnCallInfo takes a non-const diagram; only a flag
    // is read through it.
    auto* diagram = const_cast<VNRootBD*>(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    return diagram != nullptr && GetRootIOFcnCallInfo(diagram).mHasCallableFunctions;
}

// Walks upstream depth first with an explicit stack, from one input to the block that drives it.
// Each source block decides which inputs to follow next, and one that is not listed in the switch
// ends its branch. For a Mux A whose second input comes from a Mux B, the result is A, then B.
void VnFcnCallMgr::RootIOFcnCallInfo::CollectRootLvlMuxBlocks(const VNBlock* block, int port,
                                                              std::vector<VNBlock*>& found)
{
    // A Goto/From loop or a subsystem that feeds itself must not walk forever: each input is
    // walked once.
    std::set<std::pair<const VNBlock*, int>> walked;
    std::vector<std::pair<const VNBlock*, int>> pending{{block, port}};
    auto& engine = VnGrClasses::GetVNContext();
    while (!pending.empty()) {
        const auto [at, input] = pending.back();
        pending.pop_back();
        // Null blocks are dropped here, so the cases below may push a missing Goto or Outport
        // block without a test of their own.
        if (at == nullptr || !walked.insert({at, input}).second) {
            continue;
        }
        VNBlock* source = nullptr;
        int sourcePort = -1;
        engine.findSourceOfInputPort(at, input, &source, &sourcePort);
        if (source == nullptr) {
            continue;
        }
        // Later inputs go below earlier ones on the stack, so the walk meets them in port order.
        std::vector<std::pair<const VNBlock*, int>> next;
        switch (source->getBlockType()) {
        case FROM_BLOCK:
            if (const auto* from = dynamic_cast<const FromBlk*>(source)) {
                // A From block has no input to follow, so the walk jumps to input 0 of its Goto
                // block.
                next.emplace_back(from->GetGotoBlock(), 0);
            }
            break;
        case SIGNALSPECIFICATION_BLOCK:
            next.emplace_back(source, 0);
            break;
        case INPORT_BLOCK: {
            const vnGraph* graph = source->getGraph();
            const auto* owner = dynamic_cast<const SubsystemBlock*>(graph == nullptr ? nullptr : graph->GraphGetOwner());
            if (owner != nullptr && owner->getSubsystemType() == kVirtualSubsystem) {
                // Leaves a virtual subsystem through the matching input of the subsystem block:
                // Inport number 2 continues at input 1. A root Inport has no such owner and ends
                // the branch.
                next.emplace_back(owner, portNumberOf(source) - 1);
            }
            break;
        }
        case MUX_BLOCK:
            // A Mux with one input is walked through but not collected. The search in the result
            // is needed besides the walked set, because one Mux can drive several inputs and the
            // caller passes the same list for several Outports.
            if (source->getGrNumInputPorts() >= 2 && std::find(found.begin(), found.end(), source) == found.end()) {
                found.push_back(source);
            }
            for (int i = 0; i < source->getGrNumInputPorts(); ++i) {
                next.emplace_back(source, i);
            }
            break;
        case SUBSYSTEM_BLOCK:
            if (const auto* subsystem = dynamic_cast<const SubsystemBlock*>(source);
                subsystem != nullptr && subsystem->getSubsystemType() == kVirtualSubsystem) {
                // Enters a virtual subsystem from behind, at the Outport block that feeds the
                // output the signal came from.
                next.emplace_back(subsystem->getOutportBlock(sourcePort), 0);
            }
            break;
        default:
            break;
        }
        // Appended in reverse because the stack is popped from the back: inputs 0, 1, 2 are pushed
        // as 2, 1, 0, and input 0 is walked first.
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
}

// Works in two steps: it first collects from every root Outport, then replaces all the blocks in
// one call, so that no walk runs over a graph that is already being changed. A feature value of 0
// turns the stage off.
void VnFcnCallMgr::RootIOFcnCallInfo::handleExpFcnMdlRootLvlMuxBlocks()
{
    if (VNFEAT_ReplaceExpFcnMdlRootLvlMuxByConcat->value() == 0 || mOwner == nullptr) {
        return;
    }
    std::vector<VNBlock*> muxBlocks;
    if (const vnGraph* root = mOwner->getRootGraph()) {
        const GraphPortMap& ports = root->getPortMap();
        for (int i = 0; i < ports.nOutports(); ++i) {
            if (const VNBlock* outport = ports.outport(i); outport != nullptr && outport->getBlockType() == OUTPORT_BLOCK) {
                CollectRootLvlMuxBlocks(outport, 0, muxBlocks);
            }
        }
    }
    if (!muxBlocks.empty()) {
        VnGrClasses::GetVNContext().replaceMuxBlocksByConcat(mOwner, muxBlocks);
    }
}

// Fills the map in two passes, the diagram's own owners first and those of referenced models
// second. It does not clear the map itself; without initialize in between, a second run adds to
// the earlier contents.
void VnFcnCallMgr::RootIOFcnCallInfo::createStateOwnerToAccessorsMap()
{
    if (mOwner == nullptr) {
        return;
    }
    // Owners by path, so that the map and its printout do not follow the registry's hash order.
    for (const auto& [handle, info] : mOwner->getStateOwnerMap()) {
        const VNBlock* owner = VNBlock::Handle2Block(handle);
        if (owner == nullptr) {
            continue;
        }
        // The record is made before any accessor is known, so an owner without readers or writers
        // still appears, with an empty set.
        StateAccessorsRecord& record = mStateOwnerToAccessors[owner->getFullPath(false)];
        const auto addPath = [&record](VNBlock* accessor) { record.mAccessorPaths.insert(accessor->getFullPath(false)); };
        info.forEachStateReaderBlock(addPath);
        // Readers and writers go into the same set, so a block that does both is listed once and
        // the map does not tell the two roles apart.
        info.forEachStateWriterBlock(addPath);
    }
    // The referenced models' maps, from the model blocks' compile targets; what the diagram holds
    // already stays. A listed model block without a target had its compiled information released
    // (it stays listed until it goes): it has no map left to give.
    if (const VNCompBD* compiled = mOwner->getCompBD()) {
        for (const VNBlock* modelBlock : compiled->getModelBlockList()) {
            if (!mdlref::isValidModelBlock(modelBlock)) {
                continue;
            }
            const vnMdlRefCompTgt* target = getCompTgtFromBlock(modelBlock);
            if (target == nullptr) {
                continue;
            }
            for (const auto& [ownerPath, accessors] : target->getStateOwnerToAccessorsMap()) {
                // The first source of a path wins. Accessors are not merged: an owner the diagram
                // recorded, or one taken from an earlier model block in the list, keeps its set as
                // it is.
                if (mStateOwnerToAccessors.count(ownerPath) == 0) {
                    mStateOwnerToAccessors[ownerPath].mAccessorPaths = accessors;
                }
            }
        }
    }
    if (VNFEAT_PrintStateOwnerToAccessorsMap->value() > 0) {
        const std::string name = ConvertUStringToStdString(mOwner->getDisplayName(), true);
        vnPrintf("---------------------------------------------------\n");
        vnPrintf("[%s] START OF StateOwnerToAccessorsMap ------------\n\n", name.c_str());
        for (const auto& [ownerPath, record] : mStateOwnerToAccessors) {
            vnPrintf("\n--- State Owner: [%s] ---\n", ConvertUStringToStdString(ownerPath, true).c_str());
            vnPrintf(" -- State Accessors: --\n");
            int n = 1;
            for (const auto& path : record.mAccessorPaths) {
                vnPrintf("   - (%d) [%s] \n", n++, ConvertUStringToStdString(path, true).c_str());
            }
        }
        vnPrintf("END OF StateOwnerToAccessorsMap -------------------\n\n");
        vnPrintf("---------------------------------------------------\n");
    }
}

bool VnFcnCallMgr::RootIOFcnCallInfo::IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block)
{
    // The exclusion comes first, so a block inserted for root output logging is refused even if it
    // would pass one of the tests below.
    if (block == nullptr || VNLangBlocksUtil::isToWksInsertedForRootOutputLogging(block)) {
        return false;
    }
    return block->getBlockType() == kViewerBlockType || block->unnamed51() != 0 || block->isInstrumentationBlock() ||
           VNLangBlocksUtil::isToWksInsertedForSignalOrDatasetLogging(block);
}

bool VnFcnCallMgr::RootIOFcnCallInfo::IsExpFcnMdlRootLvlSigObserver(const VNBlock* block, const VNRootBD* diagram)
{
    // The cheap tests run before the walk through the graphs, and they also ensure that block and
    // diagram are not null below.
    if (!IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(block) || diagram == nullptr ||
        !diagram->getIsExportFcnDiagram()) {
        return false;
    }
    // Outwards to the root, or to the subsystem the compilation is built for when it names one.
    const VNCompBD* compiled = diagram->getCompBD();
    // Null when the compilation names no subsystem; the walk then ends only at a graph without an
    // owner.
    const VNBlock* top = compiled == nullptr ? nullptr : compiled->getDesignatedSubsystem();
    for (const vnGraph* graph = block->getGraph(); graph != nullptr;) {
        const VNBlock* owner = graph->GraphGetOwner();
        // Tested before the subsystem type, so the designated subsystem itself need not be
        // virtual. A block in virtual A inside non-virtual B fails at B, but passes when B is the
        // designated subsystem.
        if (owner == nullptr || owner == top) {
            break;
        }
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(owner);
        if (subsystem == nullptr || subsystem->getSubsystemType() != kVirtualSubsystem) {
            return false;
        }
        graph = owner->getGraph();
    }
    return true;
}

namespace {
// All of these must hold: the block type, the synthesized flag and the recorded reason. A block of
// the same type from the user's model, or one inserted for another reason, is therefore not taken
// for an inserted one. Null gives false.
bool insertedForRootLvlSig(const VNBlock* block, int type)
{
    return block != nullptr && block->getBlockType() == type && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           VNLangBlocksUtil::getGrSyntBlockReason(block) == kRootLvlSigInsertedReason;
}
} // namespace

bool VnFcnCallMgr::RootIOFcnCallInfo::IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block)
{
    return insertedForRootLvlSig(block, FUNCTIONCALLER_BLOCK);
}

bool VnFcnCallMgr::RootIOFcnCallInfo::IsVantricFunctionInsertedToLogOrViewExpFcnMdlRootLvlSig(const VNBlock* block)
{
    // The cast yields null for null and for other block kinds, which the test below turns into
    // false.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return insertedForRootLvlSig(block, SUBSYSTEM_BLOCK) && subsystem != nullptr &&
           subsystem->GetIsVantricFunctionBlock();
}

namespace {
bool rootLvlSigLoggingOn()
{
    // A value of 1 is not enough: the stages that ask here stay off below 2.
    return VNFEAT_ExpFcnMdlRootLvlSigLogging->value() >= 2;
}
} // namespace

// An existing manager is emptied and kept, not replaced, so a pointer from
// getExpFcnMdlRootLvlSigMgr stays valid. The feature value is not checked here; callers that
// depend on it must do so.
void VnFcnCallMgr::RootIOFcnCallInfo::initExpFcnMdlRootLvlSigMgr()
{
    if (mRootLvlSigMgr == nullptr) {
        mRootLvlSigMgr = std::make_unique<ExpFcnMdlRootLvlSigMgr>(mOwner);
    } else {
        mRootLvlSigMgr->clear();
    }
}

void VnFcnCallMgr::RootIOFcnCallInfo::handleExpFcnMdlRootLvlSigAfterSigLogInsertion()
{
    if (!rootLvlSigLoggingOn()) {
        return;
    }
    // Must come before the insertion: it ensures that there is a manager and drops what an earlier
    // compilation left in it, for instance one that never reached the sorting stage.
    initExpFcnMdlRootLvlSigMgr();
    mRootLvlSigMgr->insertVantricFunctionsForRootLvlSig();
}

void VnFcnCallMgr::RootIOFcnCallInfo::handleExpFcnMdlRootLvlSigAfterBlockSorting()
{
    // The insertion stage makes the manager under the same switch; without one there is nothing to
    // move.
    if (!rootLvlSigLoggingOn() || mRootLvlSigMgr == nullptr) {
        return;
    }
    // The order matters, because the move stage works from what the insertion stage recorded and
    // clear discards it.
    mRootLvlSigMgr->postBlockSortingProcess();
    mRootLvlSigMgr->clear();
}

void VnFcnCallMgr::RootIOFcnCallInfo::handleBlkInsForExpFcnMdlRootLvlSigObserver(const VNBlock* origBlock,
                                                                                 VNBlock* insertedBlock)
{
    // With no observers recorded there is nothing the new block could belong to, so the call does
    // nothing. This also covers calls made before the insertion stage has created the manager.
    if (!rootLvlSigLoggingOn() || mRootLvlSigMgr == nullptr || mRootLvlSigMgr->getSigObserverInfoMap().empty()) {
        return;
    }
    mRootLvlSigMgr->addInsertedBlockToHashTable(origBlock, insertedBlock);
}

// The diagram must not be null, as it is dereferenced at once. A newly made record has no port
// groups until initialize runs, because the constructor only stores the owner.
VnFcnCallMgr::RootIOFcnCallInfo& GetRootIOFcnCallInfo(VNRootBD* diagram)
{
    return diagram->getOpaqueSlot<VnFcnCallMgr::RootIOFcnCallInfo>(VNRootBD::SLOT_ROOT_IO_FCN_CALL_INFO, diagram);
}
