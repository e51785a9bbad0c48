/*
 * Traces signal regions backwards from an input port or forwards from an output port until they
 * reach leaf blocks. SrcWalk and DstWalk each alternate between walk, which lists the entries at
 * one port and clips them to the element range asked for, and visit, which either crosses a
 * subsystem boundary and calls walk again or treats the block as a leaf. A leaf is either tested
 * with the property or appended to the regions. The public functions start these walks, and the
 * ThruMerge variants repeat them from each Merge block they meet.
 */
#include "langblocks/subsys/VNSubsysOutportUtil.hpp"

#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace {

using SrcRegion = VNSubsysOutportUtil::SrcRegion;
using DstRegion = VNSubsysOutportUtil::DstRegion;

const SubsystemBlock* asSubsystem(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK ? dynamic_cast<const SubsystemBlock*>(block)
                                                                        : nullptr;
}

// The subsystem a port block stands in: the owner of its graph.
const SubsystemBlock* owningSubsystem(const VNBlock* portBlock)
{
    return dynamic_cast<const SubsystemBlock*>(VNRootBlockPlatformInfo::getParentOfOwnerGraph(portBlock));
}

// Port numbers start at 1 while walk takes indices from 0, so the callers subtract one.
int portNumberOf(const VNBlock* portBlock)
{
    const auto* numbered = dynamic_cast<const NumberedPortBlock*>(portBlock);
    return numbered == nullptr ? 0 : numbered->getPortNumber();
}

bool graphIsCondExec(const SubsystemBlock* subsystem)
{
    return subsystem != nullptr && IsCondExecSystem(subsystem->get_subsystem_graph());
}

// The walks a path is in; a walk asked again on its own path (a loop of lines across the ports of
// virtual subsystems) answers nothing instead of going round for ever.
using WalkKey = std::tuple<const VNBlock*, int, int, int>;
struct WalkKeyHash {
    std::size_t operator()(const WalkKey& k) const noexcept
    {
        std::size_t h = std::hash<const VNBlock*>()(std::get<0>(k));
        for (const int v : {std::get<1>(k), std::get<2>(k), std::get<3>(k)}) {
            h = h * 1000003u ^ std::hash<int>()(v);
        }
        return h;
    }
};
using WalkPath = std::unordered_set<WalkKey, WalkKeyHash>;

// Holds a key in the path for the length of one walk call. Removing it on exit lets a sibling
// branch reach the same port again, so only true loops are cut. A refused entry erases nothing,
// because the key belongs to the outer call that inserted it.
class PathEntry {
public:
    PathEntry(WalkPath& path, WalkKey key) : mPath(path), mKey(key), mEntered(path.insert(key).second) {}
    ~PathEntry()
    {
        if (mEntered) {
            mPath.erase(mKey);
        }
    }
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
    bool entered() const noexcept { return mEntered; }

private:
    WalkPath& mPath;
    WalkKey mKey;
    bool mEntered;
};

struct SrcWalk {
    VNSubsysOutportUtil::PropertyTest property;
    VNSubsysOutportUtil::StopTest stop;
    std::vector<SrcRegion>* regions;
    WalkPath path;

    // Lays the source entries end to end along the input port and keeps the part of each inside
    // the range. For first 2 and count 2 with source widths 3 and 2, the first source gives
    // element 2 and the second element 3. A count or width of 0 makes hi less than lo, so nothing
    // is visited.
    bool walk(const VNBlock* block, int port, int first, int count)
    {
        const PathEntry entry(path, WalkKey{block, port, first, count});
        const VneActSrcs* sources = entry.entered() ? vneGetBoundedSrcs(block, port) : nullptr;
        if (sources == nullptr) {
            return false;
        }
        const int last = first + count - 1;
        int position = 0;
        for (const VneActSrc& source : *sources) {
            const int width = source.getWidth();
            const int lo = std::max(position, first);
            const int hi = std::min(position + width - 1, last);
            if (lo <= hi && visit(source, position, lo, hi - lo + 1)) {
                return true;
            }
            position += width;
        }
        return false;
    }

    bool visit(const VneActSrc& source, int position, int lo, int n)
    {
        const VNBlock* src = source.getBlock();
        const int port = source.getPort();
        // Moves the clipped range into the source port's own numbering: start 10, position 3 and
        // lo 4 give 11.
        const int srcFirst = source.getStart() + (lo - position);
        // A subsystem the stop test lets through is entered at the Outport block of that port, and
        // the walk goes on from that block's input 0. If the graph or the port block is missing,
        // the subsystem itself becomes the leaf.
        if (const SubsystemBlock* subsystem = asSubsystem(src); subsystem != nullptr && !stop(subsystem, port)) {
            const vnGraph* graph = subsystem->get_subsystem_graph();
            if (const VNBlock* outport = graph == nullptr ? nullptr : graph->getPortMap().outport(port)) {
                return walk(outport, 0, srcFirst, n);
            }
        } else if (src != nullptr && src->getBlockType() == INPORT_BLOCK && !IS_ROOT_INPORT_BLOCK(src, 0) &&
                   src->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL)) {
            // A virtual Inport leads out to the matching input of the owning subsystem. The stop
            // test gets -1 here, as the boundary is crossed from inside, not at an output port; if
            // it stops, the Inport is the leaf.
            const SubsystemBlock* owner = owningSubsystem(src);
            if (owner != nullptr && !stop(owner, -1)) {
                return walk(owner, portNumberOf(src) - 1, srcFirst, n);
            }
        }
        // A property replaces collection: its first true answer ends the whole walk, while false
        // lets the remaining sources be tried.
        if (property != nullptr) {
            return property(src, port);
        }
        regions->push_back(SrcRegion{src, port, source.getThirdAttribute(), srcFirst, n});
        return false;
    }
};

// The forward counterpart of SrcWalk; it has no stop test, since conditionally executed subsystems
// are its fixed boundary.
struct DstWalk {
    VNSubsysOutportUtil::PropertyTest property;
    std::vector<DstRegion>* regions;
    WalkPath path;

    bool walk(const VNBlock* block, int port, int selector, int first, int count)
    {
        // The selector is not part of the key, because only the outermost call can have one other
        // than -1.
        const PathEntry entry(path, WalkKey{block, port, first, count});
        const VneActDsts* destinations = entry.entered() ? vneGetBoundedDsts(block, port) : nullptr;
        if (destinations == nullptr) {
            return false;
        }
        for (const VneActDst& d : *destinations) {
            const int s2 = d.getSrcStart();
            const int w2 = d.getWidth();
            const int x2 = d.getSrcSelector();
            if (!doRegionsWithinSameOutputPortHaveOverlap(block, port, selector, first, count, d.getSrcBlock(),
                                                          d.getSrcPort(), x2, s2, w2)) {
                continue;
            }
            // A named region on either side: the entry's own range is the one asked for from here on.
            if ((selector & x2) != -1) {
                // The bitwise AND is -1 only when both selectors are -1.
                first = s2;
                count = w2;
            }
            // The overlap of the two ranges: elements 0 to 3 asked for and an entry with start 2
            // and width 5 give lo 2, hi 3 and so two elements.
            const int lo = std::max(first, s2);
            const int hi = std::min(first + count - 1, s2 + w2 - 1);
            if (visit(d, lo, hi - lo + 1, x2)) {
                return true;
            }
        }
        return false;
    }

    bool visit(const VneActDst& d, int lo, int n, int x2)
    {
        const VNBlock* dst = d.getBlock();
        const int port = d.getPort();
        // The same offset is applied on the destination side: start 5, source start 2 and lo 3
        // give 6.
        const int dstFirst = d.getStart() + (lo - d.getSrcStart());
        // Only a virtual Inport is walked through; with a non-virtual one the leaf is the
        // subsystem and its port, not the Inport.
        if (const SubsystemBlock* subsystem = asSubsystem(dst); subsystem != nullptr && !graphIsCondExec(subsystem)) {
            const vnGraph* graph = subsystem->get_subsystem_graph();
            const VNBlock* inport = graph == nullptr ? nullptr : graph->getPortMap().inport(port);
            if (inport != nullptr && inport->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL)) {
                return walk(inport, 0, -1, dstFirst, n);
            }
        } else if (dst != nullptr && dst->getBlockType() == OUTPORT_BLOCK && !IS_ROOT_OUTPORT_BLOCK(dst, 0)) {
            // Leaving a subsystem continues from the owner's output port; if the owner is
            // conditionally executed, the Outport block is the leaf.
            const SubsystemBlock* owner = owningSubsystem(dst);
            if (owner != nullptr && !graphIsCondExec(owner)) {
                return walk(owner, portNumberOf(dst) - 1, -1, dstFirst, n);
            }
        }
        if (property != nullptr) {
            return property(dst, port);
        }
        regions->push_back(DstRegion{dst, port, dstFirst, n, x2, lo});
        return false;
    }
};

// Width 0 for a null block or a port out of range makes the source walk find nothing.
int inputWidth(const VNBlock* block, int port)
{
    return block == nullptr || port < 0 || port >= block->getGrNumInputPorts()
               ? 0
               : block->getCompInputPortDims(port).getCompositeWidth();
}

bool runSrcWalk(const VNBlock* block, int port, VNSubsysOutportUtil::PropertyTest property,
                VNSubsysOutportUtil::StopTest stop, std::vector<SrcRegion>* regions)
{
    SrcWalk w{property, stop, regions, {}};
    return w.walk(block, port, 0, inputWidth(block, port));
}

bool runDstWalk(const VNBlock* block, int port, int selector, VNSubsysOutportUtil::PropertyTest property,
                std::vector<DstRegion>* regions)
{
    DstWalk w{property, regions, {}};
    return w.walk(block, port, selector, 0, VneActSrcAttributes::getSourceWidth(block, port, selector, -1));
}

bool isMerge(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == MERGE_BLOCK;
}

// Each recursion needs its own regions vector, as the call clears it while the outer loop is still
// reading. The merges set is shared by the whole recursion and never shrinks, so a Merge block
// reached by several routes is expanded once.
void srcsThruMerge(const VNBlock* block, int port, VNSubsysOutportUtil::PortPairs& pairs,
                   std::unordered_set<const VNBlock*>& merges)
{
    std::vector<SrcRegion> regions;
    VNSubsysOutportUtil::getCondSubsysBoundedSrcs(block, port, regions, &VNSubsysOutportUtil::IsCondExecSystem);
    for (const SrcRegion& r : regions) {
        if (!isMerge(r.block)) {
            pairs.emplace(r.block, r.port);
        } else if (merges.insert(r.block).second) {
            for (int i = 0; i < r.block->getGrNumInputPorts(); ++i) {
                srcsThruMerge(r.block, i, pairs, merges);
            }
        }
    }
}

void dstsThruMerge(const VNBlock* block, int port, VNSubsysOutportUtil::PortPairs& pairs,
                   std::unordered_set<const VNBlock*>& merges)
{
    std::vector<DstRegion> regions;
    VNSubsysOutportUtil::getCondSubsysBoundedDsts(block, port, -1, regions);
    for (const DstRegion& r : regions) {
        if (!isMerge(r.block)) {
            pairs.emplace(r.block, r.port);
        } else if (merges.insert(r.block).second) {
            dstsThruMerge(r.block, 0, pairs, merges);
        }
    }
}

} // namespace

void VNSubsysOutportUtil::getCondSubsysBoundedSrcs(const VNBlock* block, int port, std::vector<SrcRegion>& regions,
                                                   StopTest stop)
{
    regions.clear();
    runSrcWalk(block, port, nullptr, stop, &regions);
}

bool VNSubsysOutportUtil::cFromCondSubsysBoundedSrcWithGivenProperty(const VNBlock* block, int port,
                                                                     PropertyTest property, StopTest stop)
{
    std::vector<SrcRegion> unused;
    return runSrcWalk(block, port, property, stop, &unused);
}

void VNSubsysOutportUtil::getCondSubsysBoundedSrcsThruMerge(const VNBlock* block, int port, PortPairs& pairs)
{
    // Unlike the region vectors, pairs is not cleared, so results of several calls add up.
    std::unordered_set<const VNBlock*> merges;
    srcsThruMerge(block, port, pairs, merges);
}

bool VNSubsysOutportUtil::IsCondExecSystem(const SubsystemBlock* subsystem, int)
{
    return graphIsCondExec(subsystem);
}

int VNSubsysOutportUtil::GetCondSubsysNestingType(const VNBlock* block)
{
    std::vector<SrcRegion> regions;
    getCondSubsysBoundedSrcs(block, 0, regions, &VNSubsysOutportUtil::IsCondExecSystem);
    // Regions are counted, not blocks, and the stop test keeps conditionally executed subsystems
    // as leaves. Two subsystem regions out of three give 1, three out of three give 2.
    const auto subsystems = std::count_if(regions.begin(), regions.end(), [](const SrcRegion& r) {
        return r.block != nullptr && r.block->getBlockType() == SUBSYSTEM_BLOCK;
    });
    if (regions.empty() || subsystems == 0) {
        return 0;
    }
    return static_cast<std::size_t>(subsystems) == regions.size() ? 2 : 1;
}

void VNSubsysOutportUtil::getCondSubsysBoundedDsts(const VNBlock* block, int port, int selector,
                                                   std::vector<DstRegion>& regions)
{
    regions.clear();
    runDstWalk(block, port, selector, nullptr, &regions);
}

bool VNSubsysOutportUtil::cToCondSubsysBoundedDstWithGivenProperty(const VNBlock* block, int port, int selector,
                                                                   PropertyTest property)
{
    std::vector<DstRegion> unused;
    return runDstWalk(block, port, selector, property, &unused);
}

void VNSubsysOutportUtil::getCondSubsysBoundedDstsThruMerge(const VNBlock* block, int port, PortPairs& pairs)
{
    std::unordered_set<const VNBlock*> merges;
    dstsThruMerge(block, port, pairs, merges);
}

bool VNSubsysOutportUtil::cToOnlyMergeBlksInCondSubsysBoundedRegion(const VNBlock* block, int port)
{
    std::vector<DstRegion> regions;
    getCondSubsysBoundedDsts(block, port, -1, regions);
    // all_of is true for an empty range, so the empty case is excluded first.
    return !regions.empty() &&
           std::all_of(regions.begin(), regions.end(), [](const DstRegion& r) { return isMerge(r.block); });
}

void VNSubsysOutportUtil::FindCondSubsysBoundedDstMergeInputPort(const VNBlock* block, int port,
                                                                 const VNBlock*& mergeBlock, int& mergePort)
{
    std::vector<DstRegion> regions;
    getCondSubsysBoundedDsts(block, port, -1, regions);
    mergeBlock = nullptr;
    mergePort = -1;
    for (const DstRegion& r : regions) {
        if (isMerge(r.block)) {
            mergeBlock = r.block;
            mergePort = r.port;
        }
    }
}

const VNBlock* VNSubsysOutportUtil::FindRootMergeBlock(const VNBlock* block)
{
    // Holding the start block as well ends a chain that returns to it. If the block feeds one
    // Merge, which feeds a second, which feeds the first again, the result is the second.
    std::unordered_set<const VNBlock*> passed{block};
    const VNBlock* current = block;
    for (;;) {
        const VNBlock* next = nullptr;
        for (VneActDstsConstIterator it = vneGetActDstsIter(current, 0); it; ++it) {
            if (isMerge(it->getBlock())) {
                next = it->getBlock();
                break;
            }
        }
        if (next == nullptr || !passed.insert(next).second) {
            return current;
        }
        current = next;
    }
}

// Its signature matches PropertyTest, so it can be given to the walks as the property; a null
// block also answers true.
bool IsNotInputOfAnyMergeBlock(const VNBlock* block, int)
{
    return !isMerge(block);
}

VN_FILE_STATICS();
