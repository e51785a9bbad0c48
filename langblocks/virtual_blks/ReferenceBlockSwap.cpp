// The block swap at the end of every link replacement: the new block takes over the old block's
// lines, port handles and port properties, then its handle and user-data object, so that whatever
// refers to the old block by handle finds the new one. Also the small transfers of link data and
// masks between two blocks.

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/vnPluginSignals.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/topology/HierEvents.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Block types whose physical connection ports follow the old block's count when the counts differ.
constexpr InternalBlockTypeEnum kConnectionCountFollowers[] = {
    static_cast<InternalBlockTypeEnum>(3),   static_cast<InternalBlockTypeEnum>(94),
    static_cast<InternalBlockTypeEnum>(107), static_cast<InternalBlockTypeEnum>(117),
    static_cast<InternalBlockTypeEnum>(152),
};
// The block type that keeps its own count on a side.
constexpr InternalBlockTypeEnum kConnectionCountKeeper = static_cast<InternalBlockTypeEnum>(156);

// Joins a diagnostic that has items onto the gathered ones; an empty one is released.
void gather(vnsvDiagnosticImpl*& all, vnsvDiagnosticImpl* d)
{
    if (vnsvGetNumItemsInDiagnostic(d) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(all, d, false);
    } else {
        vnsvDiscardDiagnostic(d);
    }
}

// The segments of the graph attached to the port, remembered before the port changes hands.
std::vector<vnSegment*> segmentsAt(const vnGraph* graph, const vnPort* port)
{
    std::vector<vnSegment*> found;
    if (graph == nullptr || port == nullptr) {
        return found;
    }
    for (const auto& s : graph->getSegments()) {
        if (s->getSourcePort() == port || s->getDestPort() == port) {
            found.push_back(s.get());
        }
    }
    return found;
}

// The last input port of the kind, or null.
vnPort* lastInputOfKind(const VNBlock* block, int kind)
{
    vnPort* found = nullptr;
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        vnPort* p = block->getGrInputPortUnchecked(i);
        if (p->getKind() == kind) {
            found = p;
        }
    }
    return found;
}

// An output (or state) port: properties, the signal-property dialog, the handle and the lines that
// leave it. False when the property copy failed (its diagnostic is gathered).
bool moveOutput(vnsvDiagnosticImpl*& all, const vnGraph* graph, vnPort* from, vnPort* to, bool updateAfter)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const std::vector<vnSegment*> lines = segmentsAt(graph, from);
    vnsvDiagnosticImpl* d = engine.copyPortProperties(from, to);
    if (vnsvGetNumItemsInDiagnostic(d) > 0) {
        gather(all, d);
        return false;
    }
    vnsvDiscardDiagnostic(d);
    sp_SigPropDialogHandle(to, from->getSigPropDialogHandle());
    sp_SigPropDialogHandle(from, nullptr);
    SwapPortHandles(to, from);
    for (vnSegment* s : lines) {
        SegmentSetSourcePort(s, to);
    }
    if (updateAfter) {
        gather(all, engine.updatePortAfterSwap(to, from));
    }
    return true;
}

// The physical connection ports of one side (0 left, 1 right). False when a property copy failed.
bool moveConnectionSide(vnsvDiagnosticImpl*& all, const vnGraph* graph, VNBlock* newBlock, VNBlock* oldBlock, int side)
{
    auto count = [side](const VNBlock* b) {
        return side == 0 ? b->getGrNumLeftConnectionPorts() : b->getGrNumRightConnectionPorts();
    };
    int n = count(oldBlock);
    const int newCount = count(newBlock);
    if (n != newCount) {
        if (newBlock->getBlockType() == SUBSYSTEM_BLOCK) {
            n = std::min(n, newCount);
        } else {
            newBlock->GetOrCreateNewConnectionData();
            const InternalBlockTypeEnum type = newBlock->getBlockType();
            if (std::find(std::begin(kConnectionCountFollowers), std::end(kConnectionCountFollowers), type) !=
                std::end(kConnectionCountFollowers)) {
                newBlock->setGrNumConnectionPorts(side == 0 ? n : newBlock->getGrNumLeftConnectionPorts(),
                                                  side == 1 ? n : newBlock->getGrNumRightConnectionPorts());
                VNRootBlock::CloneConnportInfos(newBlock, oldBlock, side);
            } else if (type == kConnectionCountKeeper) {
                n = newCount;
            }
        }
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (int i = 0; i < n; ++i) {
        vnPort* from = oldBlock->getGrConnectionPort(side, i);
        vnPort* to = newBlock->getGrConnectionPort(side, i);
        // A block type that keeps its own ports may have fewer than the old block: the line of a
        // port it lacks stays with the old block.
        if (from == nullptr || to == nullptr) {
            continue;
        }
        const std::vector<vnSegment*> lines = segmentsAt(graph, from);
        vnsvDiagnosticImpl* d = engine.copyPortProperties(from, to);
        if (vnsvGetNumItemsInDiagnostic(d) > 0) {
            gather(all, d);
            return false;
        }
        vnsvDiscardDiagnostic(d);
        SwapPortHandles(to, from);
        for (vnSegment* s : lines) {
            if (s->getSourcePort() == from) {
                SegmentSetSourcePort(s, to);
            } else {
                SegmentSetDestPort(s, to, true);
            }
        }
    }
    return true;
}

// The levels of a block's mask chain: the top mask, then each base mask.
int maskLevels(const VNBlock* block)
{
    int n = 0;
    for (const VNMaskInterface* m = block->getGrMask(); m != nullptr; m = m->getBaseMask()) {
        ++n;
    }
    return n;
}

} // namespace

vnsvDiagnosticImpl* ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(VNBlock* newBlock, VNBlock* oldBlock)
{
    if (newBlock == nullptr || oldBlock == nullptr || newBlock == oldBlock) {
        return nullptr;
    }
    ConnectivityTransaction transaction;
    vnsvDiagnosticImpl* all = nullptr;
    const vnGraph* graph = oldBlock->getGraph();

    // Data inputs by position.
    const int numInputs = std::min(newBlock->getGrNumDataInputPorts(), oldBlock->getGrNumDataInputPorts());
    for (int i = 0; i < numInputs; ++i) {
        vnPort* from = oldBlock->getGrInputPortUnchecked(i);
        vnPort* to = newBlock->getGrInputPortUnchecked(i);
        const std::vector<vnSegment*> lines = segmentsAt(graph, from);
        SwapPortHandles(to, from);
        if (!lines.empty()) {
            SegmentSetDestPort(lines.front(), to, true);
        }
        sp_SigGenPort(to);
    }

    // Data outputs by position.
    const int numOutputs = std::min(newBlock->getGrNumDataOutputPorts(), oldBlock->getGrNumDataOutputPorts());
    for (int i = 0; i < numOutputs; ++i) {
        if (!moveOutput(all, graph, oldBlock->getGrOutputPortUnchecked(i), newBlock->getGrOutputPortUnchecked(i),
                        true)) {
            return all;
        }
    }

    // Control ports by kind: wherever they sit among the input ports, an enable line reaches the
    // enable port.
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        const int kind = static_cast<int>(entry->fPortSignalType);
        vnPort* from = lastInputOfKind(oldBlock, kind);
        vnPort* to = lastInputOfKind(newBlock, kind);
        if (from == nullptr || to == nullptr) {
            continue;
        }
        const std::vector<vnSegment*> lines = segmentsAt(graph, from);
        SwapPortHandles(to, from);
        if (!lines.empty()) {
            SegmentSetDestPort(lines.front(), to, true);
        }
    }

    // The state port.
    vnPort* oldState = oldBlock->getGrStatePort();
    vnPort* newState = newBlock->getGrStatePort();
    if (oldState != nullptr && newState != nullptr && !moveOutput(all, graph, oldState, newState, false)) {
        return all;
    }

    // Physical connection ports, left side then right side.
    for (int side = 0; side < 2; ++side) {
        if (!moveConnectionSide(all, graph, newBlock, oldBlock, side)) {
            return all;
        }
    }

    vnplugin::RunUpdateReplacedBlockSignals(55, oldBlock, newBlock);
    vntopo::HierEvents::replaceBlockConnections(vntopo::HierEvents::lowLevelEvents(), oldBlock, newBlock);
    return all;
}

void ReferenceBlockInternal::SwapBlockHandlesAndQBIs(VNBlock* newBlock, VNBlock* oldBlock)
{
    if (newBlock == nullptr || oldBlock == nullptr || newBlock == oldBlock) {
        return;
    }
    VNRootBlock::swapHandles(oldBlock, newBlock);
    if (!newBlock->has_qbi() && !oldBlock->has_qbi()) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    engine.prepareUserData(newBlock);
    engine.prepareUserData(oldBlock);

    // The children of the new block's node (what its copy brought along).
    std::vector<QBInterface*> newChildren;
    if (const QBInterface* node = newBlock->getQBI()) {
        for (QBInterface* c = node->getFirstDown(); c != nullptr; c = c->getRight()) {
            newChildren.push_back(c);
        }
    }

    for (int i = maskLevels(oldBlock); i > 0; --i) {
        engine.releaseMaskParamNodes(oldBlock);
    }
    for (int i = maskLevels(newBlock); i > 0; --i) {
        engine.releaseMaskParamNodes(newBlock);
    }

    // The old block's node, with the user data and the children hung on it, now belongs to the
    // new block. The new block's own children join them there; they are not put back below the
    // old block's present node, which goes with the old block and would take the user data along.
    VNRootBlock::swapQBIs(oldBlock, newBlock);
    if (QBInterface* node = newBlock->getQBI()) {
        for (QBInterface* c : newChildren) {
            node->addBelow(c);
        }
    }

    for (int i = maskLevels(newBlock); i > 0; --i) {
        engine.registerMaskParamNodes(newBlock, 0, 16);
    }
}

void ReferenceBlock::callDeleteCallbackOfScopeBlocks(vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    // A callback may change the graph: walk what it held when the walk began.
    const std::vector<VNBlock*> blocks = vngg::blocksOf(graph, 1);
    for (VNBlock* block : blocks) {
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            callDeleteCallbackOfScopeBlocks(block->getOwnedGraph());
        }
        if (block->unnamed51() != 0) {
            vnsvDiscardDiagnostic(VnGrClasses::GetVNContext().runDeleteCallback(block));
        }
    }
}

void ReferenceBlock::ApplyTopMask(VNBlock* block, VNMaskInterface* mask)
{
    std::unique_ptr<VNMaskInterface> top(mask);
    if (top == nullptr || block == nullptr) {
        return;
    }
    // The mask takes the place of the present one, which it then lies on.
    top->setBaseMask(block->releaseGrMask());
    VNMaskInterface* placed = top.get();
    block->setGrMask(std::move(top));
    placed->resetPromotedParameters();
}

void ReferenceBlockInternal::TransferLinkData(VNBlock* to, VNBlock* from)
{
    if (to == nullptr || from == nullptr || to == from) {
        return;
    }
    const VNRootBlockPlatformInfo::LinkData* entries = VNRootBlockPlatformInfo::getGrLinkData(from);
    const int n = VNRootBlockPlatformInfo::getGrNumLinkData(from);
    std::vector<VNRootBlockPlatformInfo::LinkData> moved;
    if (entries != nullptr) {
        moved.assign(entries, entries + n);
    }
    VNRootBlockPlatformInfo::setGrLinkData(to, std::move(moved));
    VNRootBlockPlatformInfo::setGrLinkData(from, {});
}

void ReferenceBlockInternal::TransferAndApplyLinkData(VNBlock* to, VNBlock* from)
{
    TransferLinkData(to, from);
    if (to != nullptr) {
        ApplyLinkData(to, nullptr);
    }
}

void ReferenceBlockInternal::TransferAndApplyMask(VNBlock* to, VNBlock* from)
{
    if (to == nullptr || from == nullptr || to == from || from->getGrMask() == nullptr) {
        return;
    }
    // from keeps the mask M lay on; M goes on top of to's mask.
    std::unique_ptr<VNMaskInterface> top = from->releaseGrMask();
    from->setGrMask(top->releaseBaseMask());
    ReferenceBlock::ApplyTopMask(to, top.release());
}

VN_FILE_STATICS();
