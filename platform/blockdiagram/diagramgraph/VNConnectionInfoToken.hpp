#pragma once
// The answer of a block's connection walk (walkThroughToInputFcn / walkThroughToOutputFcn): a list
// of blocks and a parallel list of port numbers, sized together, and the bus selection the walk
// follows (a block and an element index; no selection is a null block with index -1).

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;

class VN_EXPORT VNConnectionInfoToken {
public:
    // The size the engine allows a walk's answer before it refuses it (the out-of-memory diagnostic).
    static constexpr int MAX_BLOCKS = 1 << 20;

    VNConnectionInfoToken() = default;

    // Sizes both lists for n blocks (new entries: null block, port 0). A negative or too large count
    // answers the out-of-memory diagnostic and leaves the lists as they were; otherwise null.
    vnsvDiagnosticImpl* SetNumberOfBlocks(int n);
    int GetNumberOfBlocks() const noexcept { return static_cast<int>(mBlocks.size()); }
    // Entry i (0 <= i < the count; others answer null and -1, and are not written).
    VNBlock* GetBlock(int i) const noexcept;
    int GetPort(int i) const noexcept;
    void SetBlockAndPort(int i, VNBlock* block, int port) noexcept;

    // The bus selection the walk follows.
    VNBlock* GetBusSelectionBlock() const noexcept { return mSelectionBlock; }
    int GetBusSelectionElementIndex() const noexcept { return mSelectionElement; }
    bool HasBusSelection() const noexcept { return mSelectionBlock != nullptr || mSelectionElement != -1; }
    void SetBusSelection(VNBlock* block, int elementIndex) noexcept
    {
        mSelectionBlock = block;
        mSelectionElement = elementIndex;
    }
    void ResetBusSelection() noexcept { SetBusSelection(nullptr, -1); }

private:
    std::vector<VNBlock*> mBlocks;
    std::vector<int> mPorts;
    VNBlock* mSelectionBlock = nullptr;
    int mSelectionElement = -1;
};
