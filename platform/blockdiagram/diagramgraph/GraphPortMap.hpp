#pragma once
// The map of a graph's ports to their port blocks: Inport and Outport blocks and argument blocks by
// port index, and whether the graph has a trigger port. Index lookups outside the map answer null.

#include "buildinfo/vn_export.hpp"
#include <vector>

class VNBlock;

class VN_EXPORT GraphPortMap {
public:
    int nInports() const noexcept { return static_cast<int>(mInports.size()); }
    int nOutports() const noexcept { return static_cast<int>(mOutports.size()); }
    int nArgIn() const noexcept { return static_cast<int>(mArgIns.size()); }
    int nArgOut() const noexcept { return static_cast<int>(mArgOuts.size()); }
    VNBlock* inport(int i) const noexcept { return at(mInports, i); }
    VNBlock* outport(int i) const noexcept { return at(mOutports, i); }
    VNBlock* argin(int i) const noexcept { return at(mArgIns, i); }
    VNBlock* argout(int i) const noexcept { return at(mArgOuts, i); }
    bool hasTriggerPort() const noexcept { return mHasTrigger; }

    // Puts the block at the index, growing the map with empty entries as needed.
    void setInport(int i, VNBlock* block) { put(mInports, i, block); }
    void setOutport(int i, VNBlock* block) { put(mOutports, i, block); }
    void setArgIn(int i, VNBlock* block) { put(mArgIns, i, block); }
    void setArgOut(int i, VNBlock* block) { put(mArgOuts, i, block); }
    void setHasTriggerPort(bool has) noexcept { mHasTrigger = has; }
    // Empties every entry that holds the block (the map keeps its size).
    void removeBlock(const VNBlock* block) noexcept;
    void clear() noexcept;

    // --- ordered port lists
    // The four lists as ordered sequences (position i holds the block of port number i + 1, or null
    // for a hole), for the port interface's own edits, which insert and erase positions.
    std::vector<VNBlock*>& inportList() noexcept { return mInports; }
    std::vector<VNBlock*>& outportList() noexcept { return mOutports; }
    std::vector<VNBlock*>& argInList() noexcept { return mArgIns; }
    std::vector<VNBlock*>& argOutList() noexcept { return mArgOuts; }

private:
    static VNBlock* at(const std::vector<VNBlock*>& v, int i) noexcept
    {
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : nullptr;
    }
    static void put(std::vector<VNBlock*>& v, int i, VNBlock* block);

    std::vector<VNBlock*> mInports;
    std::vector<VNBlock*> mOutports;
    std::vector<VNBlock*> mArgIns;
    std::vector<VNBlock*> mArgOuts;
    bool mHasTrigger = false;
};
