#pragma once
// The edit-time map builder: a short-lived helper of the state-access manager that connects and
// disconnects owners and accessors in one diagram's owner map and backup area, and makes the editor
// redraw the glyphs of both ends whenever a match is made or broken.
//
// Accessors met before their owner (a walk over a whole graph) wait in the builder's pending set:
// the owner's arrival or finalize retries them. The set dies with the builder, so a builder lives for
// one manager operation only; the builder owns nothing else.

#include "buildinfo/vn_export.hpp"

#include <unordered_set>

class VNBlock;
class VNRootBD;

namespace BlockAccess {

class AccessStateInterface;
class StateOwnerAndAccessorInfo;

class VN_EXPORT MapBuilder {
public:
    MapBuilder() = default;
    explicit MapBuilder(VNRootBD* rootBD) noexcept : mRootBD(rootBD) {}
    virtual ~MapBuilder();
    MapBuilder(const MapBuilder&) = delete;
    MapBuilder& operator=(const MapBuilder&) = delete;

    // Connects the owner's accessors from the backup area (dropping its backup entry) and from the
    // pending set, then refreshes the owner's glyph.
    void ownerBlockConnect(const VNBlock* owner);
    // Backs the owner's entry up, detaches its accessors (implicit library links keep their
    // connection) and erases the entry; nothing without an entry.
    void ownerBlockDisconnect(const VNBlock* owner) const;
    // Connects each accessed state that is not yet in the map; the accessor stays pending while any
    // is not.
    void accessorBlockConnect(VNBlock* accessor);
    // Takes each connected state out of the map and resets its interface.
    void accessorBlockDisconnect(const VNBlock* accessor) const;

    void addOneConnectionToMapIfExist(const VNBlock* owner, const VNBlock* accessor) const;
    void addOneConnectionToMap(AccessStateInterface* state) const;
    // Records a connected interface's accessor under its owner's entry (made when missing) and
    // refreshes the glyphs of the accessor, then of the owner.
    void addAccessorBlockToMap(AccessStateInterface* state) const;
    void removeOneConnectionFromMap(AccessStateInterface* state) const;
    bool isOneConnectionInMap(const AccessStateInterface* state) const;
    bool areAllConnectionsInMap(const VNBlock* accessor) const;
    // Keeps the accessor in the pending set exactly while one of its states is not in the map.
    void cacheUpdate(VNBlock* accessor);
    // The backup area's entry of the handle becomes a copy of the info.
    void backup(double ownerHandle, const StateOwnerAndAccessorInfo& info) const;
    // Retries every pending accessor.
    void finalize();

    // Makes the editor redraw the block's glyph (nothing for a non-graphical block, nor while the
    // graphics layer is not set up).
    static void updateGlyphOnly(const VNBlock* block);

    VNRootBD* getRootBD() const noexcept { return mRootBD; }
    const std::unordered_set<VNBlock*>& getPendingAccessors() const noexcept { return mPending; }

private:
    // The connection step that the backup area and the pending set share: the accessor's interface
    // for the owner connects when it is not yet in the map, then the accessor's pending state.
    void retryForOwner(const VNBlock* owner, VNBlock* accessor);

    VNRootBD* mRootBD = nullptr;
    std::unordered_set<VNBlock*> mPending;
};

} // namespace BlockAccess

// Whether the block is one the editor does not draw: its non-graphical flag is set, or it is in its
// graph's I/O set.
VN_EXPORT bool IsNonGraphical(const VNBlock* block);
