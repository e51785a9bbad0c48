#pragma once
// A compiled block's connections and level, as compilation records them.
//
// Three views of the connections:
// - direct: per output port its destinations (block, input port) in order, per input port its one
//   source (block, output port); the lines of the block's own graph, subsystem blocks and port
//   blocks included. Propagation walks these.
// - active: the regions of the non-virtual blocks that really produce and consume the signal,
//   reached through virtual blocks and across the ports of virtual subsystems.
// - bounded: like active, but never leaving the block's graph: subsystem blocks and port blocks
//   end a walk.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/compileengine/VneActDsts.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"

#include <cstdint>
#include <vector>

class VNBlock;
class IvSrcMgr;

struct VN_EXPORT VneBlockPort {
    VNBlock* block = nullptr;
    int port = -1;

    bool operator==(const VneBlockPort&) const = default;
};

class VN_EXPORT VneCompilerData {
public:
    VneCompilerData(VNBlock* block, int numInputs, int numOutputs);

    VNBlock* getBlock() const noexcept { return mBlock; }
    int getNumInputs() const noexcept { return static_cast<int>(mSrcs.size()); }
    int getNumOutputs() const noexcept { return static_cast<int>(mDsts.size()); }

    // Direct connections; a port the block does not have has none.
    VneBlockPort getSrc(int inPort) const noexcept;
    const std::vector<VneBlockPort>& getDsts(int outPort) const noexcept;
    int getNumDsts(int outPort) const noexcept { return static_cast<int>(getDsts(outPort).size()); }

    const VneActSrcs& getActSrcs(int inPort) const noexcept;
    const VneActDsts& getActDsts(int outPort) const noexcept;
    const VneActSrcs& getBoundedSrcs(int inPort) const noexcept;
    const VneActDsts& getBoundedDsts(int outPort) const noexcept;

    // The compiler data's flag word (the engine's bits; bit 13: the block writes global data stores).
    std::uint32_t getFlags() const noexcept { return mFlags; }
    void setFlag(std::uint32_t mask, bool on) noexcept { mFlags = on ? (mFlags | mask) : (mFlags & ~mask); }

    // The block's level in the compiled order (the engine's; 0 unless set).
    int getLevel() const noexcept { return mLevel; }
    void setLevel(int level) noexcept { mLevel = level; }

    // The block's own initial-value source manager (the language blocks' IvSrcMgr; null until the
    // first source of the block is added). Not owned here: the manager's functions free it.
    IvSrcMgr*& ivSrcMgrSlot() noexcept { return mIvSrcMgr; }

    // Filling (compilation).
    void setSrc(int inPort, VNBlock* block, int outPort);
    void addDst(int outPort, VNBlock* block, int inPort);
    void addActSrc(int inPort, const VneActSrc& src);
    void addActDst(int outPort, const VneActDst& dst);
    void addBoundedSrc(int inPort, const VneActSrc& src);
    void addBoundedDst(int outPort, const VneActDst& dst);

private:
    VNBlock* mBlock;
    std::vector<VneBlockPort> mSrcs;
    std::vector<std::vector<VneBlockPort>> mDsts;
    std::vector<VneActSrcs> mActSrcs;
    std::vector<VneActDsts> mActDsts;
    std::vector<VneActSrcs> mBoundedSrcs;
    std::vector<VneActDsts> mBoundedDsts;
    int mLevel = 0;
    IvSrcMgr* mIvSrcMgr = nullptr;
    std::uint32_t mFlags = 0;
};

// The block's compiler data for the lists below: its own, or for an input-shadow block the one
// VNCompBlockPlatformInfo::getCompCompilerDataForInputShadow gives.
// Null when the block has no compiler data (not compiled) or no such port.
const VneActSrcs* vneGetActSrcs(const VNBlock* block, int inPort);
const VneActSrcs* vneGetBoundedSrcs(const VNBlock* block, int inPort);
const VneActDsts* vneGetActDsts(const VNBlock* block, int outPort);
const VneActDsts* vneGetBoundedDsts(const VNBlock* block, int outPort);
// An iterator over the active destinations (empty when there are none).
VneActDstsConstIterator vneGetActDstsIter(const VNBlock* block, int outPort);

// Whether two regions of one output port share an element: the same block and port, and element
// ranges [s, s + w) and [s2, s2 + w2) that meet. The selectors name the regions of a port that the
// engine tells apart; a selector of -1 names the whole range given.
VN_EXPORT bool doRegionsWithinSameOutputPortHaveOverlap(const VNBlock* block, int port, int selector, int start,
                                                        int width, const VNBlock* block2, int port2, int selector2,
                                                        int start2, int width2) noexcept;

// Attributes of the active source side of an output port.
class VN_EXPORT VneActSrcAttributes {
public:
    // The number of elements of the source region: the output port's compiled composite width (the
    // engine keeps no regions finer than a port here, so the selector and the last argument only
    // pass through). 0 for a block without such a port.
    static int getSourceWidth(const VNBlock* block, int port, int selector, int flag) noexcept;
};
