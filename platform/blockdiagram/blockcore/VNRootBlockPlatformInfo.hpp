#pragma once
// Graphical-side facts about a block that the engine works out from its surroundings.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;

class VN_EXPORT VNRootBlockPlatformInfo {
public:
    // One recorded parameter value of link data: the parameter's name and its value text.
    struct DialogValues {
        std::string name;
        std::u16string value;
    };
    // One entry of a block's link data: the path of the block the values belong to, relative to the
    // block that carries the link data ("/" between levels), and the recorded values.
    struct LinkData {
        std::u16string blockName;
        std::vector<DialogValues> dialogValues;
    };
    // The graphical flag (getGrFlagWord) that admits link-data values to a configurable-subsystem
    // instance while its configuration is being updated.
    static constexpr std::uint32_t GR_FLAG_ADMIT_LINK_DATA_IN_CONFIG_UPDATE = 0x00000400U;

    // The block's link data: its entries (null when it has none) and their number.
    static const LinkData* getGrLinkData(const VNBlock* block) noexcept;
    static int getGrNumLinkData(const VNBlock* block) noexcept;
    // Replaces the block's link data (an empty list: none).
    static void setGrLinkData(const VNBlock* block, std::vector<LinkData> entries);

    // Whether the editor shows the block in sample-time colours (its diagram's display setting;
    // false outside a diagram).
    static bool IsBlockDisplayingSampleTimeColors(const VNBlock* block) noexcept;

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
    // The block's name display: bit 1 (NAME_DISPLAY_BIT) of its platform flag word.
    static constexpr std::uint32_t NAME_DISPLAY_BIT = 0x2U;
    static bool getGrDisplayName(const VNBlock* block) noexcept;
    static void setGrDisplayName(VNBlock* block, bool show) noexcept;
    // The block's tag text ("Tag"; empty until set) and its setter (VNRootBlock::setTag).
    static std::u16string getTag(const VNBlock* block);
    static void setTag(const VNBlock* block, const std::u16string& tag);
    // Drops the tag of a block that goes.
    static void forgetBlock(const VNBlock* block) noexcept;
    // Gives every block above the block (the owners of the graphs that hold it, up to the root) the
    // highlight value; the flag is the editor's and not used.
    static void setGrHiliteAncestors(VNBlock* block, int value, bool flag) noexcept;
    // --- push to library
    // The block's requirement information (the links of the requirements product to the block, as
    // text; empty: none) and its setter; forgetBlock drops it.
    static std::u16string getRequirementInfo(const VNBlock* block);
    static void setRequirementInfo(const VNBlock* block, const std::u16string& info);
};
