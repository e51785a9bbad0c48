/*
 * Maintains a diagram's map from owner handle to the accessors of that owner's state, with key 0
 * for accessors that have none. Registering an accessor files it under the owner it names.
 * Registering an owner takes back its accessors from the backup area and from key 0, and removing
 * an owner saves its entry there and moves the accessors to key 0. With the edit-time feature on,
 * MapBuilder does this registering and removing instead. Map and backup area are held by the
 * diagram, and the queries and printouts read the same map.
 */
#include "langblocks/state_rw/StateAccessorMgr.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/state_rw/MapBuilder.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

VN_DEFINE_TESTING_HOOK(PrintStateAccessorInfo, "Print out State Accessor info", "state_rw/StateAccessorMgr",
                       "Vantric Engine", 0, nullptr);

namespace BlockAccess {

namespace {

// Equals the "no owner" result of findStateOwnerBlock, so that result can serve directly as a map
// key.
constexpr double UNOWNED = 0.0;

// Handles in the map can outlive their blocks, so callers have to expect null for a nonzero handle
// too.
VNBlock* resolve(double handle)
{
    return handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

// State Reader (125) or State Writer (127).
bool isReaderOrWriter(const VNBlock* block)
{
    // Clearing bit 1 folds 127 onto 125 and leaves 125 as it is, so one comparison accepts both
    // types. The type between them, 126, becomes 124 and is refused.
    return block != nullptr && (static_cast<int>(block->getBlockType()) & ~2) == STATEREADER_BLOCK;
}

AccessStateInterface* interfaceOf(const VNBlock* block)
{
    // The cast is needed because getAccessStateInterface is not const. Null comes back for a null
    // block, and callers test the result before using it.
    return block == nullptr ? nullptr : const_cast<VNBlock*>(block)->getAccessStateInterface(std::u16string());
}

// The owner the accessor names, seen from the diagram (0 for none): its owner path for the accessor
// blocks of this library, the bound owner while it resolves for any other accessor.
double findStateOwnerBlock(const VNBlock* accessor, const VNRootBD* diagram)
{
    if (const auto* own = dynamic_cast<const StateAccessorBlock*>(accessor)) {
        return own->findStateOwnerBlock(diagram);
    }
    const AccessStateInterface* state = interfaceOf(accessor);
    const VNBlock* owner = state == nullptr ? nullptr : resolve(state->getStateOwnerBlockHandle());
    return owner == nullptr ? 0.0 : owner->getHandle();
}

// Counts stored handles, not living blocks: an entry with only stale handles is not empty,
// although accessorsOf returns nothing for it.
bool isEmpty(const StateOwnerAndAccessorInfo& info)
{
    return info.readers().empty() && info.writers().empty() && info.chartAccessors().empty();
}

// The accessors of the info whose handles resolve, readers, writers, then chart accessors.
std::vector<VNBlock*> accessorsOf(const StateOwnerAndAccessorInfo& info)
{
    // The result is a snapshot, so a caller may add to or remove from the info while it loops over
    // the blocks.
    std::vector<VNBlock*> blocks;
    info.forEachStateAccessorBlock([&blocks](VNBlock* b) { blocks.push_back(b); });
    return blocks;
}

vnGraph* contentsOf(VNBlock* subsystem)
{
    // A SubsystemBlock is asked for its subsystem graph, any other block for the graph it owns.
    // The walks below check the result for null before they descend.
    if (const auto* ss = dynamic_cast<const SubsystemBlock*>(subsystem)) {
        return ss->get_subsystem_graph();
    }
    return subsystem->getOwnedGraph();
}

std::string pathText(const VNBlock* block)
{
    return block == nullptr ? std::string("NULL") : ConvertUStringToStdString(block->getFullPath(false), true);
}

std::string pathText(double handle)
{
    return pathText(resolve(handle));
}

// A row of the handles of a set (1-by-0 for an empty one).
dxArray* handleRow(const StateOwnerAndAccessorInfo::Handles& handles)
{
    dxArray* row = dxCreateDoubleMatrix(1, handles.size());
    // A failed allocation is passed on as null, and getBdStateAccessorInfoMap then gives up the
    // whole result.
    if (row == nullptr) {
        return nullptr;
    }
    double* values = dxGetPr(row);
    std::size_t i = 0;
    for (const double h : handles) {
        values[i++] = h;
    }
    return row;
}

} // namespace

bool StateAccessorMgr::editTime() const
{
    // Read anew on each call, and it decides whether the registering and removing methods hand
    // over to MapBuilder or edit the diagram's map themselves.
    return VNFEAT_StateAccessEditTime->value() > 0;
}

bool StateAccessorMgr::printing() const
{
    return VNFEAT_PrintStateAccessorInfo->value() >= 1;
}

// ---- accessors and owners ------------------------------------------------------------------------

void StateAccessorMgr::addStateAccessorInfo(VNBlock* block)
{
    // Files the accessor under exactly one key: its owner's handle when that owner lives in this
    // diagram, else 0. The interface's bound handle is brought in line with the key.
    if (editTime()) {
        MapBuilder(mDiagram).accessorBlockConnect(block);
        return;
    }
    AccessStateInterface* state = interfaceOf(block);
    if (!isReaderOrWriter(block) || state == nullptr) {
        return;
    }
    double owner = findStateOwnerBlock(block, mDiagram);
    // When the path names no owner, the accessor falls back on the one it had before. An implicit
    // link is left out, because its owner is judged by its path alone, here as in
    // setStateOwnerBlk.
    if (owner == 0.0 && !BlockIsImplicitLink(block)) {
        owner = state->getPreviousStateOwnerBlockHandle();
    }
    const VNBlock* ownerBlock = resolve(owner);
    if (ownerBlock != nullptr) {
        const VNRootBD* ownerDiagram = VNRootBlockPlatformInfo::getGrBlockDiagram(ownerBlock);
        // The owner exists but sits in no diagram at the moment. Remembering its handle lets
        // setStateOwnerBlk pick this accessor out of the unowned entry once the owner is
        // registered.
        if (ownerDiagram == nullptr && state->getPreviousStateOwnerBlockHandle() != owner) {
            state->setPreviousStateOwnerBlockHandle(owner);
        }
        // Only owners of this diagram may be keys in its map. An owner in another diagram, or in
        // none, leaves the accessor among the unowned.
        if (ownerDiagram != mDiagram) {
            owner = UNOWNED;
            ownerBlock = nullptr;
        }
    } else {
        // A deleted owner's handle resolves to nothing: filed under it, the accessor would sit in two
        // entries, one of them of a block that no longer exists. It waits among the unowned, and its
        // previous handle stays for the owner's return.
        owner = UNOWNED;
    }
    // The binding is written only when it differs from the key chosen above.
    if (state->getStateOwnerBlockHandle() != owner) {
        state->setStateOwnerBlockHandle(owner);
    }
    // The subscript creates the entry for the owner's first accessor, so the owner itself need not
    // have been registered yet.
    mDiagram->getStateOwnerMap()[owner].addStateAccessorBlock(block);
    updateGlyphOnly(block);
    updateGlyphOnly(ownerBlock);
    if (printing()) {
        printAction(owner, block, ADDING);
    }
}

// Registers an owner and gives it back the accessors it lost. For example, removing owner 7 leaves
// its reader under key 0 with previous handle 7. Registering 7 again finds that reader, moves it
// to map[7] and binds it to 7.
void StateAccessorMgr::setStateOwnerBlk(VNBlock* owner)
{
    if (editTime()) {
        MapBuilder(mDiagram).ownerBlockConnect(owner);
        return;
    }
    if (owner == nullptr) {
        return;
    }
    const double handle = owner->getHandle();
    auto& map = mDiagram->getStateOwnerMap();
    auto& backupArea = mDiagram->getStateOwnerBackupArea();

    // The accessors that come back to the owner: its backed-up ones that name no other owner now...
    StateOwnerAndAccessorInfo returning;
    if (const auto saved = backupArea.find(handle); saved != backupArea.end()) {
        // The record is copied and then erased, so a backup is used up by one registration and
        // cannot bring the same accessors back a second time.
        returning = saved->second;
        backupArea.erase(saved);
        // The backup may be out of date. Accessors that are now in another diagram or in none are
        // dropped, and so are readers and writers whose lookup finds an owner. Chart accessors
        // face the diagram test only.
        returning.removeInvalidBlocksOrBlocksWithGivenProperty([this](VNBlock* b) {
            return VNRootBlockPlatformInfo::getGrBlockDiagram(b) != mDiagram ||
                   (isReaderOrWriter(b) && findStateOwnerBlock(b, mDiagram) != 0.0);
        });
    }

    // ... and the unowned ones that lost it.
    if (const auto unowned = map.find(UNOWNED); unowned != map.end()) {
        for (VNBlock* b : accessorsOf(unowned->second)) {
            // Chart accessors are not claimed from here; they return only through the backup
            // record.
            if (!isReaderOrWriter(b)) {
                continue;
            }
            const AccessStateInterface* state = interfaceOf(b);
            // A link is matched by the owner its path names now, since removeStateOwnerInfo
            // records no previous handle for links. Other accessors are matched by that previous
            // handle.
            const bool lostThisOne = BlockIsImplicitLink(b)
                                         ? findStateOwnerBlock(b, mDiagram) == handle
                                         : state != nullptr && state->getPreviousStateOwnerBlockHandle() == handle;
            if (lostThisOne) {
                returning.addStateAccessorBlock(b);
            }
        }
        // Goes through everything in `returning`, from the backup as well as from the unowned, so
        // that an accessor moves to the owner and does not stay listed under 0 too.
        for (VNBlock* b : accessorsOf(returning)) {
            unowned->second.removeStateAccessorBlock(b);
            if (AccessStateInterface* state = interfaceOf(b)) {
                state->setStateOwnerBlockHandle(handle);
            }
        }
        if (isEmpty(unowned->second)) {
            if (printing()) {
                printRemovingEmptyEntry(UNOWNED);
            }
            // `unowned` is invalid after this, so the erase has to be the last use of the
            // iterator.
            map.erase(unowned);
        }
    }

    // An owner without accessors gets no entry. Where accessors registered ahead of their owner,
    // the entry already exists and the returning ones are merged into it.
    if (!isEmpty(returning)) {
        map[handle].combineStateAccessorBlocks(returning);
    }
    if (const auto entry = map.find(handle); entry != map.end()) {
        if (isEmpty(entry->second)) {
            if (printing()) {
                printRemovingEmptyEntry(handle);
            }
            map.erase(entry);
        } else {
            // Binds the whole entry, including the accessors that were filed here before the owner
            // was registered.
            for (VNBlock* b : accessorsOf(entry->second)) {
                if (AccessStateInterface* state = interfaceOf(b)) {
                    state->setStateOwnerBlockHandle(handle);
                }
                updateGlyphOnly(b);
            }
        }
    }
    updateGlyphOnly(owner);
    if (printing()) {
        printAction(handle, owner, ADDING);
    }
}

// Takes a reader or writer out of the map entry and drops the entry if that leaves it empty. The
// accessor's bound and previous handles are not touched.
void StateAccessorMgr::removeStateAccessorInfo(VNBlock* block)
{
    if (editTime()) {
        MapBuilder(mDiagram).accessorBlockDisconnect(block);
        return;
    }
    if (!isReaderOrWriter(block)) {
        return;
    }
    // The owner the path names now decides, not the one the accessor is bound to.
    const double owner = findStateOwnerBlock(block, mDiagram);
    auto& map = mDiagram->getStateOwnerMap();
    // An accessor that names no owner gives key 0, so this one search also covers the unowned
    // entry.
    if (const auto entry = map.find(owner); entry != map.end()) {
        entry->second.removeStateAccessorBlock(block);
        updateGlyphOnly(resolve(owner));
    }
    eraseEmptyEntryAfterStateInfoRemoved(owner, block);
}

// Expects the accessor to be out of the entry already. The removal is printed whenever the entry
// exists, but the entry is erased only when no reader, writer or chart accessor is left in it.
void StateAccessorMgr::eraseEmptyEntryAfterStateInfoRemoved(double ownerHandle, const VNBlock* block)
{
    auto& map = mDiagram->getStateOwnerMap();
    const auto entry = map.find(ownerHandle);
    if (entry == map.end()) {
        return;
    }
    if (printing()) {
        printAction(ownerHandle, block, REMOVING);
    }
    if (isEmpty(entry->second)) {
        if (printing()) {
            printRemovingEmptyEntry(ownerHandle);
        }
        map.erase(entry);
    }
}

// Unregisters an owner without losing its accessors. With reader r under owner 7, the backup area
// gets a copy of the entry, r is bound to 0 with previous handle 7, map[0] gains r and map[7]
// goes. setStateOwnerBlk undoes these steps when the owner returns.
void StateAccessorMgr::removeStateOwnerInfo(VNBlock* owner)
{
    if (editTime()) {
        MapBuilder(mDiagram).ownerBlockDisconnect(owner);
        return;
    }
    if (owner == nullptr) {
        return;
    }
    const double handle = owner->getHandle();
    auto& map = mDiagram->getStateOwnerMap();
    if (const auto entry = map.find(handle); entry != map.end()) {
        // References into the map stay valid when it grows (its iterators do not).
        const StateOwnerAndAccessorInfo& info = entry->second;
        // The entry is saved before the accessors are re-filed and the entry erased, so the backup
        // holds the full set, chart accessors included.
        storeStateAccessorInfoInBackupArea(handle, info);
        if (!isEmpty(info)) {
            StateOwnerAndAccessorInfo& unowned = map[UNOWNED];
            for (VNBlock* b : accessorsOf(info)) {
                if (AccessStateInterface* state = interfaceOf(b)) {
                    // A link gets no previous handle, because its path is what setStateOwnerBlk
                    // consults when the owner comes back.
                    if (!BlockIsImplicitLink(b)) {
                        state->setPreviousStateOwnerBlockHandle(handle);
                    }
                    state->setStateOwnerBlockHandle(0.0);
                }
                unowned.addStateAccessorBlock(b);
                updateGlyphOnly(b);
            }
        }
        // Has to follow the loop, as `info` refers into this entry. It erases by key because
        // creating the unowned entry may have invalidated `entry`.
        map.erase(handle);
    }
    updateGlyphOnly(owner);
}

// ---- backup area -----------------------------------------------------------------------------------

void StateAccessorMgr::storeStateAccessorInfoInBackupArea(double ownerHandle, const StateOwnerAndAccessorInfo& info)
{
    auto& backupArea = mDiagram->getStateOwnerBackupArea();
    // There is one record per owner, and a later store replaces it whole; the two sets are not
    // merged.
    if (const auto kept = backupArea.find(ownerHandle); kept != backupArea.end()) {
        // `info` can be a record of this same area when copyStateAccessorInfoToBackupArea reads
        // from it. If source and target are one block, record and `info` are the same object and
        // nothing is copied.
        if (&kept->second != &info) {
            kept->second = info;
        }
        return;
    }
    backupArea.emplace(ownerHandle, info);
}

// Saves a copy of the source's accessors under the target's handle, so that setStateOwnerBlk
// offers them to the target when it is registered. The source keeps its own record, and without
// one the target's backup stays as it was.
void StateAccessorMgr::copyStateAccessorInfoToBackupArea(const VNBlock* source, const VNBlock* target,
                                                         bool fromBackupArea)
{
    if (source == nullptr || target == nullptr) {
        return;
    }
    const auto& from = fromBackupArea ? mDiagram->getStateOwnerBackupArea() : mDiagram->getStateOwnerMap();
    if (const auto entry = from.find(source->getHandle()); entry != from.end()) {
        storeStateAccessorInfoInBackupArea(target->getHandle(), entry->second);
    }
}

// ---- whole graphs ------------------------------------------------------------------------------------

void StateAccessorMgr::constructStateOwnerAndAccessorInfo(vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    // At edit time a single builder sees the whole tree of graphs and is finalized once, after the
    // last block. Otherwise each block registers itself during the walk, which recurses into
    // subsystems.
    if (editTime()) {
        MapBuilder builder(mDiagram);
        connectStateOwnerAndAccessorBlocksHelper(graph, builder);
        builder.finalize();
        return;
    }
    // A copy: registering touches no graph, but the walk must not depend on that.
    const std::vector<VNBlock*> blocks = vngg::graphicalBlocksOf(graph, 1);
    for (VNBlock* b : blocks) {
        // The branches exclude one another: a subsystem is only descended into, and a block that
        // reports itself as both accessor and owner is handled as an accessor.
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            vnGraph* inner = contentsOf(b);
            // A block that gives back the graph being walked would otherwise make the recursion
            // endless.
            if (inner != nullptr && inner != graph) {
                constructStateOwnerAndAccessorInfo(inner);
            }
        } else if (b->getGrIsStateAccessorBlock()) {
            addStateAccessorInfo(b);
        } else if (b->getGrIsStateOwnerBlock()) {
            setStateOwnerBlk(b);
        }
    }
}

// Unlike constructStateOwnerAndAccessorInfo, this uses the builder whatever editTime() says.
void StateAccessorMgr::connectStateOwnerAndAccessorBlocks(vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    MapBuilder builder(mDiagram);
    connectStateOwnerAndAccessorBlocksHelper(graph, builder);
    builder.finalize();
}

// Leaves finalize() to the caller, because the same builder is passed down through the nested
// subsystems and must have seen them all first.
void StateAccessorMgr::connectStateOwnerAndAccessorBlocksHelper(vnGraph* graph, MapBuilder& builder)
{
    if (graph == nullptr) {
        return;
    }
    const std::vector<VNBlock*> blocks = vngg::blocksOf(graph, 1);
    for (VNBlock* b : blocks) {
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            vnGraph* inner = contentsOf(b);
            if (inner != nullptr && inner != graph) {
                connectStateOwnerAndAccessorBlocksHelper(inner, builder);
            }
        } else if (b->getGrIsStateAccessorBlock()) {
            builder.accessorBlockConnect(b);
        } else if (b->getGrIsStateOwnerBlock()) {
            builder.ownerBlockConnect(b);
        }
    }
}

// This method and the three after it change one block through a temporary builder. They neither
// ask editTime() nor call finalize().
void StateAccessorMgr::addAccessorBlock(VNBlock* block)
{
    MapBuilder(mDiagram).accessorBlockConnect(block);
}

void StateAccessorMgr::addOwnerBlock(VNBlock* block)
{
    MapBuilder(mDiagram).ownerBlockConnect(block);
}

void StateAccessorMgr::removeAccessorBlock(VNBlock* block)
{
    MapBuilder(mDiagram).accessorBlockDisconnect(block);
}

void StateAccessorMgr::removeOwnerBlock(VNBlock* block)
{
    MapBuilder(mDiagram).ownerBlockDisconnect(block);
}

// ---- queries --------------------------------------------------------------------------------------

const VNBlock* StateAccessorMgr::findStateBlockInCanvas(const vnGraph* graph, const VNBlock* block) const
{
    // Climbs from the block through the owners of its graphs until it meets one lying directly in
    // `graph`. For an accessor in Sub2 inside Sub1 in the root, the root graph yields Sub1, Sub1's
    // graph yields Sub2 and Sub2's graph yields the accessor itself.
    for (const VNBlock* b = block; b != nullptr;) {
        const vnGraph* holding = b->getGraph();
        if (holding == graph) {
            return b;
        }
        // A graph that no block owns ends the climb, so a block that is not somewhere below
        // `graph` gives null.
        if (holding == nullptr || holding->getOwnerKind() != vnGraph::OWNER_BLOCK) {
            return nullptr;
        }
        b = holding->GraphGetOwner();
    }
    return nullptr;
}

// Builds a 1-by-1 struct with the owner's path and the other readers and writers of the same
// state. A null accessor gets the struct with no field set.
dxArray_tag* StateAccessorMgr::getComputedStateAccessorInfo(const VNBlock* accessor) const
{
    static const char* const fields[] = {"stateOwnerBlock", "relatedStateReadBlocks", "relatedStateWriteBlocks"};
    dxArray* info = vnu::DxArrayUtil::SafeCreateStructMatrix(1, 1, 3, fields);
    if (accessor == nullptr) {
        dxSetArrayScope(info, DX_SCOPE_TEMPORARY);
        return info;
    }
    if (const VNBlock* owner = BlockGetStateOwner(accessor, false)) {
        dxSetFieldByNumber(
            info, 0, 0, vnu::DxArrayUtil::SafeCreateString(fl::i18n::to_string(owner->getFullPath(false)).c_str()));
    }

    // This lookup is separate from the owner field above, which follows the accessor's binding
    // while the simulation status is 3.
    const double h = findStateOwnerBlock(accessor, VNRootBlockPlatformInfo::getGrBlockDiagram(accessor));
    const auto& map = mDiagram->getStateOwnerMap();
    // Key 0 is deliberately not looked up: accessors filed there share only the lack of an owner
    // and are not related to each other.
    const auto entry = h == 0.0 ? map.end() : map.find(h);
    const auto related = [&](const StateOwnerAndAccessorInfo::Handles& handles) -> dxArray* {
        std::vector<const VNBlock*> blocks;
        for (const double other : handles) {
            const VNBlock* b = resolve(other);
            // Leaves out stale handles and the accessor that was asked about.
            if (b != nullptr && b != accessor) {
                blocks.push_back(b);
            }
        }
        if (blocks.empty()) {
            return nullptr;
        }
        // The path is fetched once per block and kept beside it, so it serves both the sorting and
        // the `name` field.
        std::vector<std::pair<std::u16string, const VNBlock*>> sorted;
        sorted.reserve(blocks.size());
        for (const VNBlock* b : blocks) {
            sorted.emplace_back(b->getFullPath(false), b);
        }
        // Rows are ordered by full path; blocks with equal paths stay in the order of their
        // handles in the set.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& x, const auto& y) { return vnsvStrcmp(x.first, y.first) < 0; });
        static const char* const rowFields[] = {"handle", "name"};
        dxArray* rows = vnu::DxArrayUtil::SafeCreateStructMatrix(sorted.size(), 1, 2, rowFields);
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            dxSetFieldByNumber(rows, i, 0, dxCreateDoubleScalar(sorted[i].second->getHandle()));
            dxSetFieldByNumber(rows, i, 1, dxCreateString_UTF16(std::u16string_view(sorted[i].first)));
        }
        dxSetArrayScope(rows, DX_SCOPE_TEMPORARY);
        return rows;
    };
    if (entry != map.end()) {
        dxSetFieldByNumber(info, 0, 1, related(entry->second.readers()));
        dxSetFieldByNumber(info, 0, 2, related(entry->second.writers()));
    }
    dxSetArrayScope(info, DX_SCOPE_TEMPORARY);
    return info;
}

// ---- printouts -------------------------------------------------------------------------------------

void StateAccessorMgr::printAction(double ownerHandle, const VNBlock* block, int action) const
{
    vnPrintf("\n--- State Owner Block : %s ---\n", pathText(ownerHandle).c_str());
    const char* word = action == ADDING ? "ADDING" : action == REMOVING ? "REMOVING" : "";
    // The owner test comes first. Whatever is neither an owner nor a State Reader, null included,
    // is printed as a State Write block.
    const char* kind = block != nullptr && block->getGrIsStateOwnerBlock()             ? "State owner block"
                       : block != nullptr && block->getBlockType() == STATEREADER_BLOCK ? "State Read block"
                                                                                        : "State Write block";
    vnPrintf("   * %s %s [%s].\n", word, kind, pathText(block).c_str());
}

void StateAccessorMgr::printRemovingEmptyEntry(double ownerHandle) const
{
    vnPrintf("\n--- State Owner Block : %s ---\n", pathText(ownerHandle).c_str());
    vnPrintf("   * REMOVING the empty entry.\n");
}

// Lists readers and writers per map entry; chart accessors are not printed. The unowned entry
// shows "NULL" as its owner, and a stage other than the two tested adds no heading.
void StateAccessorMgr::printStateAccessorInfo(int stage) const
{
    vnPrintf("\n\n=== List of State Accessor Information ===\n");
    if (stage == AFTER_DO_POST_PROPAGATION_TASKS) {
        vnPrintf("\n\n=== After DoPostPropagationTaks ===\n");
    } else if (stage == AFTER_BLOCK_EVAL_PARAMS) {
        vnPrintf("\n\n=== After Block Eval Params ===\n");
    }
    // The owner an accessor's interface names, or NULL.
    const auto boundOwner = [](const VNBlock* accessor) {
        // Printed beside the entry's own owner, so a binding that disagrees with the map shows up
        // in the listing.
        const AccessStateInterface* state = interfaceOf(accessor);
        return pathText(state == nullptr ? nullptr : state->getStateOwnerBlock());
    };
    for (const auto& [owner, info] : mDiagram->getStateOwnerMap()) {
        vnPrintf("---------------------------------\n");
        std::cout << "Owner Block             " << pathText(owner) << std::endl;
        vnPrintf(" -- State Read Blocks          : \n");
        int k = 1;
        // Handles that no longer resolve are listed as "NULL" and still take a number.
        for (const double h : info.readers()) {
            const VNBlock* reader = resolve(h);
            vnPrintf("      StateRead [%d]          : %s\n", k++, pathText(reader).c_str());
            vnPrintf("        -- State Owner Block : %s\n", reader == nullptr ? "NULL" : boundOwner(reader).c_str());
        }
        vnPrintf(" -- State Write Blocks :         \n");
        k = 1;
        for (const double h : info.writers()) {
            const VNBlock* writer = resolve(h);
            vnPrintf("      StateWrite [%d]   : %s\n", k++, pathText(writer).c_str());
            vnPrintf("        -- State Owner Block : %s\n", writer == nullptr ? "NULL" : boundOwner(writer).c_str());
        }
    }
    vnPrintf("---------------------------------\n");
    vnPrintf("=== end of State Accessor Information ===\n");
}

// ---- free functions ----------------------------------------------------------------------------------

VNBlock* BlockGetStateOwner(const VNBlock* block, bool excludeSFunction)
{
    if (!isReaderOrWriter(block)) {
        return nullptr;
    }
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    if (diagram == nullptr) {
        return nullptr;
    }
    VNBlock* owner = nullptr;
    // With simulation status 3 the bound owner is used and neither path nor map is consulted. In
    // any other status the owner is looked up afresh.
    if (diagram->getSimulationStatus() == 3) {
        const AccessStateInterface* state = interfaceOf(block);
        owner = state == nullptr ? nullptr : state->getStateOwnerBlock();
    } else {
        const double h = findStateOwnerBlock(block, diagram);
        const auto& map = diagram->getStateOwnerMap();
        // An owner without a map entry counts as none. For handle 0 the unowned entry may exist,
        // but resolve still gives null.
        owner = map.find(h) != map.end() ? resolve(h) : nullptr;
    }
    if (excludeSFunction && owner != nullptr && owner->getBlockType() == SFUNCTION_BLOCK) {
        return nullptr;
    }
    return owner;
}

StateAccessorMgr* BlockGetStateAccessorMgr(const VNBlock* block)
{
    // Null for a block without a diagram. Otherwise the pointer refers to the diagram's own
    // manager, which the caller must not delete.
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : &diagram->getStateAccessorMgr();
}

dxArray_tag* getBdStateAccessorInfoMap(const VNRootBD* diagram)
{
    static const char* const fields[] = {"StateOwnerBlock", "StateReaderBlockSet", "StateWriterBlockSet",
                                         "QuillanSfuncSet"};
    // One element per map entry, so the unowned accessors appear as an element with owner 0. A
    // null diagram gives a 1-by-0 struct, while a null return means that an allocation failed.
    const std::size_t n = diagram == nullptr ? 0 : diagram->getStateOwnerMap().size();
    dxArray* map = dxCreateStructMatrix(1, n, 4, fields);
    if (map == nullptr) {
        return nullptr;
    }
    if (diagram != nullptr) {
        std::size_t i = 0;
        for (const auto& [owner, info] : diagram->getStateOwnerMap()) {
            dxArray* values[] = {dxCreateDoubleScalar(owner), handleRow(info.readers()), handleRow(info.writers()),
                                 handleRow(info.chartAccessors())};
            for (int f = 0; f < 4; ++f) {
                // If one of the four values could not be created, all of them and the partly
                // filled struct are destroyed before returning.
                if (values[f] == nullptr) {
                    for (dxArray* v : values) {
                        dxDestroyArray(v);
                    }
                    dxDestroyArray(map);
                    return nullptr;
                }
            }
            // Storing begins only once all four values exist, so the cleanup above never meets a
            // value of this element that is already inside `map`.
            for (int f = 0; f < 4; ++f) {
                dxSetFieldByNumber(map, i, f, values[f]);
            }
            ++i;
        }
    }
    dxSetArrayScope(map, DX_SCOPE_TEMPORARY);
    return map;
}

void updateGlyphOnly(const VNBlock* block)
{
    MapBuilder::updateGlyphOnly(block);
}

} // namespace BlockAccess

VN_FILE_STATICS();
