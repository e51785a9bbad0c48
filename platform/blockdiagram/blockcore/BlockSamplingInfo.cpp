/*
 * Stores and looks up a block's rates in the sampling record that the block itself hands out. A
 * block without a record reads as having no rates, and its setters answer false. The block rate,
 * the port rates and the indexed rates are held apart, so setting one leaves the others unchanged.
 * The get functions return handles by value, while the peek functions return references into the
 * record or to one shared empty handle.
 */
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace {

BlockSamplingInfo* recordOf(const VNBlock* block)
{
    return block == nullptr ? nullptr : block->getSamplingInfo();
}

// The peek functions return references, so their empty answer needs an object that outlives the
// call; a local handle would dangle.
const BlockSamplingInfo::SampleTimeHandle& noRate() noexcept
{
    static const BlockSamplingInfo::SampleTimeHandle none;
    return none;
}

const BlockSamplingInfo::SampleTimeHandle& rateIn(const std::map<int, BlockSamplingInfo::SampleTimeHandle>& rates,
                                                  int port) noexcept
{
    // The look-up adds no entry for an unknown port, so peeking cannot change what hasPortRates
    // answers.
    const auto it = rates.find(port);
    return it == rates.end() ? noRate() : it->second;
}

} // namespace

bool BlockSamplingInfo::setBlockRate(BlockSamplingInfo* record, VNBlock* block, const SampleTimeHandle& rate, bool)
{
    // A record passed in takes precedence, and the block is then not used at all.
    if (record == nullptr) {
        record = recordOf(block);
    }
    if (record == nullptr || !rate) {
        return false;
    }
    record->mBlockRate = rate;
    // Counts registrations, not distinct rates: storing the same rate twice adds 2.
    ++record->mRegistrations;
    return true;
}

BlockSamplingInfo::SampleTimeHandle BlockSamplingInfo::getBlockRate(const VNBlock* block, int)
{
    const BlockSamplingInfo* record = recordOf(block);
    return record == nullptr ? SampleTimeHandle() : record->mBlockRate;
}

bool BlockSamplingInfo::setInputPortRate(VNBlock* block, int port, const SampleTimeHandle& rate)
{
    BlockSamplingInfo* record = recordOf(block);
    // The order matters: a record can only come from a block that is not null, so the block may be
    // asked for its port afterwards. A rate for a port the block does not have is refused.
    if (record == nullptr || !rate || block->getGrInputPort(port) == nullptr) {
        return false;
    }
    record->mInputRates[port] = rate;
    return true;
}

BlockSamplingInfo::SampleTimeHandle BlockSamplingInfo::getInputPortRate(const VNBlock* block, int port)
{
    const BlockSamplingInfo* record = recordOf(block);
    if (record == nullptr) {
        return {};
    }
    const auto it = record->mInputRates.find(port);
    return it == record->mInputRates.end() ? SampleTimeHandle() : it->second;
}

bool BlockSamplingInfo::setOutputPortRate(VNBlock* block, int port, const SampleTimeHandle& rate)
{
    BlockSamplingInfo* record = recordOf(block);
    if (record == nullptr || !rate || block->getGrOutputPort(port) == nullptr) {
        return false;
    }
    record->mOutputRates[port] = rate;
    return true;
}

BlockSamplingInfo::SampleTimeHandle BlockSamplingInfo::getOutputPortRate(const VNBlock* block, int port)
{
    const BlockSamplingInfo* record = recordOf(block);
    if (record == nullptr) {
        return {};
    }
    const auto it = record->mOutputRates.find(port);
    return it == record->mOutputRates.end() ? SampleTimeHandle() : it->second;
}

const BlockSamplingInfo::SampleTimeHandle& BlockSamplingInfo::peekBlockRate(const VNBlock* block) noexcept
{
    const BlockSamplingInfo* record = recordOf(block);
    return record == nullptr ? noRate() : record->mBlockRate;
}

const BlockSamplingInfo::SampleTimeHandle& BlockSamplingInfo::peekInputPortRate(const VNBlock* block, int port) noexcept
{
    const BlockSamplingInfo* record = recordOf(block);
    // Map entries stay in place when others are added, so a reference to one port's rate survives
    // the registration of another port's.
    return record == nullptr ? noRate() : rateIn(record->mInputRates, port);
}

const BlockSamplingInfo::SampleTimeHandle& BlockSamplingInfo::peekOutputPortRate(const VNBlock* block, int port) noexcept
{
    const BlockSamplingInfo* record = recordOf(block);
    return record == nullptr ? noRate() : rateIn(record->mOutputRates, port);
}

bool BlockSamplingInfo::hasPortRates(const VNBlock* block) noexcept
{
    const BlockSamplingInfo* record = recordOf(block);
    // The port setters refuse empty handles, so a map with an entry holds a real rate.
    return record != nullptr && (!record->mInputRates.empty() || !record->mOutputRates.empty());
}

bool BlockSamplingInfo::setIndexedRate(VNBlock* block, int index, const SampleTimeHandle& rate)
{
    BlockSamplingInfo* record = recordOf(block);
    // A negative index has to stop here: -1 would convert to the largest size_t, i + 1 would wrap
    // to 0, and the resize would empty the vector.
    if (record == nullptr || !rate || index < 0) {
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    if (i >= record->mIndexedRates.size()) {
        // Registering index 4 when two rates are held grows the vector to five; slots 2 and 3 hold
        // empty handles until they are set, so a caller walking the indices must expect those.
        record->mIndexedRates.resize(i + 1);
    }
    record->mIndexedRates[i] = rate;
    return true;
}

BlockSamplingInfo::SampleTimeHandle BlockSamplingInfo::getIndexedRate(const VNBlock* block, int index)
{
    const BlockSamplingInfo* record = recordOf(block);
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->mIndexedRates.size()) {
        return {};
    }
    return record->mIndexedRates[static_cast<std::size_t>(index)];
}

int BlockSamplingInfo::getNumIndexedRates(const VNBlock* block)
{
    const BlockSamplingInfo* record = recordOf(block);
    return record == nullptr ? 0 : static_cast<int>(record->mIndexedRates.size());
}
