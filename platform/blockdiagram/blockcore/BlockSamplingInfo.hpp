#pragma once
// A block's sampling record: its compiled block rate and the rates of its ports.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstdint>
#include <map>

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
    // The same rates as the registered handles themselves (an empty one when none), for look-ups on
    // the simulation path that only test or compare a rate: no share is taken, so nothing touches the
    // handle's atomic count. The reference holds until the rate is set again or the block goes.
    static const SampleTimeHandle& peekBlockRate(const VNBlock* block) noexcept;
    static const SampleTimeHandle& peekInputPortRate(const VNBlock* block, int port) noexcept;
    static const SampleTimeHandle& peekOutputPortRate(const VNBlock* block, int port) noexcept;

    // How many rates were registered as the block's rate (each setBlockRate that stored one counts).
    int numBlockRateRegistrations() const noexcept { return mRegistrations; }
    // Whether a rate is registered as the block's rate, and the record's flag byte (bit 0: the rate
    // was inherited).
    bool hasBlockRate() const noexcept { return mBlockRate.get() != nullptr; }
    std::uint8_t getFlagByte() const noexcept { return mFlagByte; }
    void setFlagByte(std::uint8_t flags) noexcept { mFlagByte = flags; }

private:
    SampleTimeHandle mBlockRate;
    std::map<int, SampleTimeHandle> mInputRates;
    std::map<int, SampleTimeHandle> mOutputRates;
    int mRegistrations = 0;
    std::uint8_t mFlagByte = 0;
};
