// The For Each block's run-time tuning records: flags per block parameter that the engine's
// run-time tuning checks set, looked up without ever adding an entry.

#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"

#include "messages/FileStatics.hpp"

// The indexing creates missing entries for the block and the index, so passing false also leaves a
// record behind. The lookups below use find and count and add nothing.
void VNImplicitIteratorBlock::setBlockEDPFlagForRuntimeTuning(VNBlock* block, int index, bool value)
{
    mBlkEDPFlagsForRTT[block][index] = value;
}

// Tells whether a record exists, not whether its flag is set: an index stored as false still gives
// true.
bool VNImplicitIteratorBlock::checkBlockEDPFlagsForRuntimeTuning(VNBlock* block, int index) const
{
    const auto found = mBlkEDPFlagsForRTT.find(block);
    return found != mBlkEDPFlagsForRTT.end() && found->second.count(index) != 0;
}

// Returns an index whose flag is false, or -1 when there is none or the block is unknown. With 5
// set and 6 not set, the result is 6.
int VNImplicitIteratorBlock::checkAllBlockEDPFlagsForRuntimeTuning(VNBlock* block) const
{
    const auto found = mBlkEDPFlagsForRTT.find(block);
    if (found == mBlkEDPFlagsForRTT.end()) {
        return -1;
    }
    for (const auto& [index, flag] : found->second) {
        if (!flag) {
            return index;
        }
    }
    return -1;
}

// Lowers the flags but keeps the entries, so checkAllBlockEDPFlagsForRuntimeTuning reports an
// index until it is set again.
void VNImplicitIteratorBlock::clearAllBlockEDPFlagsForRuntimeTuning(VNBlock* block)
{
    const auto found = mBlkEDPFlagsForRTT.find(block);
    if (found == mBlkEDPFlagsForRTT.end()) {
        return;
    }
    for (auto& entry : found->second) {
        entry.second = false;
    }
}

void VNImplicitIteratorBlock::setMaskSSBlkPrmPartitionFlagForRuntimeTuning(VNBlock* block, const std::string& name,
                                                                           bool value)
{
    mMaskSSBlkPrmPartitionFlags[block][name] = value;
}

// As with the indexed flags, the answer is about the presence of the name and ignores the flag's
// value.
bool VNImplicitIteratorBlock::checkMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block,
                                                                              const std::string& name) const
{
    const auto found = mMaskSSBlkPrmPartitionFlags.find(block);
    return found != mMaskSSBlkPrmPartitionFlags.end() && found->second.count(name) != 0;
}

// An empty result means that no recorded name has its flag down, which includes a block with no
// records at all.
std::string VNImplicitIteratorBlock::checkAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block) const
{
    const auto found = mMaskSSBlkPrmPartitionFlags.find(block);
    if (found == mMaskSSBlkPrmPartitionFlags.end()) {
        return {};
    }
    for (const auto& [name, flag] : found->second) {
        if (!flag) {
            return name;
        }
    }
    return {};
}

void VNImplicitIteratorBlock::clearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(VNBlock* block)
{
    const auto found = mMaskSSBlkPrmPartitionFlags.find(block);
    if (found == mMaskSSBlkPrmPartitionFlags.end()) {
        return;
    }
    for (auto& entry : found->second) {
        entry.second = false;
    }
}

// Lists a block whatever the state of its flags, so clearing them does not take it off the list.
VNImplicitIteratorBlock::BlockList VNImplicitIteratorBlock::getMaskSSBlkPrmPartitionBlockList() const
{
    BlockList blocks;
    for (const auto& [block, names] : mMaskSSBlkPrmPartitionFlags) {
        if (!names.empty()) {
            blocks.push_back(block);
        }
    }
    return blocks;
}

VN_FILE_STATICS();
