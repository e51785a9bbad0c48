#pragma once
// A block's sampling record: its compiled block rate and the rates of its ports.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstdint>
#include <map>
#include <vector>

class VNBlock;
namespace vnexec::execspec::sampletime {
class SampleTime;
}

class VN_EXPORT BlockSamplingInfo {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;

    // Registers the block's rate in its record (null record: the block's own). Answers whether a rate
    // was registered (an empty handle registers nothing). The flag is not used.
    static bool setBlockRate(BlockSamplingInfo* record, VNBlock* block, const SampleTimeHandle& rate, bool flag);
    // The block's registered rate (empty when none). The mode is not used.
    static SampleTimeHandle getBlockRate(const VNBlock* block, int mode);
    static bool setInputPortRate(VNBlock* block, int port, const SampleTimeHandle& rate);
    static SampleTimeHandle getInputPortRate(const VNBlock* block, int port);
    static bool setOutputPortRate(VNBlock* block, int port, const SampleTimeHandle& rate);
    static SampleTimeHandle getOutputPortRate(const VNBlock* block, int port);
    // Rates a block registers by index besides its port rates (index >= 0). The count is one past
    // the highest index registered; an index never registered holds no rate.
    static bool setIndexedRate(VNBlock* block, int index, const SampleTimeHandle& rate);
    static SampleTimeHandle getIndexedRate(const VNBlock* block, int index);
    static int getNumIndexedRates(const VNBlock* block);
    // The same rates as the registered handles themselves (an empty one when none), for look-ups on
    // the simulation path that only test or compare a rate: no share is taken, so nothing touches the
    // handle's atomic count. The reference holds until the rate is set again or the block goes.
    static const SampleTimeHandle& peekBlockRate(const VNBlock* block) noexcept;
    static const SampleTimeHandle& peekInputPortRate(const VNBlock* block, int port) noexcept;
    static const SampleTimeHandle& peekOutputPortRate(const VNBlock* block, int port) noexcept;
    // Whether any input or output port of the block has a rate registered: a caller about to peek
    // at many ports skips them all when none has.
    static bool hasPortRates(const VNBlock* block) noexcept;

    // How many rates were registered as the block's rate (each setBlockRate that stored one counts).
    int numBlockRateRegistrations() const noexcept { return mRegistrations; }
    // Whether a rate is registered as the block's rate, and the record's flag byte (bit 0: the rate
    // was inherited).
    bool hasBlockRate() const noexcept { return mBlockRate.get() != nullptr; }
    std::uint8_t getFlagByte() const noexcept { return mFlagByte; }
    void setFlagByte(std::uint8_t flags) noexcept { mFlagByte = flags; }
    // Whether the block runs at one rate as a whole (its ports' rates are not asked then).
    bool getUsesSingleRate() const noexcept { return mSingleRate; }
    void setUsesSingleRate(bool on) noexcept { mSingleRate = on; }

private:
    SampleTimeHandle mBlockRate;
    std::map<int, SampleTimeHandle> mInputRates;
    std::map<int, SampleTimeHandle> mOutputRates;
    std::vector<SampleTimeHandle> mIndexedRates;
    int mRegistrations = 0;
    std::uint8_t mFlagByte = 0;
    bool mSingleRate = false;
};
