#pragma once
// The run-time record of a model being simulated: the diagram it runs and the input buffers of its
// root inputs, one per root Inport block, which the engine fills from the model's external inputs.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <map>
#include <vector>

class VNBlock;
class VNRootBD;

class VN_EXPORT vnModel {
public:
    explicit vnModel(VNRootBD* diagram = nullptr) noexcept : mDiagram(diagram) {}

    VNRootBD* getDiagram() const noexcept { return mDiagram; }

    // Lays out (or again, zero-filled) the root input buffer of an Inport block of `bytes` bytes.
    void allocRootInputBuffer(const VNBlock* inport, std::size_t bytes);
    // The block's root input buffer, or null when it has none.
    void* getRootInputBuffer(const VNBlock* inport) noexcept;
    std::size_t getRootInputBufferSize(const VNBlock* inport) const noexcept;

private:
    VNRootBD* mDiagram;
    // Doubles keep every element type aligned.
    std::map<const VNBlock*, std::vector<double>> mRootInputs;
    std::map<const VNBlock*, std::size_t> mRootInputSizes;
};
