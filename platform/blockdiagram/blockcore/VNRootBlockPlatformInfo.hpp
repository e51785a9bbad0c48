#pragma once
// Graphical-side facts about a block that the engine works out from its surroundings.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VNRootBD;

class VN_EXPORT VNRootBlockPlatformInfo {
public:
    // The diagram the block belongs to (null outside one).
    static VNRootBD* getGrBlockDiagram(const VNBlock* block) noexcept;
    // The block that owns the graph holding the block (its parent subsystem); null at the root.
    static VNBlock* getParentOfOwnerGraph(const VNBlock* block) noexcept;
    // The one-based number of the port users see: for a synthesized block the number of the port on
    // the block it stands for, else port + 1.
    static int getGrTrueOrigPortNumFromSynthBlockInfo(const VNBlock* block, int port) noexcept;
    // The block a synthesized block stands for, or null.
    static VNBlock* getGrTrueOrigBlockFromSynthBlockInfo(const VNBlock* block) noexcept;
    // Whether the block's mask lies on its library link (false without a link record).
    static bool getGrIsMaskOnLinkBlock(const VNBlock* block) noexcept;
    // Makes the block an implicit link of the subsystem: its link data names the subsystem's full
    // path and its implicit-link bit is set.
    static void MarkBlockAsImplicitLink(VNBlock* block, VNBlock* subsystem);
    // The block's tag text ("Tag"; empty until set) and its setter (VNRootBlock::setTag).
    static std::u16string getTag(const VNBlock* block);
    static void setTag(const VNBlock* block, const std::u16string& tag);
    // Drops the tag of a block that goes.
    static void forgetBlock(const VNBlock* block) noexcept;
    // Gives every block above the block (the owners of the graphs that hold it, up to the root) the
    // highlight value; the flag is the editor's and not used.
    static void setGrHiliteAncestors(VNBlock* block, int value, bool flag) noexcept;
};
