#pragma once
// The run-time record of a model being simulated: the diagram it runs, the input buffers of its
// root inputs, one per root Inport block, which the engine fills from the model's external inputs,
// and the output slots of its root outputs, one per root Outport block, which the Outports fill.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/vnSignalBuffer.hpp"

#include <cstddef>
#include <map>

class VNBlock;
class VNRootBD;

class VN_EXPORT vnModel {
public:
    explicit vnModel(VNRootBD* diagram = nullptr) noexcept : mDiagram(diagram) {}

    VNRootBD* getDiagram() const noexcept { return mDiagram; }

    // The simulation's model-coverage setting (0 until set: coverage off; 1: coverage recorded at
    // run time).
    int getCoverageSetting() const noexcept { return mCoverageSetting; }
    void setCoverageSetting(int setting) noexcept { mCoverageSetting = setting; }

    // Lays out (or again, zero-filled) the root input buffer of an Inport block of `bytes` bytes.
    void allocRootInputBuffer(const VNBlock* inport, std::size_t bytes);
    // The block's root input buffer, or null when it has none.
    void* getRootInputBuffer(const VNBlock* inport) noexcept;
    std::size_t getRootInputBufferSize(const VNBlock* inport) const noexcept;
    // The same for the root output slot of an Outport block.
    void allocRootOutputBuffer(const VNBlock* outport, std::size_t bytes);
    void* getRootOutputBuffer(const VNBlock* outport) noexcept;
    std::size_t getRootOutputBufferSize(const VNBlock* outport) const noexcept;

private:
    VNRootBD* mDiagram;
    int mCoverageSetting = 0;
    std::map<const VNBlock*, vnSignalBuffer> mRootInputs;
    std::map<const VNBlock*, std::size_t> mRootInputSizes;
    std::map<const VNBlock*, vnSignalBuffer> mRootOutputs;
    std::map<const VNBlock*, std::size_t> mRootOutputSizes;
};
