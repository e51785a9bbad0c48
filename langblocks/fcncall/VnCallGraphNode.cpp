/*
 * Implements the nodes of a block diagram's call graph, one for the root or for a system block,
 * plus free lookups from blocks to nodes. A node is built from a block or a diagram;
 * initCompCallGraphNodeInfo then gives it a compiled record and registers it with its bdCompInfo,
 * which is where the lookups find it. The record's sysIdx decides how instances and instanceCount
 * are read: an array and its length for a system with its own index, the first instance and an
 * instance number when it is -1. Function-call nodes replace the plain answers with data taken
 * from their initiator signals.
 */
#include "langblocks/fcncall/VnCallGraphNode.hpp"

#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlockAccessors.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

using Node = VnFcnCallMgr::VnCallGraphNode;
using FcnNode = VnFcnCallMgr::VnFcnCallCGNode;

namespace {

// Test countdown of array growths that may still succeed: -1 leaves growth unlimited, 0 makes it
// fail, and a positive value drops by one with each growth.
std::atomic<int> gInstanceGrowthsLeft{-1};

// One more entry for an instance array; null when the allocation fails (or a test says it does).
Node** allocInstanceArray(std::size_t n) noexcept
{
    int left = gInstanceGrowthsLeft.load(std::memory_order_relaxed);
    if (left == 0) {
        return nullptr;
    }
    if (left > 0) {
        gInstanceGrowthsLeft.store(left - 1, std::memory_order_relaxed);
    }
    return new (std::nothrow) Node*[n];
}

bool isSubsystem(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

const SubsystemBlock* asSubsystem(const VNBlock* block) noexcept
{
    return isSubsystem(block) ? dynamic_cast<const SubsystemBlock*>(block) : nullptr;
}

// Reads back the pointer that initCompCallGraphNodeInfo registers, so the lookups built on this
// depend on that method having run for the node.
Node* nodeOf(const bdCompInfo* info) noexcept
{
    return info == nullptr ? nullptr : static_cast<Node*>(info->getCallGraphNode());
}

const VNRootBD* diagramOfBlock(const VNBlock* block) noexcept
{
    return block == nullptr ? nullptr : VNRootBlockPlatformInfo::getGrBlockDiagram(block);
}

// Null at any link of the chain from graph to diagram to compiled diagram ends in null, so callers
// need to test just the result.
bdCompInfo* compInfoOfGraph(const vnGraph* graph) noexcept
{
    if (graph == nullptr || graph->getBlockDiagram() == nullptr || graph->getBlockDiagram()->getCompBD() == nullptr) {
        return nullptr;
    }
    return graph->getBlockDiagram()->getCompBD()->getCompInfoOfGraph(graph);
}

// The compiled information a node of `block` belongs to: the subsystem's own, else that of the
// graph that holds the block.
bdCompInfo* compInfoForBlock(const VNBlock* block) noexcept
{
    if (const SubsystemBlock* ss = asSubsystem(block)) {
        return ss->GetSubsystemCompInfo();
    }
    return block == nullptr ? nullptr : compInfoOfGraph(block->getGraph());
}

int sysIdxOf(const Node* node) noexcept
{
    return node == nullptr ? -1 : node->getResolvedSysIdx();
}

// The parent-system rule: -1 marks a reusing node, whose first instance then answers.
int parentSysIdxRule(const Node* parent) noexcept
{
    if (parent == nullptr || parent->info == nullptr) {
        return -1;
    }
    return parent->getResolvedSysIdx();
}

std::string narrow(const std::u16string& text)
{
    return ConvertUStringToStdString(text, true);
}

} // namespace

namespace vn::fcncall::testing {
// With n = 2 the next two growths succeed (2 to 1, 1 to 0) and later ones fail until this is
// called again; -1 switches the limit off.
void failInstanceGrowthAfter(int n) noexcept
{
    gInstanceGrowthsLeft.store(n, std::memory_order_relaxed);
}
} // namespace vn::fcncall::testing

// ---- compiled record --------------------------------------------------------------------------------

CompCGNodeInfo::CompCGNodeInfo() noexcept = default;

// The instances field is an owned array only while sysIdx is 0 or more. With -1 it points at
// another node, which this record must not delete.
CompCGNodeInfo::~CompCGNodeInfo()
{
    if (sysIdx >= 0) {
        delete[] static_cast<Node**>(instances);
    }
    instances = nullptr;
    delete[] path;
    path = nullptr;
    destroyMaskInfo();
}

// Can be called repeatedly, since each pointer is nulled and each count zeroed after release. The
// length of masksToCaller is taken from numFcnParentSys, so that count must not change while the
// per-caller masks exist, or the loop would miss entries or run past the array.
void CompCGNodeInfo::destroyMaskInfo() noexcept
{
    delete[] masksAbove;
    masksAbove = nullptr;
    masksAboveCapacity = 0;
    masksAboveCount = 0;
    if (masksToCaller != nullptr) {
        for (int i = 0; i < numFcnParentSys; ++i) {
            delete[] masksToCaller[i].masks;
            masksToCaller[i].masks = nullptr;
            masksToCaller[i].count = 0;
        }
        delete[] masksToCaller;
        masksToCaller = nullptr;
    }
    flags &= ~FLAG_MASKS_CACHED;
}

// Turns the record into that of a reusing node: instances now holds the first instance itself and
// instanceCount this node's number among the instances, no longer a length. The old array has to
// go before sysIdx becomes -1, because that index is what tells an owned array from a borrowed
// node.
void CompCGNodeInfo::setReusedInstanceOf(Node* first, int instanceNumber) noexcept
{
    if (sysIdx >= 0) {
        delete[] static_cast<Node**>(instances);
    }
    sysIdx = -1;
    instanceCount = instanceNumber;
    instances = first;
}

// The copy is made before the old path is released, so an allocation that throws leaves the record
// as it was. An empty list gives a null path of length 0.
void CompCGNodeInfo::setPath(const std::vector<int>& indices)
{
    auto* fresh = indices.empty() ? nullptr : new std::int32_t[indices.size()];
    std::copy(indices.begin(), indices.end(), fresh);
    delete[] path;
    path = fresh;
    pathLength = static_cast<std::int32_t>(indices.size());
}

// ---- plain node ---------------------------------------------------------------------------------------

Node::VnCallGraphNode(VnCallGraphNode* parentNode, VNBlock* systemBlock, int /*portGroupIdx*/)
    : block(systemBlock), compInfo(compInfoForBlock(systemBlock)), parent(parentNode)
{
}

// The root node has no block and no parent; a null block is how the other methods recognise it.
Node::VnCallGraphNode(const VNRootBD* bd)
    : compInfo(bd != nullptr && bd->getCompBD() != nullptr ? bd->getCompBD()->getRootCompInfo() : nullptr)
{
}

// Only the compiled record is deleted here; the block, the parent and compInfo are not released by
// this body.
Node::~VnCallGraphNode()
{
    delete info;
}

// The compiled information is asked first because a root node has no block to find its diagram
// from; the block is the fallback while compInfo is null or has no diagram.
const VNRootBD* Node::diagram() const
{
    if (compInfo != nullptr && compInfo->getBlockDiagram() != nullptr) {
        return compInfo->getBlockDiagram();
    }
    return diagramOfBlock(block);
}

// From here to setCallGraphParent are a plain node's fixed answers: no port group, no initiator
// signals, and its construction-time parent as the caller. The setters do nothing, so code can
// call them on any node without first testing isFcnCallCGNode.
int Node::getPortGroupIdx() const { return -1; }
const std::vector<int>& Node::getDrvRootFcnCallPortGroupIdx() const { return PortGroupedBlock::mDataPortGroupIdxVect; }
void Node::addDrvRootFcnCallPortGroupIdx(int) {}
void Node::clearDrvRootFcnCallPortGroupIdx() {}
bool Node::isDrivenByRootFcnCallPortGroup(int) const { return false; }
bool Node::isDrivenByRootFcnCallPortGroup() const { return false; }
bool Node::isDirectlyDrivenByFcnCallRootInport() const { return false; }
int Node::getNumFcnCallInitSigs() const { return 0; }
Node* Node::getFcnParentFromInitSig(int) const { return nullptr; }
const std::vector<VnFcnCallMgr::VnFcnCallInitSig*>* Node::getFcnCallInitSigs() const { return nullptr; }
VnFcnCallMgr::VnFcnCallInitSig* Node::findFcnCallInitSig(int, int) const { return nullptr; }
bool Node::getInputPortFlag(int) const { return false; }
int Node::getBranchSortedOrder() const { return -1; }
// The index is ignored: a plain node has one calling system at most, which agrees with the count
// of 1 or 0 that cacheFcnParentSys stores.
Node* Node::getFcnParentSys(int) const { return parent; }
bool Node::getCalledOnlyByGround() const { return false; }
Node* Node::getCallGraphParent() const { return parent; }
bool Node::isFcnCallCGNode() const { return false; }
void Node::setInputPortFlag(int, bool) {}
void Node::setBranchSortedOrder(int) {}
void Node::setCallGraphParent(VnCallGraphNode*) {}

void Node::cacheFcnParentSys()
{
    info->numFcnParentSys = block != nullptr ? 1 : 0;
}

// Gives the node a fresh record, dropping any earlier one, and registers the node with its
// compiled information. That information is looked up again if it was not yet available at
// construction.
void Node::initCompCallGraphNodeInfo(int idx)
{
    auto* fresh = new CompCGNodeInfo();
    delete info;
    info = fresh;
    if (compInfo == nullptr) {
        compInfo = compInfoForBlock(block);
    }
    if (compInfo != nullptr) {
        compInfo->setCallGraphNode(this);
    }
    // Needs the record created above, since both versions of this virtual method write
    // numFcnParentSys into it.
    cacheFcnParentSys();
    nodeIdx = idx;
}

// Appends to the instance array by copying it into one that is a single entry longer: with
// instanceCount 2, a three-entry array is made, the new node goes to index 2 and the count becomes
// 3. Returns null on success and a diagnostic when memory runs out. The record must exist and must
// not be that of a reusing node, whose instances field is a node and not an array.
vnsvDiagnosticImpl* Node::addInstance(VnCallGraphNode* other)
{
    // The old array stays in place until the larger one exists, so a failed growth loses nothing.
    const auto count = static_cast<std::size_t>(std::max(info->instanceCount, 0));
    Node** grown = allocInstanceArray(count + 1);
    if (grown == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    auto* old = static_cast<Node**>(info->instances);
    if (old != nullptr) {
        std::copy(old, old + count, grown);
    }
    grown[count] = other;
    delete[] old;
    info->instances = grown;
    info->instanceCount = static_cast<std::int32_t>(count + 1);
    return nullptr;
}

// Orders by source block name, then by srcElement, so the result does not depend on the order of
// insertion. A signal without a source block sorts under the empty name. Entries equal in both
// keys may end up in either order, as std::sort is not stable.
void Node::sortChildInitPoints()
{
    if (childInitPoints.size() < 2) {
        return;
    }
    std::sort(childInitPoints.begin(), childInitPoints.end(), [](const VnFcnCallInitSig* a, const VnFcnCallInitSig* b) {
        const std::u16string& an = a->srcBlock == nullptr ? vnsvGetEmptyUString() : a->srcBlock->getName();
        const std::u16string& bn = b->srcBlock == nullptr ? vnsvGetEmptyUString() : b->srcBlock->getName();
        const int byName = vnsvStrcmp(an, bn);
        if (byName != 0) {
            return byName < 0;
        }
        return a->srcElement < b->srcElement;
    });
}

// Conditions are not stored in the node: this setter and the getters further down hand the diagram
// and the node to the shared context, which does the work.
void Node::setNetPreprocessorCondition(const char* text)
{
    VnGrClasses::GetVNContext().setNetPreprocessorCondition(diagram(), this, text);
}

bool Node::isSystemNode() const
{
    return block == nullptr || isSubsystem(block);
}

const std::u16string& Node::getOwnerName() const
{
    if (block != nullptr) {
        return block->getName();
    }
    const VNRootBD* bd = diagram();
    return bd == nullptr ? vnsvGetEmptyUString() : bd->getName();
}

namespace {

// The subsystem a referenced-model build of the diagram is made for; null outside such a build.
const VNBlock* modelRefTop(const VNRootBD* bd, bool* inBuild) noexcept
{
    *inBuild = bd != nullptr && bd->getModelRefTargetType() != 0 && bd->getCompBD() != nullptr;
    return *inBuild ? bd->getCompBD()->getDesignatedSubsystem() : nullptr;
}

Node* rootNodeOf(const VNRootBD* bd) noexcept
{
    return bd == nullptr || bd->getCompBD() == nullptr ? nullptr : nodeOf(bd->getCompBD()->getRootCompInfo());
}

} // namespace

// In a referenced-model build the designated subsystem's node answers true; without a designated
// subsystem the root node does. Outside such a build the answer is false for every node.
bool Node::isModelRefNode() const
{
    bool inBuild = false;
    const VNBlock* top = modelRefTop(diagram(), &inBuild);
    if (!inBuild) {
        return false;
    }
    return top == nullptr ? block == nullptr : block == top;
}

// The node the generated system hangs from: the designated subsystem's in a referenced-model build
// that has one, otherwise the root's.
const Node* Node::getBaseCallGraphNode() const
{
    const VNRootBD* bd = diagram();
    bool inBuild = false;
    if (const VNBlock* top = modelRefTop(bd, &inBuild)) {
        return gcg_SubsystemNode(top, bd);
    }
    return rootNodeOf(bd);
}

// For the root node of a referenced-model build the file name comes from the designated
// subsystem's record. Other nodes, and a root whose designated subsystem has no record yet, use
// their own.
Node* Node::getFileNameNodeUsedForCodeGen(const VNRootBD* bd) const
{
    if (block == nullptr) {
        bool inBuild = false;
        if (const VNBlock* top = modelRefTop(bd, &inBuild)) {
            const Node* topNode = gcg_SubsystemNode(top, bd);
            if (topNode != nullptr && topNode->info != nullptr) {
                return topNode->info->fileNameNode;
            }
        }
    }
    return info == nullptr ? nullptr : info->fileNameNode;
}

// A reusing node (-1) reports its first instance's index: if that one has sysIdx 4, so does this
// node. Just one step is followed, so a first instance that itself holds -1 gives -1, as does a
// missing record.
int Node::getResolvedSysIdx() const
{
    if (info == nullptr) {
        return -1;
    }
    if (info->sysIdx == -1) {
        const Node* first = info->getFirstInstance();
        return first == nullptr || first->info == nullptr ? -1 : first->info->sysIdx;
    }
    return info->sysIdx;
}

// For a reusing node instanceCount is its number; for others it is an array length, which must not
// leak out here, hence 0.
int Node::getInstanceNumber() const
{
    return info != nullptr && info->sysIdx == -1 ? info->instanceCount : 0;
}

// -1 means there is no parent or the parent is the root; 0 is also the answer for a parent block
// that reuses nothing.
int Node::getParentInstanceIdx() const
{
    const Node* p = getCallGraphParent();
    if (p == nullptr || p->block == nullptr) {
        return -1;
    }
    return p->getInstanceNumber();
}

int Node::getParentSystemIdx() const
{
    return parentSysIdxRule(getCallGraphParent());
}

// Starts from the graph that holds the block, while getParentSystemIdx starts from the call graph
// parent. The two can differ for a function-call node whose caller sits in another system. The
// holder is looked up by graph, since compInfoForBlock would return a subsystem's own information.
int Node::getParentBlockSysIdx() const
{
    const bdCompInfo* holder = block == nullptr ? nullptr : compInfoOfGraph(block->getGraph());
    return parentSysIdxRule(nodeOf(holder));
}

int Node::getParentBlockIdx() const
{
    return VnGrClasses::GetVNContext().getParentBlockIdx(block);
}

bool Node::getHasLocalPreprocessorConditionOrDefaultVariant() const
{
    return block != nullptr && VnGrClasses::GetVNContext().hasLocalPreprocessorConditionOrDefaultVariant(block);
}

std::string Node::getNetPreprocessorCondition() const
{
    return VnGrClasses::GetVNContext().getNetPreprocessorCondition(diagram(), this);
}

std::string Node::getNetInlineVariantPreprocessorCondition() const
{
    return VnGrClasses::GetVNContext().getNetInlineVariantPreprocessorCondition(diagram(), this);
}

std::string Node::getNetInlineVariantSymbolicExpr() const
{
    return VnGrClasses::GetVNContext().getNetInlineVariantSymbolicExpr(diagram(), this);
}

std::string Node::getRelativeInlineVariantSymbolicExpr() const
{
    return VnGrClasses::GetVNContext().getRelativeInlineVariantSymbolicExpr(diagram(), this);
}

bool Node::ignoredByEngine() const
{
    return block != nullptr && VnGrClasses::GetVNContext().isIgnoredByEngine(block);
}

// Prints one row for the node, then its children two columns further in. The columns are the
// label, resolved system index, parent's index, instance number, system kind and path. A root node
// shows instance -1 unless it is a reusing one, and a node without a record shows kind U.
void Node::displayCallGraphNode(int indent) const
{
    // The label is cut to the buffer: a long name must not write past it.
    char label[112];
    const std::string name = narrow(getOwnerName());
    std::snprintf(label, sizeof label, "%*s'%s'", std::max(indent, 1), "", name.c_str());
    static constexpr char kKinds[] = {'I', 'F', 'R', 'U'};
    const Node* p = getCallGraphParent();
    const int parentIdx = p == nullptr ? -1 : sysIdxOf(p);
    int instance = 0;
    if (info != nullptr && info->sysIdx == -1) {
        instance = info->instanceCount;
    } else if (block == nullptr) {
        instance = -1;
    }
    // The mask keeps the index within the four letters of the table.
    const char kind = info == nullptr ? 'U' : kKinds[info->getSysKind() & 3U];
    vnPrintf("%-*s | %2d | %2d | %2d | %c | ", 25, label, sysIdxOf(this), parentIdx, instance, kind);
    if (info != nullptr) {
        for (int i = 0; i < info->pathLength; ++i) {
            vnPrintf("%d ", info->path[i]);
        }
    }
    vnPrintf("\n");
    for (const Node* child : children) {
        child->displayCallGraphNode(indent + 2);
    }
}

// ---- function-call node -------------------------------------------------------------------------------

namespace {

// A negative count must be caught before the cast, which would turn it into a huge size for the
// flag vector. A missing block has no ports.
std::size_t inputPortCount(const VNBlock* block)
{
    const int n = block == nullptr ? 0 : block->getGrNumInputPorts();
    if (n < 0) {
        throw std::length_error("vector<bool>");
    }
    return static_cast<std::size_t>(n);
}

} // namespace

// The signal list is allocated at once and may be empty, which lets the other methods use initSigs
// without a null test. The flag vector gets its size from the block here and is not resized by the
// setter.
FcnNode::VnFcnCallCGNode(VnCallGraphNode* parentNode, VNBlock* systemBlock, int group)
    : VnCallGraphNode(parentNode, systemBlock, group),
      initSigs(std::make_unique<std::vector<VnFcnCallInitSig*>>()),
      inputPortFlags(inputPortCount(systemBlock), false),
      portGroupIdx(group)
{
}

// Frees the signal list but not the signals in it, which are held as plain pointers.
FcnNode::~VnFcnCallCGNode() = default;

int FcnNode::getPortGroupIdx() const { return portGroupIdx; }
const std::vector<int>& FcnNode::getDrvRootFcnCallPortGroupIdx() const { return drvRootFcnCallPortGroupIdx; }

// Keeps the indices unique, which the test for a lone -1 in isDrivenByRootFcnCallPortGroup relies
// on.
void FcnNode::addDrvRootFcnCallPortGroupIdx(int idx)
{
    if (std::find(drvRootFcnCallPortGroupIdx.begin(), drvRootFcnCallPortGroupIdx.end(), idx) ==
        drvRootFcnCallPortGroupIdx.end()) {
        drvRootFcnCallPortGroupIdx.push_back(idx);
    }
}

void FcnNode::clearDrvRootFcnCallPortGroupIdx() { drvRootFcnCallPortGroupIdx.clear(); }

bool FcnNode::isDrivenByRootFcnCallPortGroup(int idx) const
{
    return std::find(drvRootFcnCallPortGroupIdx.begin(), drvRootFcnCallPortGroupIdx.end(), idx) !=
           drvRootFcnCallPortGroupIdx.end();
}

// An index of -1 on its own does not count as a driving group: {-1} gives false, while {2} and
// {-1, 2} give true.
bool FcnNode::isDrivenByRootFcnCallPortGroup() const
{
    if (drvRootFcnCallPortGroupIdx.empty()) {
        return false;
    }
    return !(drvRootFcnCallPortGroupIdx.size() == 1 && drvRootFcnCallPortGroupIdx.front() == -1);
}

bool FcnNode::isDirectlyDrivenByFcnCallRootInport() const
{
    return std::any_of(initSigs->begin(), initSigs->end(), [](const VnFcnCallInitSig* sig) {
        return sig != nullptr && VnFcnCallUtil::IsHiddenRootInportFcnCallBlk(sig->srcBlock);
    });
}

int FcnNode::getNumFcnCallInitSigs() const { return static_cast<int>(initSigs->size()); }

// Asks the context for the node of the signal's source block and port group, and falls back to the
// signal's ownerNode when none is found. An index out of range or an empty slot gives null.
Node* FcnNode::getFcnParentFromInitSig(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= initSigs->size()) {
        return nullptr;
    }
    const VnFcnCallInitSig* sig = (*initSigs)[static_cast<std::size_t>(i)];
    if (sig == nullptr) {
        return nullptr;
    }
    void* found = VnGrClasses::GetVNContext().getCallGraphNodeOfBlock(VnFcnCallUtil::GetCallGraph(sig->srcBlock),
                                                                      sig->srcBlock, sig->getPortGroupIdx());
    return found != nullptr ? static_cast<Node*>(found) : sig->ownerNode;
}

const std::vector<VnFcnCallMgr::VnFcnCallInitSig*>* FcnNode::getFcnCallInitSigs() const { return initSigs.get(); }

// Returns the first signal that calls this very node at the given port and element. The node has
// to be compared too, because a signal's list of called entries can name other nodes with the same
// port and element.
VnFcnCallMgr::VnFcnCallInitSig* FcnNode::findFcnCallInitSig(int port, int element) const
{
    for (VnFcnCallInitSig* sig : *initSigs) {
        if (sig == nullptr) {
            continue;
        }
        for (const VnFcnCallCalledInfo& called : sig->calledInfos) {
            if (called.node == this && called.port == port && called.element == element) {
                return sig;
            }
        }
    }
    return nullptr;
}

// A port outside the block's range reads as false, and setInputPortFlag ignores it, so callers
// need no range check of their own.
bool FcnNode::getInputPortFlag(int port) const
{
    return port >= 0 && static_cast<std::size_t>(port) < inputPortFlags.size() &&
           inputPortFlags[static_cast<std::size_t>(port)];
}

int FcnNode::getBranchSortedOrder() const { return branchSortedOrder; }

Node* FcnNode::getFcnParentSys(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < fcnParentSys.size() ? fcnParentSys[static_cast<std::size_t>(i)]
                                                                         : nullptr;
}

bool FcnNode::getCalledOnlyByGround() const { return calledOnlyByGround; }
Node* FcnNode::getCallGraphParent() const { return callGraphParent; }
bool FcnNode::isFcnCallCGNode() const { return true; }

void FcnNode::setInputPortFlag(int port, bool on)
{
    if (port >= 0 && static_cast<std::size_t>(port) < inputPortFlags.size()) {
        inputPortFlags[static_cast<std::size_t>(port)] = on;
    }
}

void FcnNode::setBranchSortedOrder(int order) { branchSortedOrder = order; }
void FcnNode::setCallGraphParent(VnCallGraphNode* node) { callGraphParent = node; }

// Collects the distinct systems this node is called from and stores their number in the record.
// Callers in systems A, A and B give the list {A, B} and a count of 2. The record must exist
// already; initCompCallGraphNodeInfo sees to that.
void FcnNode::cacheFcnParentSys()
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNRootBD* bd = diagram();
    vnCallGraph* graph = bd == nullptr ? nullptr : bd->getCallGraph();

    auto visit = [&](const VNBlock* caller) {
        const SubsystemBlock* holder = SubsystemBlock::getNonVirtualParentSS(caller);
        auto* system = static_cast<Node*>(engine.getCallGraphNodeOfBlock(graph, holder, -1));
        // The mark keeps the list free of duplicates without searching it.
        if (system != nullptr && system->collectMark == 0) {
            fcnParentSys.push_back(system);
            system->collectMark = 1;
        }
        // Here calledOnlyByGround is only ever cleared. One caller that is not a ground block, or
        // is missing, is enough; without any callers the flag keeps its value.
        if (caller == nullptr || caller->getBlockType() != GROUND_BLOCK) {
            calledOnlyByGround = false;
        }
    };

    const SubsystemBlock* ss = asSubsystem(block);
    // A subsystem synthesised for a utility function takes its callers from the compiled function
    // catalog, under its function name and defining block, instead of from initiator signals. If
    // the catalog has no entry, no caller is visited.
    if (ss != nullptr && ss->getSyntForUtilityFunction()) {
        const VNCompBD* compiled = bd == nullptr ? nullptr : bd->getCompBD();
        const vn::fcncall::CompVantricFunction* function =
            compiled == nullptr ? nullptr
                                : compiled->getCompFunctionCatalog().getCompFcnFromDefiningBlock(ss->GetVantricFunctionName(), block);
        if (function != nullptr) {
            for (const VNBlock* caller : function->getCallerBlocks()) {
                visit(caller);
            }
        }
    } else {
        for (const VnFcnCallInitSig* sig : *initSigs) {
            visit(sig == nullptr ? nullptr : sig->srcBlock);
        }
    }

    info->numFcnParentSys = static_cast<std::uint16_t>(fcnParentSys.size());
    // The marks live on nodes shared by the whole graph, so they must be back at 0 before another
    // node collects its callers; a mark left set would hide that system from it.
    for (Node* system : fcnParentSys) {
        system->collectMark = 0;
    }
}

// ---- block-to-node lookups ----------------------------------------------------------------------------

Node* gcg_SubsystemNode(const VNBlock* block, const VNRootBD* bd)
{
    if (block == nullptr) {
        return rootNodeOf(bd);
    }
    const SubsystemBlock* ss = asSubsystem(block);
    return ss == nullptr ? nullptr : nodeOf(ss->GetSubsystemCompInfo());
}

// Climbs from the block through the owners of its graphs until a graph has compiled information,
// and returns the node registered there. A block in a subsystem whose graph has none is therefore
// credited to the next system outward, or to the root node once the root graph is reached.
Node* gcg_GraphicalParentNode(const VNBlock* block)
{
    const VNBlock* current = block;
    while (current != nullptr) {
        const vnGraph* graph = current->getGraph();
        if (graph == nullptr) {
            return nullptr;
        }
        if (const bdCompInfo* info = compInfoOfGraph(graph)) {
            return nodeOf(info);
        }
        const VNRootBD* bd = graph->getBlockDiagram();
        if (bd != nullptr && graph == bd->getRootGraph()) {
            return rootNodeOf(bd);
        }
        current = graph->GraphGetOwner();
    }
    return nullptr;
}

// For a subsystem the parent is the one in the call graph, which may be a caller elsewhere in the
// diagram. Port-mapped subsystems and all other blocks belong to the system that graphically holds
// them.
Node* gcg_BlockParentNode(const VNBlock* block)
{
    if (isSubsystem(block) && !block->testBlockFlag(VN_BLK_FLAG_PORT_MAPPED)) {
        const Node* own = gcg_SubsystemNode(block, diagramOfBlock(block));
        return own == nullptr ? nullptr : own->getCallGraphParent();
    }
    return gcg_GraphicalParentNode(block);
}

namespace {

void printBlockList(const std::vector<VNBlock*>& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string type = blocks[i] == nullptr ? std::string() : narrow(blocks[i]->getBlockTypeName().ustring());
        vnPrintf("%d: '%s {%s}'\n", static_cast<int>(i), getXCGBlockShortName(blocks[i]), type.c_str());
    }
}

} // namespace

// Maps a block inside a reusing system to its counterpart in the first instance, by its position
// in the two block lists: index 4 here gives index 4 there. The block itself comes back when its
// system is not a reusing one, when the first instance cannot be reached or when the block is not
// in the list.
const VNBlock* gcg_FirstInstanceBlock(const VNBlock* block)
{
    const Node* node = gcg_GraphicalParentNode(block);
    if (node == nullptr || node->info == nullptr || node->info->sysIdx != -1) {
        return block;
    }
    const Node* first = node->info->getFirstInstance();
    if (first == nullptr || node->compInfo == nullptr || first->compInfo == nullptr) {
        return block;
    }
    const std::vector<VNBlock*>& mine = node->compInfo->getBlocks();
    const std::vector<VNBlock*>& theirs = first->compInfo->getBlocks();
    // Matching by position makes sense only for lists of equal length, and it keeps the index
    // below in range. A mismatch prints both lists and raises an internal error.
    if (mine.size() != theirs.size()) {
        printBlockList(mine);
        vnPrintf("------------------------------------------\n");
        printBlockList(theirs);
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("gcg_FirstInstanceBlock")));
    }
    // Port-mapped blocks are matched by port number instead of list position. Port numbers start
    // at 1 and the accessors at 0, so port 3 is fetched with index 2. Anything but an outport is
    // handled as an inport.
    if (block->testBlockFlag(VN_BLK_FLAG_PORT_MAPPED)) {
        const SubsystemBlock* firstSS = asSubsystem(first->block);
        if (firstSS == nullptr) {
            return block;
        }
        if (block->getBlockType() == OUTPORT_BLOCK) {
            return firstSS->getOutportBlock(GetOutputPortNumber(block) - 1);
        }
        return firstSS->getInportBlock(GetInputPortNumber(block) - 1);
    }
    const auto at = std::find(mine.begin(), mine.end(), block);
    if (at == mine.end()) {
        return block;
    }
    return theirs[static_cast<std::size_t>(at - mine.begin())];
}

// Works on the subsystem block itself, where gcg_FirstInstanceBlock works on blocks inside one.
// Instance number 0 counts as the first, so only higher numbers are redirected.
const VNBlock* GetFirstInstanceForSSBlock(const VNBlock* block)
{
    if (!isSubsystem(block)) {
        xcgcg_assertion_failed("fcncall/VnCallGraphNode", __LINE__, "b->getBlockType() == VN_SUBSYSTEM_BLOCK");
        return block;
    }
    const Node* node = gcg_SubsystemNode(block, diagramOfBlock(block));
    if (node != nullptr && node->info != nullptr && node->info->sysIdx == -1 && node->info->instanceCount > 0) {
        const Node* first = node->info->getFirstInstance();
        if (first != nullptr && first->block != nullptr) {
            return first->block;
        }
    }
    return block;
}

// True for a null block and for one without a node, such as any block that is not a subsystem. A
// reusing node is first only when its instance number is 0.
bool IsFirstInstanceSys(const VNBlock* block)
{
    if (block == nullptr) {
        return true;
    }
    const Node* node = isSubsystem(block) ? gcg_SubsystemNode(block, diagramOfBlock(block)) : nullptr;
    if (node != nullptr && node->info != nullptr && node->info->sysIdx == -1) {
        return node->info->instanceCount == 0;
    }
    return node == nullptr || node->block != nullptr;
}

// Returns "<S7>/Gain" for a block named Gain in a subsystem with id 7, and "<root>/Gain" when no
// subsystem owns its graph. The text sits in a shared buffer that the next call overwrites or
// frees, so callers must copy it to keep it, must not delete it, and must not use two results in
// one print call.
const char* getXCGBlockShortName(const VNBlock* block)
{
    // One buffer for the process: the engine prints one name at a time on its own thread.
    static char* buffer = nullptr;
    static std::size_t capacity = 0;
    if (block == nullptr) {
        return "";
    }
    const std::string name = narrow(block->getName());
    const vnGraph* graph = block->getGraph();
    const SubsystemBlock* owner = graph == nullptr ? nullptr : asSubsystem(graph->GraphGetOwner());
    // A first pass with a null buffer just measures the text, without its terminator, so the
    // buffer can be grown before the real write.
    const int needed = owner != nullptr ? std::snprintf(nullptr, 0, "<S%d>/%s", owner->getXCGid(), name.c_str())
                                        : std::snprintf(nullptr, 0, "<root>/%s", name.c_str());
    if (needed < 0) {
        return "";
    }
    if (static_cast<std::size_t>(needed) + 1 > capacity) {
        // Adding the old capacity makes repeated growth rare: a first short name gives 1024 bytes,
        // and a later name of 1100 characters gives 2200 + 1024 = 3224. The old buffer is released
        // only once the new one exists, so a failed allocation returns an empty name and leaves it
        // usable.
        const std::size_t grown = std::max<std::size_t>(1024, 2 * name.size()) + capacity;
        const std::size_t size = std::max(grown, static_cast<std::size_t>(needed) + 1);
        auto* fresh = new (std::nothrow) char[size];
        if (fresh == nullptr) {
            return "";
        }
        delete[] buffer;
        buffer = fresh;
        capacity = size;
    }
    if (owner != nullptr) {
        std::snprintf(buffer, capacity, "<S%d>/%s", owner->getXCGid(), name.c_str());
    } else {
        std::snprintf(buffer, capacity, "<root>/%s", name.c_str());
    }
    // Block names may contain line breaks, which would split a printed row. The range stops before
    // the terminator.
    std::replace(buffer, buffer + needed, '\n', ' ');
    return buffer;
}

// ---- initiator signals ----------------------------------------------------------------------------------

int VnFcnCallMgr::VnFcnCallInitSig::getPortGroupIdx() const
{
    // Worked out on each call from the source block and its output port. getFcnParentFromInitSig
    // uses the result to pick the right node of a block that has several port groups.
    return VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallOutputPort(srcBlock, srcPort);
}

VN_FILE_STATICS();
