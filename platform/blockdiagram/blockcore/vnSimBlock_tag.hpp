#pragma once
// A block's simulation record: the block it belongs to, the simulation time it last saw, and where
// its work vectors are. With flag bit 2 (mask 0x4) set the record holds an array of pointers, one
// per work vector; otherwise a single pointer to the one work vector. The memory is the engine's.

#include "buildinfo/vn_export.hpp"

#include <cstdint>

class VNBlock;

struct VN_EXPORT vnSimBlock_tag {
    static constexpr std::uint32_t FLAG_DWORK_ARRAY = 0x4;

    VNBlock* block = nullptr;
    double currentTime = 0.0;
    std::uint32_t flags = 0;
    void** dworks = nullptr; // with FLAG_DWORK_ARRAY
    void* dwork = nullptr;   // without it

    // The work vector at the index: the array's entry (null for a negative index), else the single
    // pointer.
    void* getDWork(int index) const noexcept
    {
        if ((flags & FLAG_DWORK_ARRAY) != 0) {
            return index < 0 || dworks == nullptr ? nullptr : dworks[index];
        }
        return dwork;
    }
};
