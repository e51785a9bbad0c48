/*
 * Copies a block's font overrides into a new object that the caller owns.
 */
#include "platform/blockdiagram/graphics/VNFontOverrides.hpp"

#include "messages/FileStatics.hpp"

std::unique_ptr<VNFontOverrides> VNFontOverrides::clone(const VNFontOverrides* overrides)
{
    if (overrides == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<VNFontOverrides>();
    // An inherited name is not copied: the new object keeps its empty name and stays marked as
    // inherited.
    if (!overrides->nameInherited) {
        copy->name = overrides->name;
        copy->nameInherited = false;
    }
    copy->size = overrides->size;
    copy->weight = overrides->weight;
    copy->angle = overrides->angle;
    return copy;
}

VN_FILE_STATICS();
