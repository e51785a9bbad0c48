#pragma once
// How the editor displays a block: whether the block's port attributes may be shown to the user, its
// foreground and background colours (entries of VNColorCache, null: the diagram's) and its font
// overrides (null: none).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/VNFontOverrides.hpp"

#include <memory>

struct Color_tag;

struct VN_EXPORT VNBlockDisplayRecord {
    VNBlockDisplayRecord() = default;
    explicit VNBlockDisplayRecord(bool show) : showPortAttributes(show) {}

    bool showPortAttributes = true;
    const Color_tag* foreground = nullptr;
    const Color_tag* background = nullptr;
    // Shared by copies of the record; a block that changes them stores new ones.
    std::shared_ptr<const VNFontOverrides> fontOverrides;
};
