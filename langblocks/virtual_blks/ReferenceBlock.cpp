#include "langblocks/virtual_blks/ReferenceBlock.hpp"

#include "messages/FileStatics.hpp"

bool ReferenceBlock::UpdateReference(VNBlock*&, bool, bool)
{
    return false;
}

VN_FILE_STATICS();
