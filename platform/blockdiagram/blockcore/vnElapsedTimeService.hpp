#pragma once
// The engine's elapsed-time service of a block: the time since the block last ran, either as a
// double or, for blocks whose elapsed time counts in integer ticks, as an unsigned counter of 8, 16
// or 32 bits. The engine sets one on a compiled block (VNCompBlock::setCompElapsedTimeService).

#include "buildinfo/vn_export.hpp"

#include <cstdint>

class VNBlock;

class VN_EXPORT vnElapsedTimeService {
public:
    virtual ~vnElapsedTimeService();
    // Whether the block's elapsed time counts in integer ticks.
    virtual bool isElapsedTimeCounter(const VNBlock* block) const = 0;
    // The counter form: its value and its width in bits.
    virtual void getElapsedTimeCounter(const VNBlock* block, std::uint32_t* value, int* bits) const = 0;
    // The elapsed time in seconds.
    virtual double getElapsedTime(const VNBlock* block) const = 0;
};
