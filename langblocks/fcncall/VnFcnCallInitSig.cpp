/*
 * Works on the record of one function-call initiator: it finds where the initiator is shown to the
 * user, tells direct destinations from latched ones, and puts the destinations in feeding order.
 * Destinations are reached through their call graph node, so an entry without a node yields a null
 * block and port group -1. Sorting replaces calledInfos, writes each place to the node, the root
 * function-call record and the port group, then recomputes the first direct index, which depends
 * on the new order. The grBlock, grPort and grElement fields are a snapshot of the source fields,
 * so those must be set before cacheGrBlockInfo runs.
 */
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"

#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <cstddef>
#include <string>
#include <vector>

using InitSig = VnFcnCallMgr::VnFcnCallInitSig;
using CalledInfo = VnFcnCallMgr::VnFcnCallCalledInfo;

namespace {

// A null block gives an empty path, so the print methods can pass any block they hold without
// testing it first.
std::string fullPathOf(const VNBlock* block)
{
    return block == nullptr ? std::string() : ConvertUStringToStdString(block->getFullPath(), true);
}

// Whether the destination `a` feeds the destination `b`: a's (block, port group) is among the
// non-graphical sources of b's (block, port group).
bool feeds(const CalledInfo& a, const CalledInfo& b)
{
    const VNBlock* aBlock = a.getBlock();
    const VNBlock* bBlock = b.getBlock();
    if (aBlock == nullptr || bBlock == nullptr) {
        return false;
    }
    const int aGroup = a.getPortGroupIdx();
    for (const ContextualNonGraphicalSrc* src = GetNonGraphicalSrcs(bBlock, b.getPortGroupIdx()); src != nullptr;
         src = src->next) {
        // Both block and port group must match: a block with several groups may feed b from one of
        // them and not from another.
        if (src->source == aBlock && src->sourceIndex == aGroup) {
            return true;
        }
    }
    return false;
}

} // namespace

VNBlock* CalledInfo::getBlock() const
{
    return node == nullptr ? nullptr : node->block;
}

int CalledInfo::getPortGroupIdx() const
{
    // -1 is not a usable index, so a caller that indexes port groups has to test for it, as
    // sortBranchCalledFC does.
    return node == nullptr ? -1 : node->getPortGroupIdx();
}

dxo::COSClass* CalledInfo::getDxoClass()
{
    return VnGrClasses::GetVNContext().getFcnCallCalledInfoDxoClass();
}

dxo::COSClass* InitSig::getDxoClass()
{
    // Filled on first use on the engine thread and kept for the life of the process.
    static dxo::COSClass* cached = nullptr;
    if (cached == nullptr) {
        // A null answer is not retained: the next call finds the cache still null and asks the
        // engine again.
        cached = VnGrClasses::GetVNContext().getFcnCallInitSigDxoClass();
    }
    return cached;
}

void InitSig::cacheGrBlockInfo()
{
    // The source itself is the default answer, and it stands whenever the search below is skipped
    // or finds no matching chart output.
    grBlock = srcBlock;
    grPort = srcPort;
    grElement = srcElement;
    if (srcBlock == nullptr || !BlockIsChildOfQuillanChart(srcBlock)) {
        return;
    }
    // The chart's code issues the call; the user sees it at the chart output that carries it.
    const auto* chart = dynamic_cast<const SubsystemBlock*>(GetBlkForErrDisp(srcBlock));
    if (chart == nullptr) {
        return;
    }
    const int outputs = chart->getGrNumOutputPorts();
    for (int i = 0; i < outputs; ++i) {
        const VneActSrcs* srcs = vneGetActSrcs(chart->getOutportBlock(i), 0);
        if (srcs == nullptr) {
            continue;
        }
        for (const VneActSrc& src : *srcs) {
            // Block, port and start element must all agree, since one source port can carry
            // different calls on different elements. For example, if the source is port 1, element
            // 2, and output 3 lists that same triple, the result is the chart, port 3, element 0.
            // The first matching output wins.
            if (src.getBlock() == srcBlock && src.getPort() == srcPort && src.getStart() == srcElement) {
                grBlock = const_cast<SubsystemBlock*>(chart);
                grPort = i;
                grElement = 0;
                return;
            }
        }
    }
}

bool InitSig::initiatorHasExplicitControl() const
{
    if (srcBlock == nullptr) {
        return false;
    }
    // An S-function answers with one option bit for the whole block, so srcPort plays no part;
    // without a SimStruct the answer is false. Other block types answer per output port.
    if (srcBlock->getBlockType() == SFUNCTION_BLOCK) {
        const SimStruct_tag* simStruct = GetSFcnSimStruct(srcBlock);
        return simStruct != nullptr && (simStruct->options & SS_OPTION_EXPLICIT_FCNCALL_CONTROL) != 0;
    }
    return srcBlock->getPreCompOutputPortExplicitFCEnableDisable(srcPort) != 0;
}

void InitSig::setFirstOrigCalledFCIdx()
{
    // Set before the early return so that an index from an earlier, longer or differently ordered
    // list cannot survive.
    firstOrigCalledFCIdx = 0;
    if (calledInfos.size() < 2) {
        return;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (std::size_t i = 0; i < calledInfos.size(); ++i) {
        if (!engine.isLatchedFcnCallDestination(calledInfos[i].getBlock(), nullptr)) {
            firstOrigCalledFCIdx = static_cast<std::int32_t>(i);
            return;
        }
    }
}

// Counts direct destinations and stops at the second. With latched, direct, direct the result is
// true at the third entry; with latched, direct it is false.
bool InitSig::originallyInvokesBranchedFcnCall(VNBlock** latch) const
{
    if (calledInfos.size() < 2) {
        return false;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    bool directSeen = false;
    for (const CalledInfo& called : calledInfos) {
        VNBlock* found = nullptr;
        const bool latched = engine.isLatchedFcnCallDestination(called.getBlock(), &found);
        if (!latched) {
            if (directSeen) {
                return true;
            }
            directSeen = true;
        }
        // The caller must set *latch to null beforehand to receive anything, and the first latch
        // found is kept. Because the loop can return early, latches listed after the second direct
        // destination are not reported, and a list of fewer than two leaves *latch untouched.
        if (latch != nullptr && *latch == nullptr) {
            *latch = found;
        }
    }
    return false;
}

void InitSig::sortBranchCalledFC()
{
    // "Feeds" is a partial relation (unrelated destinations are incomparable, one may feed several),
    // so a comparison sort is undefined on it: order topologically, keeping the engine's order among
    // destinations that are ready together. A feeding cycle cannot be ordered; its members keep their
    // engine order after everything that can.
    const std::size_t n = calledInfos.size();
    std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
    // pending[b] counts the destinations feeding b that are not yet placed. Self-feeding is left
    // out above the count, as it would keep an entry from ever becoming ready.
    std::vector<int> pending(n, 0);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            if (a != b && feeds(calledInfos[a], calledInfos[b])) {
                before[a][b] = true;
                ++pending[b];
            }
        }
    }
    std::vector<bool> placed(n, false);
    std::vector<CalledInfo> sorted;
    sorted.reserve(n);
    while (sorted.size() < n) {
        std::size_t pick = n;
        // The scan restarts at 0 on each pass, so the lowest ready index wins. With three
        // destinations where 2 feeds 0, pending starts as 1, 0, 0: 1 is placed, then 2, which
        // frees 0, giving the order 1, 2, 0.
        for (std::size_t i = 0; i < n; ++i) {
            if (!placed[i] && pending[i] == 0) {
                pick = i;
                break;
            }
        }
        // Nothing is ready, so a cycle remains. Taking the lowest unplaced entry lets each pass
        // place exactly one, which guarantees that the loop ends.
        if (pick == n) {
            for (std::size_t i = 0; i < n; ++i) {
                if (!placed[i]) {
                    pick = i;
                    break;
                }
            }
        }
        placed[pick] = true;
        sorted.push_back(calledInfos[pick]);
        for (std::size_t b = 0; b < n; ++b) {
            if (before[pick][b]) {
                --pending[b];
            }
        }
    }
    // The entries now live in new storage, so pointers, references or iterators into the old list
    // are invalid after this call.
    calledInfos = std::move(sorted);

    for (std::size_t i = 0; i < calledInfos.size(); ++i) {
        const int order = static_cast<int>(i);
        CalledInfo& called = calledInfos[i];
        if (called.node != nullptr) {
            called.node->setBranchSortedOrder(order);
        }
        VNBlock* dst = called.getBlock();
        if (dst == nullptr) {
            continue;
        }
        // A destination the engine synthesised answers for the block it stands for (none: nothing
        // to record).
        VNBlock* recorded = dst->getGrSynthesizedBlockReason() != 0 ? dst->getGrOriginalBlock() : dst;
        VNRootBD* bd = VNRootBlockPlatformInfo::getGrBlockDiagram(srcBlock);
        if (recorded != nullptr && bd != nullptr) {
            GetRootIOFcnCallInfo(bd).setBranchFcnCallSortedOrder(recorded, order);
        }
        // The port group is looked up on the destination itself, not on the original block that
        // the root record uses, because the group index belongs to the node's own block.
        if (auto* grouped = dynamic_cast<PortGroupedBlock*>(dst)) {
            const int group = called.getPortGroupIdx();
            if (group >= 0 && static_cast<std::size_t>(group) < grouped->mFcnCallPortGroups.size()) {
                grouped->mFcnCallPortGroups[static_cast<std::size_t>(group)].mBranchFcnCallOrder = order;
            }
        }
    }
    // Must come after the reordering, since the stored index refers to positions in calledInfos.
    setFirstOrigCalledFCIdx();
}

void InitSig::print() const
{
    vnPrintf("\tInitSig SrcBlk : %s\n", fullPathOf(srcBlock).c_str());
    vnPrintf("\tInitSig SrcPort: %d\n", srcPort);
    vnPrintf("\tInitSig SrcElem: %d\n", srcElement);
    for (std::size_t i = 0; i < calledInfos.size(); ++i) {
        vnPrintf("\tInitSig DstSS[%d]  : %s\n", static_cast<int>(i), fullPathOf(calledInfos[i].getBlock()).c_str());
    }
}

// A null region becomes start 0 and width 0, which is an empty region.
VnFcnCallMgr::VnFcnCallPortRegion::VnFcnCallPortRegion(const VnePortRegion* region)
    : start(region == nullptr ? 0 : region->getStart()), width(region == nullptr ? 0 : region->getWidth())
{
}

void VnFcnCallMgr::VnFcnCallInpArgSig::print() const
{
    // Just the first entry of each list is shown, and a null or empty list prints an empty path.
    const VNBlock* dst = inpArgDst == nullptr || inpArgDst->empty() ? nullptr : inpArgDst->front().getBlock();
    const VNBlock* src = inpArgSrc == nullptr || inpArgSrc->empty() ? nullptr : inpArgSrc->front().getBlock();
    vnPrintf("\tInpArg SigType      : %s\n", type == VN_FCNCALL_ARG_PASS_THROUGH ? "ARG PASS THROUGH" : "ARG ORIGIN");
    vnPrintf("\tInpArg DstBlk       : %s\n", fullPathOf(dst).c_str());
    vnPrintf("\tInpArg SrcBlk       : %s\n", fullPathOf(src).c_str());
    vnPrintf("\tInpArg PassesMerge  : %d\n", mPassesThruMerge ? 1 : 0);
    if (initSig != nullptr) {
        initSig->print();
    }
}

VN_FILE_STATICS();
