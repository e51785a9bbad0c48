#pragma once
// The execution diagram's simulation records: the main list, one list per partition, and the map
// from a system's key to its partition's index. The records belong to the engine.

#include "buildinfo/vn_export.hpp"
#include <cstdint>
#include <unordered_map>
#include <vector>

class VNBlock;
struct vnSimBlock_tag;

class VN_EXPORT VNExecBD {
public:
    void setMainList(std::vector<vnSimBlock_tag*> records) { mMain = std::move(records); }
    // Appends a partition's list; answers its index.
    int addPartition(std::vector<vnSimBlock_tag*> records);
    void setSystemPartition(std::uintptr_t systemKey, int partition) { mKeyToPartition[systemKey] = partition; }

    // The block's simulation record, or null. When the block's parent subsystem is simulated
    // through generated code, a block that itself requires that has none, and any other is searched
    // for by identity in its system's partition (partition 0 when its system has no entry). Otherwise
    // the record sits at the block's position in its system's partition (the main list for key 0);
    // a system without a partition, or a position outside the list, gives null.
    vnSimBlock_tag* vnuGetSimBlockForBlock(const VNBlock* block) const;
    vnSimBlock_tag* getSimBlockForBlock(const VNBlock* block) const { return vnuGetSimBlockForBlock(block); }

private:
    std::vector<vnSimBlock_tag*> mMain;
    std::vector<std::vector<vnSimBlock_tag*>> mPartitions;
    std::unordered_map<std::uintptr_t, int> mKeyToPartition;
};
