// Hierarchy queries, list threading and mask bookkeeping over the code-generation call graph.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

using Node = VnFcnCallMgr::VnCallGraphNode;

namespace {

bool isSubsystem(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

bool treatedAsStandalone(const VNBlock* block)
{
    const auto* ss = isSubsystem(block) ? dynamic_cast<const SubsystemBlock*>(block) : nullptr;
    return ss != nullptr && ss->getTreatAsStandalone();
}

// Appends `node` behind *tail in a list threaded through the records' next links.
void append(Node** head, Node** tail, Node* node)
{
    // Clearing the link makes the node the end of the list; a link left from an earlier list would
    // drag foreign nodes in.
    node->info->next = nullptr;
    if (*tail == nullptr) {
        *head = node;
    } else {
        (*tail)->info->next = node;
    }
    *tail = node;
}

// Sorts the nodes below into two lists, depth first. The walk does not go below a match, so what
// lies under one is listed only if another route reaches it. With children A (matching) and B
// (not), and C (matching) under B, the lists are A, C and B.
void separate(const Node* node, XCGSysCode kind, Node** matchHead, Node** matchTail, Node** otherHead,
              Node** otherTail)
{
    for (Node* child : node->children) {
        // The visited flag keeps a node with several callers from being threaded twice, which
        // would corrupt the list. Nothing here clears it, so the flags must be clear before the
        // walk starts.
        if (child == nullptr || child->info == nullptr || child->info->testFlag(CompCGNodeInfo::FLAG_VISITED)) {
            continue;
        }
        child->info->setFlag(CompCGNodeInfo::FLAG_VISITED, true);
        if (child->info->getSysKind() == kind) {
            append(matchHead, matchTail, child);
        } else {
            append(otherHead, otherTail, child);
            separate(child, kind, matchHead, matchTail, otherHead, otherTail);
        }
    }
}

XCGSysCode kindOf(const Node* node) noexcept
{
    // A node without info counts as undecided, which the callers comparing with inline treat as
    // not inline.
    return node->info == nullptr ? XCG_SYS_UNDECIDED : node->info->getSysKind();
}

bool callsFromOwnCode(const VNBlock* caller)
{
    if (caller == nullptr || caller->getBlockType() != SFUNCTION_BLOCK) {
        return false;
    }
    const SimStruct_tag* simStruct = GetSFcnSimStruct(caller);
    return simStruct != nullptr && (simStruct->options & SS_OPTION_CALLS_FROM_OWN_CODE) != 0;
}

// The active callers of a function-call subsystem: the sources of its function-call port.
const VneActSrcs* activeCallers(const VNBlock* block)
{
    // Null stands for no function-call port as well as for no known sources; both users treat it
    // like an empty list.
    const int port = Node::fcnCallPortOf(block);
    return port < 0 ? nullptr : vneGetActSrcs(block, port);
}

bool isCallerTestedFcnCallSubsys(const VNBlock* block)
{
    return VnFcnCallUtil::CompBlockIsFcnCallSubsys(block) && Node::passesCallerTest(block);
}

const bdCompInfo* compInfoOfHoldingGraph(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    const VNRootBD* bd = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = bd == nullptr ? nullptr : bd->getCompBD();
    return compiled == nullptr ? nullptr : compiled->getCompInfoOfGraph(graph);
}

// Whether a call from `caller` takes the called subsystem's variables out of the caller's scope.
bool callerBreaksScope(const VNBlock* caller, const VNBlock* called)
{
    if (caller == nullptr) {
        return false;
    }
    // A flagged caller breaks scope unless the compiled info of its graph says that calls stay in
    // scope. In that case the S-function test below still has its say.
    if (caller->testBlockFlag(VN_BLK_FLAG_CALL_LEAVES_SCOPE) ||
        caller->testBlockFlag(VN_BLK_FLAG_CALL_LEAVES_SCOPE_DEFERRED)) {
        const bdCompInfo* holder = compInfoOfHoldingGraph(caller);
        if (holder == nullptr || (holder->getSystemFlags() & VN_SYS_FLAG_CALLS_STAY_IN_SCOPE) == 0) {
            return true;
        }
    }
    if (callsFromOwnCode(caller)) {
        // The instance record is not null here, because callsFromOwnCode has just tested it.
        const SimStruct_tag* simStruct = GetSFcnSimStruct(caller);
        const auto* ss = dynamic_cast<const SubsystemBlock*>(called);
        const bool keepsOnReset = (simStruct->options & SS_OPTION_OWN_CODE_CALLS_KEEP_SCOPE_ON_RESET) != 0 &&
                                  ss != nullptr && ss->getStatesReset();
        return !keepsOnReset;
    }
    return false;
}

} // namespace

int Node::fcnCallPortOf(const VNBlock* block)
{
    const int n = block == nullptr ? 0 : block->getGrNumInputPorts();
    if (n <= 0) {
        return -1;
    }
    // A single input is taken as the call port without looking at its kind. With two or more, the
    // last trigger port wins: of three ports with the trigger at index 1, the answer is 1, and
    // without a trigger it is -1.
    if (n < 2) {
        return 0;
    }
    for (int i = n - 1; i >= 0; --i) {
        const vnPort* port = block->getGrInputPort(i);
        if (port != nullptr && port->getKind() == INPUT_PORT_TRIGGER) {
            return i;
        }
    }
    return -1;
}

bool Node::passesCallerTest(const VNBlock* block)
{
    const VneActSrcs* callers = activeCallers(block);
    if (callers == nullptr) {
        return true;
    }
    // One S-function that calls from its own code is enough to fail the test; an empty list
    // passes.
    return std::none_of(callers->begin(), callers->end(),
                        [](const VneActSrc& src) { return callsFromOwnCode(src.getBlock()); });
}

bool Node::isComposite() const
{
    // The root, which has no block, and each system that is not inline are composite. An inline
    // one is so only as a function-call subsystem whose callers pass the test.
    if (block == nullptr || kindOf(this) != XCG_SYS_INLINE) {
        return true;
    }
    return isCallerTestedFcnCallSubsys(block);
}

Node* Node::computeCompositeSystem() const
{
    // Every node passed on the way shares the answer, so the next query of any of them is a read.
    std::vector<const Node*> walked;
    Node* found = nullptr;
    for (const Node* n = this; n != nullptr; n = n->getCallGraphParent()) {
        // An answer cached on an ancestor ends the climb early. Answers are not refreshed here, so
        // the system kinds must be settled before the first query.
        if (n->info != nullptr && n->info->compositeSystem != nullptr) {
            found = n->info->compositeSystem;
            break;
        }
        // The node is recorded before it is tested, so a composite node also caches itself as its
        // own answer.
        walked.push_back(n);
        if (n->isComposite()) {
            found = const_cast<Node*>(n);
            break;
        }
    }
    for (const Node* n : walked) {
        if (n->info != nullptr) {
            n->info->compositeSystem = found;
        }
    }
    return found;
}

Node* Node::getOutputUpdateBoundary() const
{
    // Outside a for-each subsystem the cached composite answer is enough. Inside one, the for-each
    // subsystem is a boundary too, which that cache does not know about, so the climb is done
    // afresh.
    if (block == nullptr || VNImplicitIterSSUtil::GetClosestForEachSS(block) == nullptr) {
        return getCompositeSystem();
    }
    for (const Node* n = this; n != nullptr; n = n->getCallGraphParent()) {
        if (n->block == nullptr || kindOf(n) != XCG_SYS_INLINE || isCallerTestedFcnCallSubsys(n->block) ||
            VNImplicitIterSSUtil::IsForEachSS(n->block)) {
            return const_cast<Node*>(n);
        }
    }
    return nullptr;
}

Node* Node::getLocalScopeOwner() const
{
    // The answer is kept on the info record, which the node must have. A later change of kind or
    // callers does not reach an answer already stored.
    if (info->localScopeOwner != nullptr) {
        return info->localScopeOwner;
    }
    auto* self = const_cast<Node*>(this);
    const bool local = block != nullptr && VnGrClasses::GetVNContext().isLocalScopeSystem(block);
    bool own = block == nullptr || kindOf(this) != XCG_SYS_INLINE || getHasLocalPreprocessorConditionOrDefaultVariant() ||
               local;
    if (!own && VnFcnCallUtil::CompBlockIsFcnCallSubsys(block)) {
        const VneActSrcs* callers = activeCallers(block);
        own = callers == nullptr || std::none_of(callers->begin(), callers->end(), [this](const VneActSrc& src) {
                  return callerBreaksScope(src.getBlock(), block);
              });
    }
    const Node* up = getCallGraphParent();
    // A node without a parent owns its own scope, which ends the recursion. Each level stores its
    // answer on the way back, so one query also fills the nodes between this one and the owner.
    Node* owner = own || up == nullptr ? self : up->getLocalScopeOwner();
    info->localScopeOwner = owner;
    return owner;
}

bool Node::areInputsLocalOfChildNode(const VnCallGraphNode* ancestor) const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (const Node* n = this; n != nullptr; n = n->getCallGraphParent()) {
        // This comparison comes first, so a node counts as local to itself and the ancestor's own
        // kind is not judged. Each node below the ancestor has to pass the tests that follow.
        if (n == ancestor) {
            return true;
        }
        if (n->block == nullptr) {
            return false;
        }
        const XCGSysCode kind = kindOf(n);
        // A plain function lets the climb go on only if the engine reports its inputs as local.
        if (kind == XCG_SYS_UNDECIDED || (kind == XCG_SYS_FUNCTION && !engine.areFunctionInputsLocal(n)) ||
            isCallerTestedFcnCallSubsys(n->block)) {
            return false;
        }
    }
    return false;
}

bool Node::isOrHasInstanceInsideForEachSS() const
{
    // A node without a system index of its own is judged through its first instance, whose record
    // holds the instance array.
    const Node* first = info->sysIdx != -1 ? this : info->getFirstInstance();
    if (first == nullptr || first->info == nullptr) {
        return false;
    }
    // The first instance may be the hidden core subsystem or lie inside it; the other instances
    // count only when they lie inside.
    if (first->block != nullptr &&
        (VNImplicitIterSSUtil::IsHiddenCoreSS(first->block) ||
         VNImplicitIterSSUtil::IsInsideHiddenCoreSS(first->block))) {
        return true;
    }
    Node* const* others = first->info->getInstanceArray();
    if (others == nullptr) {
        return false;
    }
    for (int i = 0; i < first->info->instanceCount; ++i) {
        const Node* other = others[i];
        if (other != nullptr && other->block != nullptr && VNImplicitIterSSUtil::IsInsideHiddenCoreSS(other->block)) {
            return true;
        }
    }
    return false;
}

bool Node::getPathToReusedHstructCrossesNoArgFcnBound() const
{
    const XCGSysCode kind = kindOf(this);
    if (kind == XCG_SYS_FUNCTION) {
        if (block == nullptr) {
            return false;
        }
        // The climb looks for a reusable function among the callers above and stops at the root,
        // which has no block.
        for (const Node* n = getCallGraphParent(); n != nullptr; n = n->getCallGraphParent()) {
            if (n->block == nullptr) {
                break;
            }
            if (kindOf(n) == XCG_SYS_REUSABLE_FUNCTION) {
                return true;
            }
        }
        // Up to the root without a reusable function: the diagram's own functions decide.
        const VNRootBD* bd = diagram();
        // Multi-instance code counts only while C++ class generation is off; functions without
        // arguments count in either mode.
        return VnGrClasses::GetVNContext().generatesNoArgumentFunctions(bd) ||
               (VNRootBDAPI::getXCGMultiInstanceDPTCode(bd) && !VNRootBDAPI::getIsCPPClassGenMode(bd));
    }
    if (kind == XCG_SYS_INLINE) {
        // An inline system has no function boundary of its own, so it asks its functional parents,
        // and one yes is enough.
        for (int i = 0; i < info->numFcnParentSys; ++i) {
            const Node* p = getFcnParentSys(i);
            if (p != nullptr && p->getPathToReusedHstructCrossesNoArgFcnBound()) {
                return true;
            }
        }
    }
    return false;
}

bool Node::isChildOfNode(const VnCallGraphNode* other) const
{
    if (other == nullptr || other->info == nullptr || info == nullptr) {
        return false;
    }
    // Descent is a prefix test on paths: 1 3 is a prefix of 1 3 5, so the node with the longer
    // path is a child. Equal paths match as well, so a node counts as its own child.
    const int n = other->info->pathLength;
    if (n > info->pathLength) {
        return false;
    }
    return std::equal(other->info->path, other->info->path + n, info->path);
}

void Node::computeNodesRootedHere()
{
    if (info->testFlag(CompCGNodeInfo::FLAG_ROOTED_HERE)) {
        return;
    }
    // Setting the flag before descending makes a second arrival over another route return at once.
    info->setFlag(CompCGNodeInfo::FLAG_ROOTED_HERE, true);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = *it;
        // The mark does not pass into standalone subsystems or blocks of other types, so nodes
        // reachable only through them stay unmarked.
        if (child != nullptr && isSubsystem(child->block) && !treatedAsStandalone(child->block)) {
            child->computeNodesRootedHere();
        }
    }
}

Node* Node::getHStructCGNode() const
{
    if (info->hstructNode != nullptr) {
        return info->hstructNode;
    }
    auto* self = const_cast<Node*>(this);
    Node* owner = nullptr;
    const Node* up = getCallGraphParent();
    // The parent test in this condition is what allows the other branch to dereference `up`. A
    // node that meets none of the conditions shares the answer of its parent.
    if (block == nullptr || info->getSysKind() == XCG_SYS_REUSABLE_FUNCTION || treatedAsStandalone(block) ||
        getHasLocalPreprocessorConditionOrDefaultVariant() || VNImplicitIterSSUtil::IsHiddenCoreSS(block) ||
        up == nullptr) {
        owner = self;
    } else {
        owner = up->getHStructCGNode();
    }
    info->hstructNode = owner;
    return owner;
}

void Node::addChildSubsys(std::vector<VNBlock*>& out)
{
    if (info->testFlag(CompCGNodeInfo::FLAG_CHILD_SUBSYS_COLLECTED)) {
        return;
    }
    // The flag is raised before the descent, so a subsystem with several callers enters the list
    // once.
    info->setFlag(CompCGNodeInfo::FLAG_CHILD_SUBSYS_COLLECTED, true);
    for (Node* child : children) {
        if (child == nullptr || !(child->block == nullptr || isSubsystem(child->block))) {
            continue;
        }
        // A child that is its own structure node is skipped together with its subtree; only those
        // that share a structure from above are followed.
        if (!child->ignoredByEngine() && child->getHStructCGNode() != child) {
            child->addChildSubsys(out);
        }
    }
    // The push comes after the children, so inner subsystems precede outer ones. A node that owns
    // its structure collects its descendants without listing itself.
    if (getHStructCGNode() != this) {
        out.push_back(block);
    }
}

void Node::resetSubsysStatesReset(VnCallGraphNode* node)
{
    // A node without a block, such as the root, is still processed; only null nodes and blocks of
    // other types stop the descent.
    if (node == nullptr || (node->block != nullptr && !isSubsystem(node->block))) {
        return;
    }
    for (Node* child : node->children) {
        resetSubsysStatesReset(child);
    }
    node->info->statesResetValue = 0;
    node->info->statesResetFlag = 0;
}

void Node::updateNextPtrInPathToCommonParents(VnCallGraphNode* stop, VnCallGraphNode** tail, bool recurse)
{
    for (int i = 0; i < info->numFcnParentSys; ++i) {
        Node* p = getFcnParentSys(i);
        if (p == nullptr || (recurse && p == stop) || p->info->testFlag(CompCGNodeInfo::FLAG_VISITED)) {
            // The stop node is honoured only in a recursive walk; otherwise just the direct
            // parents are considered and `stop` is ignored.
            continue;
        }
        // Marking before the recursion threads a shared ancestor once. With parents P and Q that
        // both have parent R, a recursive walk appends P, R, Q; with R as the stop node it appends
        // P, Q. `*tail` must already point to a node with info.
        p->info->setFlag(CompCGNodeInfo::FLAG_VISITED, true);
        (*tail)->info->next = p;
        *tail = p;
        if (recurse) {
            p->updateNextPtrInPathToCommonParents(stop, tail, true);
        }
    }
}

void Node::separateChildrenByType(XCGSysCode kind, VnCallGraphNode** matchHead, VnCallGraphNode** otherHead) const
{
    // Null tails tell append that a list is empty and that its head must be written. A kind
    // without matches leaves its head null.
    Node* matchTail = nullptr;
    Node* otherTail = nullptr;
    *matchHead = nullptr;
    *otherHead = nullptr;
    separate(this, kind, matchHead, &matchTail, otherHead, &otherTail);
}

vnsvDiagnosticImpl* Node::addMaskBlkAboveCGNode(const VNBlock* mask)
{
    // The array grows by 8 slots when full, from 0 to 8 to 16. The larger one is allocated and
    // filled before the old one is freed, so running out of memory leaves the stored masks as they
    // were.
    if (info->masksAboveCount == info->masksAboveCapacity) {
        const int capacity = info->masksAboveCapacity + 8;
        auto* grown = new (std::nothrow) VNBlock*[static_cast<std::size_t>(capacity)];
        if (grown == nullptr) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
        std::copy(info->masksAbove, info->masksAbove + info->masksAboveCount, grown);
        delete[] info->masksAbove;
        info->masksAbove = grown;
        info->masksAboveCapacity = capacity;
    }
    // Duplicates are not looked for: a mask added twice takes two slots.
    info->masksAbove[info->masksAboveCount++] = const_cast<VNBlock*>(mask);
    return nullptr;
}

bool Node::isMaskAboveNode(const VNBlock* mask) const
{
    if (block == nullptr) {
        return false;
    }
    if (std::find(info->masksAbove, info->masksAbove + info->masksAboveCount, mask) !=
        info->masksAbove + info->masksAboveCount) {
        return true;
    }
    // Without this test a node with no functional parents would skip the loop and answer true.
    if (info->numFcnParentSys == 0) {
        return false;
    }
    // A mask that is not the node's own must be above every functional parent. If it is above P
    // but not above Q, it is not above a node called from both.
    for (int i = 0; i < info->numFcnParentSys; ++i) {
        const Node* p = getFcnParentSys(i);
        if (p == nullptr || !p->isMaskAboveNode(mask)) {
            return false;
        }
    }
    return true;
}

vnsvDiagnosticImpl* Node::addMasksBetweenCGNodeAndCaller(int callerIdx, const bool* keep)
{
    // An index outside the functional parents is ignored and reported as success.
    if (callerIdx < 0 || callerIdx >= info->numFcnParentSys) {
        return nullptr;
    }
    // The table is made on first use with one entry per functional parent, so the number of
    // parents has to be final by then.
    if (info->masksToCaller == nullptr) {
        info->masksToCaller = new (std::nothrow) CGNodeCallerMasks[info->numFcnParentSys];
        if (info->masksToCaller == nullptr) {
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    }
    // `keep` must hold one entry for each mask above the node, in the same order.
    const int count = static_cast<int>(std::count(keep, keep + info->masksAboveCount, true));
    if (count == 0) {
        return nullptr;
    }
    auto* masks = new (std::nothrow) VNBlock*[static_cast<std::size_t>(count)];
    if (masks == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    int at = 0;
    for (int i = 0; i < info->masksAboveCount; ++i) {
        // The kept masks stay in order: flags true, false, true over masks A, B, C store A, C with
        // a count of 2.
        if (keep[i]) {
            masks[at++] = info->masksAbove[i];
        }
    }
    CGNodeCallerMasks& entry = info->masksToCaller[callerIdx];
    // The entry's old list is freed only once its replacement is complete, so a failed allocation
    // leaves the entry unchanged.
    delete[] entry.masks;
    entry.masks = masks;
    entry.count = count;
    return nullptr;
}

bool Node::isMaskBetweenCalledBlkAndCaller(int callerIdx, const VNBlock* mask) const
{
    // Before anything is stored, and for an index out of range, no mask counts as lying in
    // between.
    if (info->masksToCaller == nullptr || callerIdx < 0 || callerIdx >= info->numFcnParentSys) {
        return false;
    }
    const CGNodeCallerMasks& entry = info->masksToCaller[callerIdx];
    return std::find(entry.masks, entry.masks + entry.count, mask) != entry.masks + entry.count;
}

vnsvDiagnosticImpl* Node::recCacheMasksBetweenCGNodeAndCallers()
{
    // Masks above the nodes must be recorded before this pass: once the flag is set, later
    // additions no longer reach the per-caller lists.
    if (info->testFlag(CompCGNodeInfo::FLAG_MASKS_CACHED)) {
        return nullptr;
    }
    if (info->numFcnParentSys > 0 && info->masksAboveCount > 0) {
        for (int i = 0; i < info->numFcnParentSys; ++i) {
            const Node* p = getFcnParentSys(i);
            std::unique_ptr<bool[]> flags(new bool[static_cast<std::size_t>(info->masksAboveCount)]);
            for (int m = 0; m < info->masksAboveCount; ++m) {
                // A mask lies between node and caller when it is not above the caller as well.
                // With M1 and M2 above the node and only M1 above the caller, M2 is kept. A null
                // parent keeps every mask.
                flags[static_cast<std::size_t>(m)] = p == nullptr || !p->isMaskAboveNode(info->masksAbove[m]);
            }
            if (vnsvDiagnosticImpl* failed = addMasksBetweenCGNodeAndCaller(i, flags.get())) {
                return failed;
            }
        }
    }
    // A failure while storing this node's lists returns before the flag is set, so a later call
    // does the node again.
    info->setFlag(CompCGNodeInfo::FLAG_MASKS_CACHED, true);
    const std::size_t n = children.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (vnsvDiagnosticImpl* failed = children[i]->recCacheMasksBetweenCGNodeAndCallers()) {
            return failed;
        }
    }
    return nullptr;
}

void Node::recCleanupCGMaskInfoAndCanPrms()
{
    // The node is handled before its children. No visited flag is used, so a node with two callers
    // is cleaned up once per route.
    info->destroyMaskInfo();
    VnGrClasses::GetVNContext().releaseCanonicalParams(this);
    for (Node* child : children) {
        child->recCleanupCGMaskInfoAndCanPrms();
    }
}

bool Node::isForEach() const
{
    return block != nullptr && VNImplicitIterSSUtil::IsForEachSS(block);
}

Node* Node::getPreprocessorVariantOwner() const
{
    // The search starts at the node itself and ends before the root, so the nearest owner wins and
    // an unconditional chain gives null.
    for (const Node* n = this; n != nullptr && n->block != nullptr; n = n->getCallGraphParent()) {
        if (n->getHasLocalPreprocessorConditionOrDefaultVariant()) {
            return const_cast<Node*>(n);
        }
    }
    return nullptr;
}

bool Node::isScopedSystem() const
{
    if (block == nullptr) {
        return false;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // The engine is asked with both values of its second argument, and a yes to either is enough.
    return getHasLocalPreprocessorConditionOrDefaultVariant() || engine.isScopedSystemByEngine(block, 0) ||
           engine.isScopedSystemByEngine(block, 1);
}

bool Node::isModuleRoot() const
{
    // A node that has a block but no info goes on to the scope test; it is not taken as a root for
    // lack of a kind.
    if (block == nullptr || (info != nullptr && info->getSysKind() != XCG_SYS_INLINE)) {
        return true;
    }
    return isScopedSystem();
}

Node* Node::getParentModuleRootNode() const
{
    // The climb begins at the node itself, so a module root gets itself as the answer. A node
    // without a block always qualifies, so a chain that reaches one does not return null.
    for (const Node* n = this; n != nullptr; n = n->getCallGraphParent()) {
        if (n->isModuleRoot()) {
            return const_cast<Node*>(n);
        }
    }
    return nullptr;
}

bool Node::getHasCondExecParent() const
{
    // The node's own graph is tested as well as those of its parents; the loop ends at the root,
    // which has no block to ask.
    for (const Node* n = this; n != nullptr && n->block != nullptr; n = n->getCallGraphParent()) {
        if (IsCondExecSystem(n->block->getOwnedGraph())) {
            return true;
        }
    }
    return false;
}

VN_FILE_STATICS();
