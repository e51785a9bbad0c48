/*
 * Keeps the handles of the blocks that access an owner's state in three sets and builds a
 * diagnostic that names one of them. The block's type picks the set on adding and removing,
 * whereas lookup searches all three. Handles are turned back into blocks at the moment of use, so
 * iteration passes over stale ones and a separate clean-up erases them.
 */
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace BlockAccess {

namespace {

VNBlock* resolve(double handle)
{
    return VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

void forEachLive(const StateOwnerAndAccessorInfo::Handles& handles, const StateOwnerAndAccessorInfo::BlockFn& fn)
{
    // The callback runs in the middle of the iteration, so it must not add to or remove from the
    // set being walked: an insertion can rehash it and invalidate the iterator.
    for (const double h : handles) {
        if (VNBlock* block = resolve(h)) {
            fn(block);
        }
    }
}

void eraseIf(StateOwnerAndAccessorInfo::Handles& handles, const StateOwnerAndAccessorInfo::BlockPredicate& predicate)
{
    for (auto it = handles.begin(); it != handles.end();) {
        VNBlock* block = resolve(*it);
        // The null test comes first, so the predicate is never handed a null block.
        if (block == nullptr || predicate(block)) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
            // increments only when the handle stays.
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

// The choice follows the type the block has at the time of the call. A block must therefore have
// the same type on removal as on adding, because only that one set is searched.
StateOwnerAndAccessorInfo::Handles& StateOwnerAndAccessorInfo::setFor(const VNBlock* block)
{
    switch (block->getBlockType()) {
    case STATEREADER_BLOCK:
        return mReaders;
    case STATEWRITER_BLOCK:
        return mWriters;
    default:
        return mChartAccessors;
    }
}

// Compares handles without resolving them and does not depend on the block's type.
bool StateOwnerAndAccessorInfo::find(const VNBlock* block) const
{
    const double h = block->getHandle();
    return mReaders.count(h) != 0 || mWriters.count(h) != 0 || mChartAccessors.count(h) != 0;
}

void StateOwnerAndAccessorInfo::forEachStateReaderBlock(const BlockFn& fn) const
{
    forEachLive(mReaders, fn);
}

void StateOwnerAndAccessorInfo::forEachStateWriterBlock(const BlockFn& fn) const
{
    forEachLive(mWriters, fn);
}

void StateOwnerAndAccessorInfo::forEachQuillanSfuncBlock(const BlockFn& fn) const
{
    forEachLive(mChartAccessors, fn);
}

void StateOwnerAndAccessorInfo::forEachStateAccessorBlock(const BlockFn& fn) const
{
    // Because each set gets a copy, state held inside a function object starts afresh for each
    // set; totals across all three need a captured reference.
    forEachStateReaderBlock(BlockFn(fn));
    forEachStateWriterBlock(BlockFn(fn));
    forEachQuillanSfuncBlock(BlockFn(fn));
}

void StateOwnerAndAccessorInfo::addStateAccessorBlock(const VNBlock* block)
{
    setFor(block).insert(block->getHandle());
}

void StateOwnerAndAccessorInfo::removeStateAccessorBlock(const VNBlock* block)
{
    setFor(block).erase(block->getHandle());
}

void StateOwnerAndAccessorInfo::combineStateAccessorBlocks(const StateOwnerAndAccessorInfo& other)
{
    // Inserting a set's own range into itself is not allowed for standard containers, and the
    // result would be the same set anyway.
    if (&other == this) {
        return;
    }
    // Handles present in both records are kept once, and the other record is not changed.
    mReaders.insert(other.mReaders.begin(), other.mReaders.end());
    mWriters.insert(other.mWriters.begin(), other.mWriters.end());
    mChartAccessors.insert(other.mChartAccessors.begin(), other.mChartAccessors.end());
}

void StateOwnerAndAccessorInfo::removeInvalidBlocksOrBlocksWithGivenProperty(const BlockPredicate& predicate)
{
    eraseIf(mReaders, predicate);
    eraseIf(mWriters, predicate);
    eraseIf(mChartAccessors, predicate);
}

// Null means there is nothing to report. The checks run from the owner's flag through its diagram
// to its record, each one needed before the next can be made.
vnsvDiagnosticImpl* CreateStateOwnerRequirementsDiagnostic(const VNBlock* owner)
{
    if (owner == nullptr || !owner->hasExternalAccessToState()) {
        return nullptr;
    }
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(owner);
    if (root == nullptr) {
        return nullptr;
    }
    const auto entry = root->getStateOwnerMap().find(owner->getHandle());
    if (entry == root->getStateOwnerMap().end()) {
        return nullptr; // an owner without accessors has nobody to name
    }
    const StateOwnerAndAccessorInfo& info = entry->second;
    // A set's first member is the first its iteration gives that still resolves.
    auto first = [](const StateOwnerAndAccessorInfo::Handles& handles) -> VNBlock* {
        for (const double h : handles) {
            if (VNBlock* block = resolve(h)) {
                return block;
            }
        }
        return nullptr;
    };
    // Writers take precedence: with one live writer and two live readers, the message names the
    // writer.
    if (const VNBlock* writer = first(info.writers())) {
        return owner->CreateDiagnostic(Vantric::Engine::StateOwnerRequirementsForStateWriter(
                                           owner->getFullPath(false), writer->getFullPath(false)),
                                       "");
    }
    if (const VNBlock* reader = first(info.readers())) {
        return owner->CreateDiagnostic(Vantric::Engine::StateOwnerRequirementsForStateReader(
                                           owner->getFullPath(false), reader->getFullPath(false)),
                                       "");
    }
    // Reached when no reader or writer resolves, which includes an owner that has chart accessors
    // alone.
    return nullptr;
}

} // namespace BlockAccess

VN_FILE_STATICS();
