#pragma once
// The registration table through which the host's block registry learns of the four configurator
// kinds: one entry per kind (type code, type name, default block), then an all-zero entry.

#include "buildinfo/vn_export.hpp"

#include <array>
#include <cstdint>
#include <type_traits>

class VNBlock;
class VnBlockContext;

// Read by the host field by field: a plain C record.
struct BlockRegistrationEntry {
    std::int32_t blockTypeCode;
    const char* blockType;
    VNBlock* defaultBlock;
};
static_assert(std::is_standard_layout_v<BlockRegistrationEntry> && std::is_trivial_v<BlockRegistrationEntry>);

namespace configurator_registration {

using DefaultBlockFactory = VNBlock* (*)(VnBlockContext*);

// One registered kind: its type name and the factory of its default block.
struct Kind {
    const char* blockType;
    DefaultBlockFactory factory;
};

using Kinds = std::array<Kind, 4>;
using Table = std::array<BlockRegistrationEntry, 5>;

// A table of the kinds in order, each default block made by its factory with the context, then the
// zero entry. When a factory fails, the blocks made so far are destroyed and the failure passes on.
VN_EXPORT Table fillTable(const Kinds& kinds, VnBlockContext* context);

// The table of the kinds, filled on the first call that succeeds; later calls make no blocks and
// ignore their context. A failed call leaves nothing behind, and the next one fills anew.
template <const Kinds& kinds>
BlockRegistrationEntry* registerOnce(VnBlockContext* context)
{
    static Table table = fillTable(kinds, context);
    return table.data();
}

} // namespace configurator_registration

// The table of the four configurator blocks: state control, unit configuration, reference clock,
// event listener.
extern "C" VN_EXPORT BlockRegistrationEntry* RegisterBlocks(VnBlockContext* context);
