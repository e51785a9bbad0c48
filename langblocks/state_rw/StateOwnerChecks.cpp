// The compile-time checks of state owners that the engine runs through the state-access manager.

#include "langblocks/state_rw/StateOwnerChecks.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/subsys/InitTermResetMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace BlockAccess {

// Takes over d on each path but the first: an empty d is discarded, a filled one is concatenated.
// The checks start with a null accumulator, so the first finding reaches the concatenation while
// the accumulator is still null.
void addToAccumulator(vnsvDiagnosticImpl*& accumulator, vnsvDiagnosticImpl* d)
{
    // The identity test has to come before the discard below: discarding an empty d that is also
    // the accumulator would leave the caller holding a dead pointer.
    if (d == nullptr || d == accumulator) {
        return;
    }
    if (vnsvGetNumItemsInDiagnostic(d) == 0) {
        vnsvDiscardDiagnostic(d);
        return;
    }
    vnsvConcatenateDiagnosticsNoCheck(accumulator, d, false);
}

// Called last by each owner check, whether or not anything was found: a null accumulator is the
// passing case and the one way to a normal return. Otherwise the accumulator is used up here and
// the caller must not touch the findings again.
void raiseAccumulatedOwnerError(const VNBlock* owner, vnsvDiagnosticImpl*& accumulator)
{
    if (accumulator == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* r = CreateStateOwnerRequirementsDiagnostic(owner);
    if (vnsvGetNumItemsInDiagnostic(r) == 0) {
        // An owner that names nobody to blame (no accessor left in its entry): the findings go out
        // on their own rather than as a null diagnostic.
        vnsvDiscardDiagnostic(r);
        // This throw must leave the function, because r has just been discarded and the lines
        // below would use it.
        owner->ThrowException(accumulator);
    }
    if (vnsvGetNumItemsInDiagnostic(accumulator) > 0) {
        // The cause hangs on the last item: with three items in r the findings go under index 2.
        // The early exit above guarantees at least one item, so the index cannot be -1.
        vnsvAddCauseToDiagnosticItem(r, vnsvGetNumItemsInDiagnostic(r) - 1, accumulator);
    } else {
        vnsvDiscardDiagnostic(accumulator);
    }
    // The findings now belong to r or are gone, so the caller's pointer is cleared before the
    // throw and unwinding code cannot meet a stale one.
    accumulator = nullptr;
    owner->ThrowException(r);
}

// The destructors are defined out of line, which gives compilers that place a vtable with the
// first non-inline virtual function a single home for it here.
StateOwnerBlkPortChecker::~StateOwnerBlkPortChecker() = default;
StateOwnerBlkInputPortChecker::~StateOwnerBlkInputPortChecker() = default;
StateOwnerBlkOutputPortChecker::~StateOwnerBlkOutputPortChecker() = default;

// The bus kind comes from the block's pre-compile port data, while the sampling mode, dimensions
// mode and variable-size flag below come from its compiled data. The bus check and the dimensions
// check therefore run at separate stages, each after the propagation its name mentions.
int StateOwnerBlkInputPortChecker::getPortBusKind(int port) const { return mBlock->getPreCompInputPortBusType(port); }
int StateOwnerBlkInputPortChecker::getPortSamplingMode(int port) const
{
    return mBlock->getCompInputPortSamplingMode(port);
}
int StateOwnerBlkInputPortChecker::getPortDimensionsMode(int port) const
{
    return mBlock->getCompInputPortDimensionsMode(port);
}
bool StateOwnerBlkInputPortChecker::isPortVarSize(int port) const { return mBlock->getCompInputPortIsVarSize(port); }
void StateOwnerBlkInputPortChecker::reportVirtualBus(int port, vnsvDiagnosticImpl*& accumulator) const
{
    const std::u16string path = mBlock->getFullPath(false);
    // Ports are counted from 0 in the code and from 1 in messages, so port 0 is reported as 1. The
    // message takes the block path twice, before and after the port number.
    addToAccumulator(accumulator,
                     mBlock->CreateDiagnostic(Vantric::Engine::StateOwnerVirtualBusInput(path, port + 1, path), ""));
}
void StateOwnerBlkInputPortChecker::reportFrame(int port, vnsvDiagnosticImpl*& accumulator) const
{
    addToAccumulator(accumulator, mBlock->CreateDiagnostic(
                                      Vantric::Engine::StateOwnerFrameInput(mBlock->getFullPath(false), port + 1), ""));
}
void StateOwnerBlkInputPortChecker::reportVarDims(int port, vnsvDiagnosticImpl*& accumulator) const
{
    addToAccumulator(accumulator, mBlock->CreateDiagnostic(
                                      Vantric::Engine::StateOwnerVarDimsInput(mBlock->getFullPath(false), port + 1), ""));
}

int StateOwnerBlkOutputPortChecker::getPortBusKind(int port) const { return mBlock->getPreCompOutputPortBusType(port); }
int StateOwnerBlkOutputPortChecker::getPortSamplingMode(int port) const
{
    return mBlock->getCompOutputPortSamplingMode(port);
}
int StateOwnerBlkOutputPortChecker::getPortDimensionsMode(int port) const
{
    return mBlock->getCompOutputPortDimensionsMode(port);
}
bool StateOwnerBlkOutputPortChecker::isPortVarSize(int port) const { return mBlock->getCompOutputPortIsVarSize(port); }
void StateOwnerBlkOutputPortChecker::reportVirtualBus(int port, vnsvDiagnosticImpl*& accumulator) const
{
    const std::u16string path = mBlock->getFullPath(false);
    addToAccumulator(accumulator,
                     mBlock->CreateDiagnostic(Vantric::Engine::StateOwnerVirtualBusOutput(path, port + 1, path), ""));
}
void StateOwnerBlkOutputPortChecker::reportFrame(int port, vnsvDiagnosticImpl*& accumulator) const
{
    addToAccumulator(accumulator, mBlock->CreateDiagnostic(
                                      Vantric::Engine::StateOwnerFrameOutput(mBlock->getFullPath(false), port + 1), ""));
}
void StateOwnerBlkOutputPortChecker::reportVarDims(int port, vnsvDiagnosticImpl*& accumulator) const
{
    addToAccumulator(accumulator, mBlock->CreateDiagnostic(
                                      Vantric::Engine::StateOwnerVarDimsOutput(mBlock->getFullPath(false), port + 1), ""));
}

namespace {

constexpr int VIRTUAL_BUS = 2;

// Handle 0, the key of the unowned entry, is answered without a lookup. Callers see the same null
// for it as for a handle that no longer leads to a block, and treat both as "no owner".
VNBlock* resolve(double handle)
{
    return handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

bool isEmpty(const StateOwnerAndAccessorInfo& info)
{
    return info.readers().empty() && info.writers().empty() && info.chartAccessors().empty();
}

// The owners of the map's entries that resolve and have external access to their state, in the
// map's order (taken first, so a check that throws leaves the map as it was).
std::vector<VNBlock*> checkedOwners(VNRootBD* diagram)
{
    std::vector<VNBlock*> owners;
    for (const auto& entry : diagram->getStateOwnerMap()) {
        VNBlock* owner = resolve(entry.first);
        // Dropping unresolved handles here also drops the unowned entry, so the per-owner checks
        // are not run for accessors that wait without an owner.
        if (owner != nullptr && owner->hasExternalAccessToState()) {
            owners.push_back(owner);
        }
    }
    return owners;
}

constexpr int FCN_CALL_DATA_TYPE = 9;
constexpr int FUNCTION_CALL_SUBSYSTEM = 7;
constexpr int STATE_RESET_NONE = 0;
constexpr int STATE_RESET_INHERIT = 2;
constexpr std::uint32_t PRECOMP_DISALLOW_PARTIAL_DIMENSION = 0x10;  // bit 4
// The shifted 1 must be 64 bits wide: bit 33 lies outside a 32-bit integer, and shifting one that
// far is undefined.
constexpr std::uint64_t COMP_STATE_ACCESSED = std::uint64_t{1} << 33;

// Null is a normal result, for a null block or for one that offers no interface, so the result has
// to be tested before use.
BlockAccess::AccessStateInterface* interfaceOf(VNBlock* block)
{
    return block == nullptr ? nullptr : block->getAccessStateInterface(std::u16string());
}

// Gives the callers a list of their own, so that their loops, which may throw or change blocks, do
// not run inside the entry's iteration callback.
std::vector<VNBlock*> accessorsOf(const StateOwnerAndAccessorInfo& info)
{
    std::vector<VNBlock*> blocks;
    info.forEachStateAccessorBlock([&blocks](VNBlock* b) { blocks.push_back(b); });
    return blocks;
}

// The accessor the owner-level reports name: the first reader, else the first writer, else any
// accessor of the entry (an entry of chart accessors only still names one); null without one.
VNBlock* representativeOf(const StateOwnerAndAccessorInfo& info)
{
    VNBlock* found = nullptr;
    // The iteration has no early exit, so the callback keeps the first block by refusing to
    // overwrite it: for readers r1 and r2, found becomes r1 and stays r1. The two loops below work
    // the same way and run only while nothing is found.
    info.forEachStateReaderBlock([&found](VNBlock* b) { found = found == nullptr ? b : found; });
    if (found == nullptr) {
        info.forEachStateWriterBlock([&found](VNBlock* b) { found = found == nullptr ? b : found; });
    }
    if (found == nullptr) {
        info.forEachQuillanSfuncBlock([&found](VNBlock* b) { found = found == nullptr ? b : found; });
    }
    return found;
}

// A null block counts as not inactive, so a null owner would not excuse anything from the checks
// that use this.
bool isInactive(const VNBlock* block)
{
    return block != nullptr && block->getCompIsInactive();
}

// The first active source of the function-call subsystem's trigger input that is not a Ground
// block; null when there is none.
VNBlock* callerOf(const SubsystemBlock* subsystem)
{
    // The cast also covers a subsystem without a trigger port, since a dynamic_cast of null gives
    // null. Both cases end as "no caller".
    const auto* trigger = dynamic_cast<const ControlPortBlock*>(subsystem->getTriggerPortBlock());
    if (trigger == nullptr) {
        return nullptr;
    }
    const VneActSrcs* sources = vneGetActSrcs(subsystem, trigger->getSubsysCtrlInputPortIdx());
    if (sources == nullptr) {
        return nullptr;
    }
    for (const VneActSrc& source : *sources) {
        VNBlock* block = source.getBlock();
        if (block != nullptr && block->getBlockType() != GROUND_BLOCK) {
            return block;
        }
    }
    return nullptr;
}

// Whether a subsystem enclosing the owner resets states: outwards through the non-virtual parents,
// from a function-call subsystem on through its caller's. A subsystem met twice (callers calling
// each other round) ends the search without finding one.
bool enclosingSubsystemResetsStates(const VNBlock* owner)
{
    std::unordered_set<const SubsystemBlock*> visited;
    const SubsystemBlock* p = SubsystemBlock::getNonVirtualParentSS(owner);
    // The insert both records p and tests it: on a second meeting .second is false and the loop
    // ends. Without it, two inheriting subsystems that call each other would keep the walk going
    // forever.
    while (p != nullptr && visited.insert(p).second) {
        const int setting = p->getStatesResetSetting();
        // This setting ends the search at once, so a resetting subsystem further out no longer
        // matters.
        if (setting == STATE_RESET_NONE) {
            return false;
        }
        if (setting != STATE_RESET_INHERIT) {
            return true;
        }
        if (p->getSubsystemType() == FUNCTION_CALL_SUBSYSTEM) {
            const VNBlock* caller = callerOf(p);
            if (caller == nullptr) {
                return false;
            }
            // The walk leaves the owner's own hierarchy here and goes on from the place of the
            // call. Only the first caller found is followed, so the settings around further
            // callers have no influence.
            p = SubsystemBlock::getNonVirtualParentSS(caller);
        } else {
            p = SubsystemBlock::getNonVirtualParentSS(p);
        }
    }
    return false;
}

// Decides whether the enclosing subsystems matter for this kind of owner: not for Merge and
// Outport blocks, for a trigger port only when it has an initial trigger signal state, and for
// other block types by default. A new block type is thus searched unless a case is added.
bool searchedForResettingSubsystems(const VNBlock* owner)
{
    switch (static_cast<int>(owner->getBlockType())) {
    case MERGE_BLOCK:
    case OUTPORT_BLOCK:
        return false;
    case TRIGGERPORT_BLOCK: {
        const auto* trigger = dynamic_cast<const TriggerPortBlock*>(owner);
        return trigger != nullptr && trigger->getHasInitTrigSignalState();
    }
    default:
        return true;
    }
}

} // namespace

// Makes one pass over the map that drops empty entries, rejects accessors without an owner, checks
// the owner against its accessors and then binds them. A throw stops the pass midway: accessors
// handled before it stay bound and entries already erased stay gone. With the edit-time switch on,
// nothing here runs, the printout included.
void StateAccessorMgr::validateAndCleanUpAfterBlockEvalParams()
{
    if (editTime()) {
        return;
    }
    auto& map = mDiagram->getStateOwnerMap();
    for (auto it = map.begin(); it != map.end();) {
        // The successor is taken before the body can erase the current entry, because an erased
        // iterator cannot be advanced. This relies on a map whose erase leaves the other iterators
        // valid.
        const auto next = std::next(it);
        const double handle = it->first;
        if (isEmpty(it->second)) {
            printRemovingEmptyEntry(handle);
            map.erase(it);
            it = next;
            continue;
        }
        VNBlock* owner = resolve(handle);
        // Reached for the unowned entry and for owners that no longer resolve. One accessor that
        // is not commented out is enough to throw, and the entry then stays in the map. If all of
        // them are commented out, the entry is dropped without a message.
        if (owner == nullptr) {
            for (VNBlock* accessor : accessorsOf(it->second)) {
                if (!VNLangBlocksUtil::BlockIsOrInsideCommentedBlock(accessor)) {
                    accessor->CreateDiagnosticAndThrow(Vantric::blocks::StateReadOrWriteHasNoOwnerBlk(
                                                           accessor->getFullPath(false), mDiagram->getDisplayName()),
                                                       "");
                }
            }
            map.erase(it);
            it = next;
            continue;
        }
        // The diagram and the kind of the owner are the same for the whole entry, so they are
        // checked once and reported against a single accessor instead of once for each.
        if (VNBlock* representative = representativeOf(it->second); representative != nullptr) {
            if (VNRootBlockPlatformInfo::getGrBlockDiagram(owner) != mDiagram) {
                AccessStateUtil::reportErrorStateOwnerInDiffModel(representative, owner);
            }
            if (!owner->getGrIsStateOwnerBlock()) {
                AccessStateUtil::reportErrorInvalidStateOwner(representative, owner);
            }
        }
        for (VNBlock* accessor : accessorsOf(it->second)) {
            // An accessor outside such a subsystem gives null and passes. One inside may only use
            // an owner within that subsystem's parent: for a reader in R, itself placed in S, an
            // owner in S is accepted and one outside S is rejected.
            if (const VNBlock* irt = InitTermResetMgr::GetParentInitTermResetSS(accessor);
                irt != nullptr && !InitTermResetMgr::CheckIfBlockIsWithinParentOfInitTermResetSS(owner, irt)) {
                accessor->CreateDiagnosticAndThrow(Vantric::blocks::InvalidStateOwnerInitTermResetSS(
                                                       accessor->getFullPath(false), irt->getFullPath(false),
                                                       owner->getFullPath(false)),
                                                   "");
            }
            // An accessor that is itself commented out or inactive is excused. The commented case
            // is tested first so that it gets its own message; other owners caught here are
            // reported as inactive variants.
            if (VNLangBlocksUtil::BlockIsOrInsideCommentedOrInactiveBlock(owner, true) &&
                !VNLangBlocksUtil::BlockIsOrInsideCommentedOrInactiveBlock(accessor, true)) {
                if (VNLangBlocksUtil::BlockIsOrInsideCommentedBlock(owner)) {
                    AccessStateUtil::reportErrorStateOwnerCommented(accessor, owner);
                }
                AccessStateUtil::reportErrorInactiveVariantStateOwner(accessor, owner);
            }
            // Tests the compiled inactive flag on its own, which catches an owner that the test
            // above let through.
            if (isInactive(owner) && !isInactive(accessor)) {
                AccessStateUtil::reportErrorInactiveVariantStateOwner(accessor, owner);
            }
            // The binding follows the entry's key and comes after this accessor's checks.
            // BlockGetStateOwner answers with the bound owner while the diagram compiles, so later
            // stages depend on it.
            if (AccessStateInterface* state = interfaceOf(accessor)) {
                state->setStateOwnerBlock(owner);
            }
            if (!isInactive(owner) && !isInactive(accessor)) {
                // The bit is copied in both states, so an earlier true is cleared when the owner
                // lacks it: owner flags 0x18 give true, 0x08 give false.
                accessor->setPreCompDisallowPartialDimension((owner->getPreCompFlags() & PRECOMP_DISALLOW_PARTIAL_DIMENSION) != 0);
            }
        }
        it = next;
    }
    printStateAccessorInfo(AFTER_BLOCK_EVAL_PARAMS);
}

void StateAccessorMgr::validateAfterBusTypeProp()
{
    for (VNBlock* owner : checkedOwners(mDiagram)) {
        checkStateOwnerBlkAfterBusTypeProp(owner);
    }
}

void StateAccessorMgr::validateAfterVarDimsProp()
{
    for (VNBlock* owner : checkedOwners(mDiagram)) {
        checkStateOwnerBlkAfterVarDimsProp(owner);
    }
}

// Gathers the findings from ports, state port, reset port and the block's own check before
// throwing, so the user sees them together. An owner with a virtual bus on input index 1 and a
// state port gets two findings, the first naming port 2.
void StateAccessorMgr::checkStateOwnerBlkAfterBusTypeProp(const VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* accumulator = nullptr;
    const StateOwnerBlkInputPortChecker inputs(owner);
    for (int i = 0; i < owner->getGrNumInputPorts(); ++i) {
        if (inputs.getPortBusKind(i) == VIRTUAL_BUS) {
            inputs.reportVirtualBus(i, accumulator);
        }
    }
    const StateOwnerBlkOutputPortChecker outputs(owner);
    for (int i = 0; i < owner->getGrNumOutputPorts(); ++i) {
        if (outputs.getPortBusKind(i) == VIRTUAL_BUS) {
            outputs.reportVirtualBus(i, accumulator);
        }
    }
    const std::u16string path = owner->getFullPath(false);
    if (owner->getGrStatePort() != nullptr) {
        addToAccumulator(accumulator, owner->CreateDiagnostic(Vantric::Engine::StateOwnerStatePort(path), ""));
    }
    // Index 0 is a real reset port; only a negative index means there is none.
    if (owner->getGrResetInputPortIndex() >= 0) {
        addToAccumulator(accumulator, owner->CreateDiagnostic(Vantric::Engine::StateOwnerResetPort(path), ""));
    }
    // The block's own check may return null or an empty diagnostic, and addToAccumulator absorbs
    // both. The cast is needed because that check is not const.
    addToAccumulator(accumulator, const_cast<VNBlock*>(owner)->checkStateOwnerBlkAfterBusTypeProp());
    raiseAccumulatedOwnerError(owner, accumulator);
}

void StateAccessorMgr::checkStateOwnerBlkAfterVarDimsProp(const VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* accumulator = nullptr;
    // Works through the base class, so one loop serves both port sides. The two tests are
    // independent: a port with a sampling mode and a variable size yields two findings.
    const auto check = [&accumulator](const StateOwnerBlkPortChecker& checker, int count) {
        for (int i = 0; i < count; ++i) {
            if (checker.getPortSamplingMode(i) != 0) {
                checker.reportFrame(i, accumulator);
            }
            // Either sign is enough, so a port whose dimensions mode is 0 is still reported when
            // its variable-size flag is set.
            if (checker.getPortDimensionsMode(i) != 0 || checker.isPortVarSize(i)) {
                checker.reportVarDims(i, accumulator);
            }
        }
    };
    check(StateOwnerBlkInputPortChecker(owner), owner->getGrNumInputPorts());
    check(StateOwnerBlkOutputPortChecker(owner), owner->getGrNumOutputPorts());
    raiseAccumulatedOwnerError(owner, accumulator);
}

// The tests form a chain, so an owner gets at most one of the first two findings. The block's own
// check and the search for resetting subsystems run only for an owner that has state dimensions
// and is not of function-call type.
void StateAccessorMgr::checkStateOwnerBlkAfterDoPostProp(const VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    vnsvDiagnosticImpl* accumulator = nullptr;
    const std::u16string path = owner->getFullPath(false);
    if (AccessStateUtil::getOwnerStateDims(owner).getNumDims() == 0) {
        addToAccumulator(accumulator, owner->CreateDiagnostic(Vantric::Engine::StateOwnerEmptyStates(path), ""));
    } else if (AccessStateUtil::getOwnerStateDataType(owner) == FCN_CALL_DATA_TYPE) {
        addToAccumulator(accumulator, owner->CreateDiagnostic(Vantric::Engine::StateOwnerFcnCall(path), ""));
    } else {
        addToAccumulator(accumulator, const_cast<VNBlock*>(owner)->checkStateOwnerBlkAfterDoPostProp());
        // The cheap test on the block type comes first and spares the walk through parents and
        // callers for owners it does not concern.
        if (searchedForResettingSubsystems(owner) && enclosingSubsystemResetsStates(owner)) {
            addToAccumulator(accumulator,
                             owner->CreateDiagnostic(Vantric::Engine::StateOwnerInSubsystemResettingStates(path), ""));
        }
    }
    raiseAccumulatedOwnerError(owner, accumulator);
}

// Compares dimensions, then data type, then complexity, with the owner's values as the reference.
// An accessor without a state interface for this owner is skipped.
void StateAccessorMgr::checkStateAttribsAgainstStateOwnerBlk(VNBlock* accessor, const VNBlock* owner)
{
    using Propagator = vn_propagation::BlockAccess::StateAttribPropagator;
    const AccessStateInterface* state = AccessStateUtil::getStateInterface(accessor, owner);
    if (state == nullptr) {
        return;
    }
    const VnDims accessorDims = state->getAccessorDims();
    const VnDims ownerDims = AccessStateUtil::getOwnerStateDims(owner);
    // An accessor whose dimensions are still DYN_DIMS has nothing to compare and passes. Data type
    // and complexity below have no such exemption and must match exactly.
    if (VnDims::dimscmp(accessorDims, VnDims::DYN_DIMS) != 0 &&
        VnDims::dimsCmpWithLooseScalarCheck(ownerDims, accessorDims) != 0) {
        Propagator::reportStateDimsMismatch(ownerDims, owner, accessorDims, accessor);
    }
    const int ownerType = AccessStateUtil::getOwnerStateDataType(owner);
    if (state->getAccessorDataType() != ownerType) {
        Propagator::reportStateDataTypeMismatch(ownerType, owner, state->getAccessorDataType(), accessor);
    }
    const int ownerComplexity = AccessStateUtil::getOwnerStateComplexSignal(owner);
    if (state->getAccessorComplexSignal() != ownerComplexity) {
        Propagator::reportStateComplexSignalMismatch(ownerComplexity, owner, accessor);
    }
}

// For each owner the order is fixed: first the owner's own check, then for each active accessor
// the attribute comparison, and only after that its access record. A mismatch thrown on the way
// leaves the remaining accessors and owners without theirs.
void StateAccessorMgr::configAfterDoPostPropagationTasks()
{
    // Over a copy: the checks may register or drop accessors while they run.
    const std::vector<std::pair<double, StateOwnerAndAccessorInfo>> entries(mDiagram->getStateOwnerMap().begin(),
                                                                            mDiagram->getStateOwnerMap().end());
    for (const auto& [handle, info] : entries) {
        VNBlock* owner = resolve(handle);
        if (owner == nullptr || !owner->hasExternalAccessToState()) {
            continue;
        }
        checkStateOwnerBlkAfterDoPostProp(owner);
        // Holds the enclosing subsystems of the owner, virtual ones included, so that any
        // non-virtual parent shared with an accessor is found by the walk below.
        std::unordered_set<const VNBlock*> ownerChain;
        for (const VNBlock* up = SubsystemBlock::getParentSS(owner); up != nullptr; up = SubsystemBlock::getParentSS(up)) {
            ownerChain.insert(up);
        }
        for (VNBlock* accessor : accessorsOf(info)) {
            if (isInactive(accessor)) {
                continue;
            }
            checkStateAttribsAgainstStateOwnerBlk(accessor, owner);
            if (AccessStateInterface* state = AccessStateUtil::getStateInterface(accessor, owner)) {
                state->createStateAccessCompInfo();
            }
            // Set inside the accessor loop on purpose of its place: an owner whose accessors are
            // all inactive does not get the flag from here.
            owner->setCompFlag(COMP_STATE_ACCESSED, true);
            // Marks the subsystems between the accessor and the first one that also encloses the
            // owner. With the owner in A and the accessor in A/B/C, all non-virtual, C and B are
            // marked and A is not; an accessor directly in A marks none. Without a shared parent
            // the walk runs to the top.
            for (SubsystemBlock* q = SubsystemBlock::getNonVirtualParentSS(accessor); q != nullptr;
                 q = SubsystemBlock::getNonVirtualParentSS(q)) {
                if (ownerChain.count(q) != 0) {
                    break;
                }
                q->setCannotBeReusedDueToStateRW(true);
            }
        }
    }
    printStateAccessorInfo(AFTER_DO_POST_PROPAGATION_TASKS);
}

} // namespace BlockAccess
