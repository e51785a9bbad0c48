#include "langblocks/interface/PortSubref.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace PortSubref {

bool IsPortSubref(const VNBlock* block)
{
    const InternalBlockTypeEnum type = block == nullptr ? UNKNOWN_BLOCK : block->getBlockType();
    return type == INPORTSUBREF_BLOCK || type == OUTPORTSUBREF_BLOCK;
}

} // namespace PortSubref

VN_FILE_STATICS();
