#include "platform/blockdiagram/blockcore/VNExecBD.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

int VNExecBD::addPartition(std::vector<vnSimBlock_tag*> records)
{
    mPartitions.push_back(std::move(records));
    return static_cast<int>(mPartitions.size()) - 1;
}

const std::vector<vnSimBlock_tag*>& VNExecBD::getPartition(int partition) const noexcept
{
    static const std::vector<vnSimBlock_tag*> none;
    return partition < 0 || partition >= getNumPartitions() ? none : mPartitions[static_cast<std::size_t>(partition)];
}

int VNExecBD::getSystemPartition(std::uintptr_t systemKey) const noexcept
{
    const auto it = mKeyToPartition.find(systemKey);
    return it == mKeyToPartition.end() ? -1 : it->second;
}

int VNExecBD::addSystemExecInfo(const VNSysExecInfo& info)
{
    mSystems.push_back(info);
    return static_cast<int>(mSystems.size()) - 1;
}

const VNSysExecInfo* VNExecBD::getSystemExecInfo(int index) const noexcept
{
    return index < 0 || index >= getNumSystemExecInfos() ? nullptr : &mSystems[static_cast<std::size_t>(index)];
}

vnSimBlock_tag* VNExecBD::vnuGetSimBlockForBlock(const VNBlock* block) const
{
    if (block == nullptr) {
        return nullptr;
    }
    if (mRootRecord != nullptr && mRootRecord->block == block) {
        return mRootRecord;
    }
    const std::uintptr_t key = block->getCompOwnerSystemKey();
    if (VNCompBlockPlatformInfo::isGrParentSubsystemSimCG(block)) {
        if (block->getRequireSimThruCG()) {
            return nullptr;
        }
        // Searched by identity: falling back to partition 0 can only find the block's own record.
        const auto entry = mKeyToPartition.find(key);
        const int partition = entry == mKeyToPartition.end() ? 0 : entry->second;
        if (partition < 0 || static_cast<std::size_t>(partition) >= mPartitions.size()) {
            return nullptr;
        }
        for (vnSimBlock_tag* record : mPartitions[static_cast<std::size_t>(partition)]) {
            if (record != nullptr && record->block == block) {
                return record;
            }
        }
        return nullptr;
    }
    // The root system's records are the main list: only another system's key is looked up (this is
    // asked on every asynchronous function call).
    const std::vector<vnSimBlock_tag*>* list = &mMain;
    if (key != 0) {
        const auto entry = mKeyToPartition.find(key);
        // A system without a partition of its own has no record here (another partition's record at
        // the same position would belong to another block).
        if (entry == mKeyToPartition.end() || entry->second < 0 ||
            static_cast<std::size_t>(entry->second) >= mPartitions.size()) {
            return nullptr;
        }
        list = &mPartitions[static_cast<std::size_t>(entry->second)];
    }
    const int index = block->getCompSimBlockIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)];
}
