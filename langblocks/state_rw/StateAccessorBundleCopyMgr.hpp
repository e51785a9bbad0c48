#pragma once
// Keeps state accessors pointed at the right owner when blocks are copied, pasted or re-created by
// a library update. A copied accessor points at the copy of its owner when the owner came along,
// else at its old owner while that one is reachable from where the copy lands, else at none; a
// copied owner takes over the accessors recorded for the block it was copied from.
//
// One bundle copy at a time: the two maps are process-wide and unguarded. The caller empties them
// before the copy starts and on every way out (BundleCopyScope).

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <set>
#include <unordered_map>

class StateAccessorBlock;
class VNBlock;
class VNRootBD;
class vnGraph;

class VN_EXPORT StateAccessorBundleCopyMgr {
public:
    // Copy (key) to the accessor it was copied from (value).
    static std::unordered_map<VNBlock*, VNBlock*> GlobalStateAccessorBlkNew2OldMap;
    // Owner copied from (key) to its copy (value).
    static std::unordered_map<VNBlock*, VNBlock*> GlobalStateOwnerBlkOld2NewMap;

    explicit StateAccessorBundleCopyMgr(vnGraph* destination) noexcept : mDestination(destination) {}

    // Rewrites the accessor's stored owner text from its current owner (nothing without one).
    static void syncStateOwnerBlockPrmRawString(VNBlock* accessor);
    // The State Readers and Writers of the owners in the graph and in its non-owner subsystems.
    static void getStateAccBlksForOwnersInsideGraph(const vnGraph* graph, std::set<StateAccessorBlock*>& accessors);
    // Re-resolves each accessor from its stored relative path; a path that fails does not stop the rest.
    static void doPostUpdateReference(const std::set<StateAccessorBlock*>& accessors);
    static void doPreBlockCopy(VNBlock* block, VNRootBD* diagram);
    static void doPostBlockCopy(VNBlock* newBlock, VNBlock* oldBlock, VNRootBD* newDiagram, VNRootBD* oldDiagram);

    // Once the copies are in the destination graph.
    void doPostBundleCopy();
    void clearGlobalBlock2BlockMaps();

private:
    vnGraph* mDestination;
};

// Empties the copy maps on construction and again on every way out of the bundle copy.
class VN_EXPORT BundleCopyScope {
public:
    explicit BundleCopyScope(StateAccessorBundleCopyMgr& mgr) : mMgr(mgr) { mMgr.clearGlobalBlock2BlockMaps(); }
    ~BundleCopyScope() { mMgr.clearGlobalBlock2BlockMaps(); }
    BundleCopyScope(const BundleCopyScope&) = delete;
    BundleCopyScope& operator=(const BundleCopyScope&) = delete;

private:
    StateAccessorBundleCopyMgr& mMgr;
};

// The library-link calling order of one bundle copy into the destination graph: maps emptied,
// `copyBlocks` copies the blocks (the engine calls doPreBlockCopy/doPostBlockCopy around each) and
// adds them to the graph, then doPostBundleCopy. The maps are emptied again however this ends,
// also when `copyBlocks` throws (the exception goes on to the caller).
VN_EXPORT void copyStateAccessorBundle(vnGraph* destination, const std::function<void()>& copyBlocks);
// After a library update re-instantiated the linked block: for a subsystem, the State Readers and
// Writers of the owners inside it are re-resolved from their stored relative paths.
VN_EXPORT void updateStateAccessorsAfterLinkUpdate(const VNBlock* linked);
