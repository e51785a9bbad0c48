#include "langblocks/state_rw/StateAccessorMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <vector>

namespace BlockAccess {

namespace {

constexpr double UNOWNED = 0.0;

VNBlock* resolve(double handle)
{
    return handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

// State Reader (125) or State Writer (127).
bool isReaderOrWriter(const VNBlock* block)
{
    return block != nullptr && (static_cast<int>(block->getBlockType()) & ~2) == STATEREADER_BLOCK;
}

AccessStateInterface* interfaceOf(VNBlock* block)
{
    return block == nullptr ? nullptr : block->getAccessStateInterface(std::u16string());
}

// The owner the accessor names, by handle (0 for none).
double namedOwner(VNBlock* accessor)
{
    const AccessStateInterface* state = interfaceOf(accessor);
    return state == nullptr ? 0.0 : state->getStateOwnerBlockHandle();
}

bool isEmpty(const StateOwnerAndAccessorInfo& info)
{
    return info.readers().empty() && info.writers().empty() && info.chartAccessors().empty();
}

// The accessors of the record whose handles resolve, readers, writers, then chart accessors.
std::vector<VNBlock*> accessorsOf(const StateOwnerAndAccessorInfo& info)
{
    std::vector<VNBlock*> blocks;
    info.forEachStateAccessorBlock([&blocks](VNBlock* b) { blocks.push_back(b); });
    return blocks;
}

} // namespace

void StateAccessorMgr::addStateAccessorInfo(VNBlock* block)
{
    AccessStateInterface* state = interfaceOf(block);
    if (!isReaderOrWriter(block) || state == nullptr) {
        return;
    }
    double owner = namedOwner(block);
    if (owner == 0.0) {
        owner = state->getPreviousStateOwnerBlockHandle();
    }
    if (const VNBlock* ownerBlock = resolve(owner)) {
        const VNRootBD* ownerDiagram = VNRootBlockPlatformInfo::getGrBlockDiagram(ownerBlock);
        if (ownerDiagram == nullptr && state->getPreviousStateOwnerBlockHandle() != owner) {
            state->setPreviousStateOwnerBlockHandle(owner);
        }
        if (ownerDiagram != mDiagram) {
            owner = UNOWNED;
        }
    }
    if (state->getStateOwnerBlockHandle() != owner) {
        state->setStateOwnerBlockHandle(owner);
    }
    mDiagram->getStateOwnerMap()[owner].addStateAccessorBlock(block);
}

void StateAccessorMgr::setStateOwnerBlk(VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    const double handle = owner->getHandle();
    auto& map = mDiagram->getStateOwnerMap();
    auto& backup = mDiagram->getStateOwnerBackupArea();

    StateOwnerAndAccessorInfo returning;
    if (const auto saved = backup.find(handle); saved != backup.end()) {
        returning = saved->second;
        backup.erase(saved);
        returning.removeInvalidBlocksOrBlocksWithGivenProperty([this](VNBlock* b) {
            return VNRootBlockPlatformInfo::getGrBlockDiagram(b) != mDiagram ||
                   (isReaderOrWriter(b) && namedOwner(b) != 0.0);
        });
    }

    if (const auto unowned = map.find(UNOWNED); unowned != map.end()) {
        for (VNBlock* b : accessorsOf(unowned->second)) {
            const AccessStateInterface* state = interfaceOf(b);
            if (isReaderOrWriter(b) && state != nullptr && state->getPreviousStateOwnerBlockHandle() == handle) {
                returning.addStateAccessorBlock(b);
            }
        }
        for (VNBlock* b : accessorsOf(returning)) {
            unowned->second.removeStateAccessorBlock(b);
            if (AccessStateInterface* state = interfaceOf(b)) {
                state->setStateOwnerBlockHandle(handle);
            }
        }
        if (isEmpty(unowned->second)) {
            map.erase(unowned);
        }
    }

    if (!isEmpty(returning)) {
        map[handle].combineStateAccessorBlocks(returning);
    }
    if (const auto entry = map.find(handle); entry != map.end()) {
        if (isEmpty(entry->second)) {
            map.erase(entry);
        } else {
            for (VNBlock* b : accessorsOf(entry->second)) {
                if (AccessStateInterface* state = interfaceOf(b)) {
                    state->setStateOwnerBlockHandle(handle);
                }
            }
        }
    }
}

void StateAccessorMgr::removeStateAccessorInfo(VNBlock* block)
{
    if (!isReaderOrWriter(block)) {
        return;
    }
    const double owner = namedOwner(block);
    auto& map = mDiagram->getStateOwnerMap();
    if (const auto entry = map.find(owner); entry != map.end()) {
        entry->second.removeStateAccessorBlock(block);
    }
    eraseEmptyEntryAfterStateInfoRemoved(owner, block);
}

void StateAccessorMgr::eraseEmptyEntryAfterStateInfoRemoved(double ownerHandle, const VNBlock*)
{
    auto& map = mDiagram->getStateOwnerMap();
    if (const auto entry = map.find(ownerHandle); entry != map.end() && isEmpty(entry->second)) {
        map.erase(entry);
    }
}

void StateAccessorMgr::removeStateOwnerInfo(VNBlock* owner)
{
    if (owner == nullptr) {
        return;
    }
    const double handle = owner->getHandle();
    auto& map = mDiagram->getStateOwnerMap();
    const auto entry = map.find(handle);
    if (entry == map.end()) {
        return;
    }
    // References into the map stay valid when it grows (its iterators do not).
    const StateOwnerAndAccessorInfo& info = entry->second;
    storeStateAccessorInfoInBackupArea(handle, info);
    if (!isEmpty(info)) {
        StateOwnerAndAccessorInfo& unowned = map[UNOWNED];
        for (VNBlock* b : accessorsOf(info)) {
            if (AccessStateInterface* state = interfaceOf(b)) {
                state->setPreviousStateOwnerBlockHandle(handle);
                state->setStateOwnerBlockHandle(0.0);
            }
            unowned.addStateAccessorBlock(b);
        }
    }
    map.erase(handle);
}

void StateAccessorMgr::storeStateAccessorInfoInBackupArea(double ownerHandle, const StateOwnerAndAccessorInfo& info)
{
    auto& backup = mDiagram->getStateOwnerBackupArea();
    StateOwnerAndAccessorInfo& kept = backup[ownerHandle];
    if (&kept != &info) {
        kept = info;
    }
}

void StateAccessorMgr::constructStateOwnerAndAccessorInfo(vnGraph* graph)
{
    for (VNBlock* b : vngg::getGraphicalBlockIterator(graph, 1)) {
        if (b->getBlockType() == SUBSYSTEM_BLOCK) {
            vnGraph* inner = b->getOwnedGraph();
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

StateAccessorMgr* BlockGetStateAccessorMgr(const VNBlock* block)
{
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : &diagram->getStateAccessorMgr();
}

} // namespace BlockAccess

VN_FILE_STATICS();
