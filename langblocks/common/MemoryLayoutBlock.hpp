#pragma once
// The base of blocks whose inputs can share one memory layout. Such blocks carry the memory-layout
// marker in their type record, so that a search through the sources of a block can tell them apart
// and descend into them where they say so.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <cstdint>
#include <utility>
#include <vector>

class VN_EXPORT MemoryLayoutBlock : public VNBlock {
public:
    // The marker of the type record's flag word.
    static constexpr std::uint32_t MEMORY_LAYOUT_MARKER = 0x400;

    MemoryLayoutBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~MemoryLayoutBlock() override;

    // The word the derived blocks set is cleared once propagation is done.
    void DoPostPropagationTasks() override;

    // Added operations; the derived blocks give them their meaning. The second one is the descent
    // query: a source block answering true is searched through by getLeafInputSrcPorts.
    virtual int getMemoryLayoutKind() const = 0;
    virtual bool descendIntoForLeafSources() const = 0;
    virtual int getMemoryLayoutInputOffset(int port) const = 0;
    virtual int getMemoryLayoutOutputOffset(int port) const = 0;
    virtual bool getMemoryLayoutIsContiguous() const = 0;
    virtual void setMemoryLayoutReady(bool on) = 0;

    // Appends, for each input port in order and each of its active sources in order, the source
    // (block, output port); a source that is a memory-layout block answering the descent query is
    // replaced by its own leaf sources. A block met again on the way down is not entered twice, so a
    // cycle of memory-layout blocks ends.
    void getLeafInputSrcPorts(std::vector<std::pair<const VNBlock*, int>>& out) const;

    // Whether a block carries the memory-layout marker.
    static bool isMemoryLayoutBlock(const VNBlock* block) noexcept;

    bool getFlag() const noexcept { return mFlag; }
    std::uint64_t getWord() const noexcept { return mWord; }
    void setWord(std::uint64_t word) noexcept { mWord = word; }

protected:
    MemoryLayoutBlock(const MemoryLayoutBlock& other);

private:
    bool mFlag = true;
    std::uint64_t mWord = 0;
};
