#pragma once
// The numbered port block a block is, if it is one. The flag word rules out every other block
// without a cast; for flagged blocks the cast across the class tree (names compared at each base)
// costs more than the rest of a port's update, and an interface edit meets the same one or two
// block classes again and again. So the answer of dynamic_cast for the block's dynamic type is kept
// per thread (where the numbered-port part lies in such an object, or that it has none) and reused
// while the blocks met are of that type: the same answer as the cast gives, for any block.

#include "langblocks/subsys/NumberedPortBlock.hpp"

#include <cstddef>
#include <typeinfo>

namespace vn::interfaceModel {

inline NumberedPortBlock* numberedPortBlockOf(VNBlock* block)
{
    if (block == nullptr || (block->getBlockTypeFlags() & NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT) == 0) {
        return nullptr;
    }
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool numbered = false;
    };
    thread_local Known known;
    const std::type_info* type = &typeid(*block);
    if (type == known.type) {
        return known.numbered
                   ? reinterpret_cast<NumberedPortBlock*>(reinterpret_cast<char*>(block) + known.offset)
                   : nullptr;
    }
    NumberedPortBlock* numbered = dynamic_cast<NumberedPortBlock*>(block);
    known.type = type;
    known.numbered = numbered != nullptr;
    known.offset = numbered != nullptr ? reinterpret_cast<char*>(numbered) - reinterpret_cast<char*>(block) : 0;
    return numbered;
}

inline NumberedPortBlock* numberedPortBlockOf(const VNBlock* block)
{
    return numberedPortBlockOf(const_cast<VNBlock*>(block));
}

} // namespace vn::interfaceModel
