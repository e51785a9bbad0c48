#pragma once
// What a block diagram keeps about loading and saving it: the load-save flag word (bit 0: the
// diagram is being loaded) and a second flag word. The engine sets the bits; the blocks read them.

#include "buildinfo/vn_export.hpp"

#include <cstdint>

class VNRootBD;

struct VN_EXPORT vnBlockDiagramLoadSave {
    static constexpr std::uint32_t FLAG_LOADING = 0x1;
    // Bit of the second flag word: the diagram is being saved in the packaged model-file format.
    static constexpr std::uint32_t FLAG_SAVING_VNX = 0x100;
    // A bit of the second flag word the engine sets while it saves (it keeps the product fields of
    // links from being looked up again; its meaning is the engine's).
    static constexpr std::uint32_t FLAG2_KEEP_PRODUCT_FIELDS = 0x2;

    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;

    bool isLoading() const noexcept { return (flags & FLAG_LOADING) != 0; }
    void setLoading(bool on) noexcept { flags = on ? (flags | FLAG_LOADING) : (flags & ~FLAG_LOADING); }

    // The diagram's record (null for no diagram).
    static vnBlockDiagramLoadSave* get(const VNRootBD* diagram) noexcept;
};

// Whether the diagram is being saved in the packaged model-file format (the load-save record's
// flag FLAG_SAVING_VNX; false for no diagram).
VN_EXPORT bool gbd_is_saving_vnx(const VNRootBD* diagram) noexcept;
