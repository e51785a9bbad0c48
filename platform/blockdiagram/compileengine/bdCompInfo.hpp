#pragma once
// The compiled information record of one compiled system: the root diagram or a non-virtual
// subsystem (a virtual subsystem's contents belong to the system around it). Compilation makes one
// per system and the compiled diagram keeps them.
//
// The owner link leads to the record of the enclosing system (null for the root system). The
// system flag word is the engine's: bits 6 and 7 are the scheduling field (1: output and update
// run as one). The method-flag word marks the run-time methods the system has (bit 6 update,
// 7 derivatives, 8 forcing function, 9 mass matrix, 10 projection, 23 constraints).

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <vector>

class VNBlock;
class VNRootBD;
class vnGraph;

class VN_EXPORT bdCompInfo {
public:
    bdCompInfo(VNRootBD* diagram, VNBlock* block, vnGraph* graph, bdCompInfo* owner) noexcept
        : mDiagram(diagram), mBlock(block), mGraph(graph), mOwner(owner)
    {
    }
    bdCompInfo(const bdCompInfo&) = delete;
    bdCompInfo& operator=(const bdCompInfo&) = delete;

    VNRootBD* getBlockDiagram() const noexcept { return mDiagram; }
    // The system's subsystem block (the diagram's root subsystem for the root system) and graph.
    VNBlock* getBlock() const noexcept { return mBlock; }
    vnGraph* getGraph() const noexcept { return mGraph; }
    bdCompInfo* getOwner() const noexcept { return mOwner; }
    bool isRoot() const noexcept { return mOwner == nullptr; }

    // The compiled blocks of the system, in compiled order (filled by compilation).
    const std::vector<VNBlock*>& getBlocks() const noexcept { return mBlocks; }
    void addBlock(VNBlock* block) { mBlocks.push_back(block); }

    // The root system's root Outport and Inport blocks, in port order (empty for other systems).
    const std::vector<VNBlock*>& getRootOutputBlocks() const noexcept { return mRootOutputs; }
    const std::vector<VNBlock*>& getRootInputBlocks() const noexcept { return mRootInputs; }
    void addRootOutputBlock(VNBlock* block) { mRootOutputs.push_back(block); }
    void addRootInputBlock(VNBlock* block) { mRootInputs.push_back(block); }

    // How many non-virtual subsystems lie below this system, at any depth.
    int getNumDescendantSubsystems() const noexcept { return mNumDescendants; }
    void setNumDescendantSubsystems(int n) noexcept { mNumDescendants = n; }

    std::uint64_t getMethodFlags() const noexcept { return mMethodFlags; }
    void setMethodFlags(std::uint64_t flags) noexcept { mMethodFlags = flags; }
    bool testMethodFlag(int bit) const noexcept { return ((mMethodFlags >> bit) & 1U) != 0; }

    std::uint64_t getSystemFlags() const noexcept { return mSystemFlags; }
    void setSystemFlags(std::uint64_t flags) noexcept { mSystemFlags = flags; }
    // The low byte of the system flag word.
    std::uint8_t getFlagByte() const noexcept { return static_cast<std::uint8_t>(mSystemFlags & 0xFF); }
    // Bits 6 and 7 of the system flag word.
    int getSchedulingField() const noexcept { return static_cast<int>((mSystemFlags >> 6) & 0x3); }
    void setSchedulingField(int value) noexcept
    {
        mSystemFlags = (mSystemFlags & ~std::uint64_t{0xC0}) | ((static_cast<std::uint64_t>(value) & 0x3) << 6);
    }

    // Whether blocks of the system may have composite ports.
    bool getAllowComposite() const noexcept { return mAllowComposite; }
    void setAllowComposite(bool on) noexcept { mAllowComposite = on; }

    // The code generator's node of the system (not owned; null until set).
    void* getCallGraphNode() const noexcept { return mCallGraphNode; }
    void setCallGraphNode(void* node) noexcept { mCallGraphNode = node; }

    // The rates the system runs at, and how many of them do not count as rates of their own (the
    // engine's bookkeeping; 1 and 0 until compilation sets them).
    int getNumRates() const noexcept { return mNumRates; }
    int getNumNonCountingRates() const noexcept { return mNumNonCountingRates; }
    void setNumRates(int total, int nonCounting) noexcept
    {
        mNumRates = total;
        mNumNonCountingRates = nonCounting;
    }

    // The two-bit function-packaging code of the system's code-generation information (1: the
    // subsystem generates a non-reusable function; 0 until set).
    int getCGFcnPackaging() const noexcept { return mCGFcnPackaging; }
    void setCGFcnPackaging(int code) noexcept { mCGFcnPackaging = code & 0x3; }
    // The system's work-vector and block-I/O sizes in bytes (for one iteration of a For Each
    // subsystem's hidden core), as the engine laid them out.
    long getDWorkSize() const noexcept { return mDWorkSize; }
    void setDWorkSize(long bytes) noexcept { mDWorkSize = bytes; }
    long getBlockIOSize() const noexcept { return mBlockIOSize; }
    void setBlockIOSize(long bytes) noexcept { mBlockIOSize = bytes; }

    // The system's index in the compiled diagram's system list (0: the root system; -1 until the
    // compiled diagram lists it).
    int getSystemIndex() const noexcept { return mSystemIndex; }
    void setSystemIndex(int index) noexcept { mSystemIndex = index; }

    // --- For Each hidden-core memory
    // Where the system's work vectors and block I/O start in the compiled model's memory (bytes
    // from the engine's base addresses), and the size of its continuous states.
    long getDWorkOffset() const noexcept { return mDWorkOffset; }
    void setDWorkOffset(long bytes) noexcept { mDWorkOffset = bytes; }
    long getBlockIOOffset() const noexcept { return mBlockIOOffset; }
    void setBlockIOOffset(long bytes) noexcept { mBlockIOOffset = bytes; }
    int getCStateSize() const noexcept { return mCStateSize; }
    void setCStateSize(int size) noexcept { mCStateSize = size; }

private:
    VNRootBD* mDiagram;
    VNBlock* mBlock;
    vnGraph* mGraph;
    bdCompInfo* mOwner;
    std::vector<VNBlock*> mBlocks;
    std::vector<VNBlock*> mRootOutputs;
    std::vector<VNBlock*> mRootInputs;
    int mNumDescendants = 0;
    std::uint64_t mMethodFlags = 0;
    std::uint64_t mSystemFlags = 0;
    bool mAllowComposite = false;
    void* mCallGraphNode = nullptr;
    int mSystemIndex = -1;
    int mNumRates = 1;
    int mNumNonCountingRates = 0;
    int mCGFcnPackaging = 0;
    long mDWorkSize = 0;
    long mBlockIOSize = 0;
    // --- For Each hidden-core memory
    long mDWorkOffset = 0;
    long mBlockIOOffset = 0;
    int mCStateSize = 0;
};
