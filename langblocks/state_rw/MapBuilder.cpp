#include "langblocks/state_rw/MapBuilder.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/DiagramStyle.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <memory>
#include <string>
#include <vector>

namespace BlockAccess {

namespace {

using NotInitialized = fl::except::Exception<Vantric::General::GraphicsNotInitialized>;

// The accessors of the info whose handles resolve: readers, writers, then chart accessors.
std::vector<VNBlock*> accessorsOf(const StateOwnerAndAccessorInfo& info)
{
    std::vector<VNBlock*> blocks;
    info.forEachStateAccessorBlock([&blocks](VNBlock* b) { blocks.push_back(b); });
    return blocks;
}

bool isEmpty(const StateOwnerAndAccessorInfo& info)
{
    return info.readers().empty() && info.writers().empty() && info.chartAccessors().empty();
}

} // namespace

MapBuilder::~MapBuilder() = default;

void MapBuilder::ownerBlockConnect(const VNBlock* owner)
{
    if (owner == nullptr || mRootBD == nullptr) {
        return;
    }
    auto& backupArea = mRootBD->getStateOwnerBackupArea();
    if (const auto saved = backupArea.find(owner->getHandle()); saved != backupArea.end()) {
        const std::vector<VNBlock*> accessors = accessorsOf(saved->second);
        for (VNBlock* accessor : accessors) {
            retryForOwner(owner, accessor);
        }
        backupArea.erase(owner->getHandle());
    }
    const std::unordered_set<VNBlock*> pending = mPending;
    for (VNBlock* accessor : pending) {
        retryForOwner(owner, accessor);
    }
    updateGlyphOnly(owner);
}

void MapBuilder::retryForOwner(const VNBlock* owner, VNBlock* accessor)
{
    AccessStateInterface* state = AccessStateUtil::getStateInterface(accessor, owner);
    if (state != nullptr && !isOneConnectionInMap(state) && state->connectToOwnerBlock()) {
        addAccessorBlockToMap(state);
    }
    cacheUpdate(accessor);
}

void MapBuilder::ownerBlockDisconnect(const VNBlock* owner) const
{
    if (owner == nullptr || mRootBD == nullptr) {
        return;
    }
    const double handle = owner->getHandle();
    auto& map = mRootBD->getStateOwnerMap();
    const auto entry = map.find(handle);
    if (entry == map.end()) {
        return;
    }
    backup(handle, entry->second);
    for (VNBlock* accessor : accessorsOf(entry->second)) {
        if (BlockIsImplicitLink(accessor)) {
            continue;
        }
        if (AccessStateInterface* state = AccessStateUtil::getStateInterface(accessor, owner)) {
            state->reset();
        }
        updateGlyphOnly(accessor);
    }
    map.erase(handle);
    updateGlyphOnly(owner);
}

void MapBuilder::accessorBlockConnect(VNBlock* accessor)
{
    if (accessor == nullptr || mRootBD == nullptr || areAllConnectionsInMap(accessor)) {
        return;
    }
    for (const std::u16string& name : accessor->getAccessedStateNames()) {
        AccessStateInterface* state = accessor->getAccessStateInterface(name);
        if (state != nullptr && !isOneConnectionInMap(state) && state->connectToOwnerBlock()) {
            addAccessorBlockToMap(state);
        }
    }
    cacheUpdate(accessor);
}

void MapBuilder::accessorBlockDisconnect(const VNBlock* accessor) const
{
    if (accessor == nullptr || mRootBD == nullptr) {
        return;
    }
    VNBlock* block = const_cast<VNBlock*>(accessor);
    bool changed = false;
    for (const std::u16string& name : accessor->getAccessedStateNames()) {
        AccessStateInterface* state = block->getAccessStateInterface(name);
        if (isOneConnectionInMap(state)) {
            removeOneConnectionFromMap(state);
            state->reset();
            changed = true;
        }
    }
    if (changed) {
        updateGlyphOnly(accessor);
    }
}

void MapBuilder::addOneConnectionToMapIfExist(const VNBlock* owner, const VNBlock* accessor) const
{
    AccessStateInterface* state = AccessStateUtil::getStateInterface(const_cast<VNBlock*>(accessor), owner);
    if (state != nullptr && !isOneConnectionInMap(state) && state->connectToOwnerBlock()) {
        addAccessorBlockToMap(state);
    }
}

void MapBuilder::addOneConnectionToMap(AccessStateInterface* state) const
{
    if (state != nullptr && state->connectToOwnerBlock()) {
        addAccessorBlockToMap(state);
    }
}

void MapBuilder::addAccessorBlockToMap(AccessStateInterface* state) const
{
    if (state == nullptr || mRootBD == nullptr) {
        return;
    }
    mRootBD->getStateOwnerMap()[state->getStateOwnerBlockHandle()].addStateAccessorBlock(state->getAccessorBlock());
    updateGlyphOnly(state->getAccessorBlock());
    updateGlyphOnly(state->getStateOwnerBlock());
}

void MapBuilder::removeOneConnectionFromMap(AccessStateInterface* state) const
{
    if (state == nullptr || mRootBD == nullptr) {
        return;
    }
    auto& map = mRootBD->getStateOwnerMap();
    if (const auto entry = map.find(state->getStateOwnerBlockHandle()); entry != map.end()) {
        entry->second.removeStateAccessorBlock(state->getAccessorBlock());
        if (isEmpty(entry->second)) {
            map.erase(entry);
        }
    }
    updateGlyphOnly(state->getStateOwnerBlock());
}

bool MapBuilder::isOneConnectionInMap(const AccessStateInterface* state) const
{
    if (state == nullptr || mRootBD == nullptr || !state->isConnected()) {
        return false;
    }
    const auto& map = mRootBD->getStateOwnerMap();
    const auto entry = map.find(state->getStateOwnerBlockHandle());
    return entry != map.end() && entry->second.find(state->getAccessorBlock());
}

bool MapBuilder::areAllConnectionsInMap(const VNBlock* accessor) const
{
    if (accessor == nullptr) {
        return true;
    }
    VNBlock* block = const_cast<VNBlock*>(accessor);
    for (const std::u16string& name : accessor->getAccessedStateNames()) {
        if (!isOneConnectionInMap(block->getAccessStateInterface(name))) {
            return false;
        }
    }
    return true;
}

void MapBuilder::cacheUpdate(VNBlock* accessor)
{
    const bool connected = areAllConnectionsInMap(accessor);
    const bool pending = mPending.count(accessor) != 0;
    if (pending && connected) {
        mPending.erase(accessor);
    } else if (!pending && !connected) {
        mPending.insert(accessor);
    }
}

void MapBuilder::backup(double ownerHandle, const StateOwnerAndAccessorInfo& info) const
{
    if (mRootBD == nullptr) {
        return;
    }
    auto& backupArea = mRootBD->getStateOwnerBackupArea();
    if (const auto kept = backupArea.find(ownerHandle); kept != backupArea.end()) {
        if (&kept->second != &info) {
            kept->second = info;
        }
        return;
    }
    backupArea.emplace(ownerHandle, info);
}

void MapBuilder::finalize()
{
    const std::unordered_set<VNBlock*> pending = mPending;
    for (VNBlock* accessor : pending) {
        accessorBlockConnect(accessor);
    }
}

void MapBuilder::updateGlyphOnly(const VNBlock* block)
{
    if (block == nullptr || IsNonGraphical(block)) {
        return;
    }
    static const std::u16string stylerName = u"Korbelt.TestStylerForBlockUpdate";
    static const std::u16string className = u"TAG";
    diagram::style::Styler* styler = nullptr;
    try {
        styler = diagram::style::getStyler(stylerName);
        if (styler == nullptr) {
            diagram::style::createStyler(stylerName, u"", 0.0);
            styler = diagram::style::getStyler(stylerName);
            diagram::style::Style style;
            style.set("RandomStyle", GFXU::any(1.0));
            styler->addRule(std::make_shared<const diagram::style::ClassSelector>(className, u""), style);
        }
    } catch (const NotInitialized&) {
        return;
    }
    try {
        styler->applyClass(block->getHandle(), className);
        styler->removeClass(block->getHandle(), className);
    } catch (const NotInitialized&) {
        return;
    }
}

} // namespace BlockAccess

bool IsNonGraphical(const VNBlock* block)
{
    return block != nullptr &&
           (block->testBlockFlag(VNBlock::BLK_FLAG_NON_GRAPHICAL) || vnuBlockBelongsInIOSet(block, block->getGraph()));
}

VN_FILE_STATICS();
