#pragma once
// A propagated port attribute together with the block it was propagated from.

class VNBlock;

template <class T>
struct VnPropagatedInfo {
    const VNBlock* block = nullptr;
    T value{};
};
