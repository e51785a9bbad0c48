#pragma once
// The execution diagram's simulation records: the main list (the root system's blocks), one list
// per partition (a non-root system's blocks), the map from a system's key to its partition's index,
// and the per-system table of execution information. The records belong to the engine.

#include "buildinfo/vn_export.hpp"
#include <cstdint>
#include <unordered_map>
#include <vector>

class VNBlock;
class bdCompInfo;
struct vnSimBlock_tag;

// What the execution diagram keeps of one compiled system: its subsystem block, compiled
// information record, key (0 for the root system) and partition (-1: the main list).
struct VN_EXPORT VNSysExecInfo {
    VNBlock* block = nullptr;
    bdCompInfo* compInfo = nullptr;
    std::uintptr_t systemKey = 0;
    int partition = -1;
};

class VN_EXPORT VNExecBD {
public:
    void setMainList(std::vector<vnSimBlock_tag*> records) { mMain = std::move(records); }
    const std::vector<vnSimBlock_tag*>& getMainList() const noexcept { return mMain; }
    // Appends a partition's list; answers its index.
    int addPartition(std::vector<vnSimBlock_tag*> records);
    int getNumPartitions() const noexcept { return static_cast<int>(mPartitions.size()); }
    // A partition's list (empty for an index without one).
    const std::vector<vnSimBlock_tag*>& getPartition(int partition) const noexcept;
    void setSystemPartition(std::uintptr_t systemKey, int partition) { mKeyToPartition[systemKey] = partition; }
    // The partition of a system key, or -1.
    int getSystemPartition(std::uintptr_t systemKey) const noexcept;

    // The per-system table: appending answers the entry's index; an index outside the table (an
    // empty table included) gives null.
    int addSystemExecInfo(const VNSysExecInfo& info);
    const VNSysExecInfo* getSystemExecInfo(int index) const noexcept;
    int getNumSystemExecInfos() const noexcept { return static_cast<int>(mSystems.size()); }

    // The block's simulation record, or null. When the block's parent subsystem is simulated
    // through generated code, a block that itself requires that has none, and any other is searched
    // for by identity in its system's partition (partition 0 when its system has no entry). Otherwise
    // the record sits at the block's position in its system's partition (the main list for key 0);
    // a system without a partition, or a position outside the list, gives null.
    vnSimBlock_tag* vnuGetSimBlockForBlock(const VNBlock* block) const;
    vnSimBlock_tag* getSimBlockForBlock(const VNBlock* block) const { return vnuGetSimBlockForBlock(block); }

    // The root system's own record (its block the root subsystem): the model's external ports are
    // its port signals, so a root Inport reads its input as any other Inport reads its subsystem's.
    // Not owned; null when the engine keeps none.
    void setRootSystemRecord(vnSimBlock_tag* record) noexcept { mRootRecord = record; }
    vnSimBlock_tag* getRootSystemRecord() const noexcept { return mRootRecord; }

private:
    std::vector<vnSimBlock_tag*> mMain;
    std::vector<std::vector<vnSimBlock_tag*>> mPartitions;
    std::unordered_map<std::uintptr_t, int> mKeyToPartition;
    std::vector<VNSysExecInfo> mSystems;
    vnSimBlock_tag* mRootRecord = nullptr;
};
