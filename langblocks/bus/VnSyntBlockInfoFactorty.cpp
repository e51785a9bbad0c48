/*
 * Chooses the record class by reason; the literal 2 must match the constant SyntContigCopyInfo
 * passes to its base.
 */
#include "langblocks/bus/VnSyntBlockInfoFactorty.hpp"

#include "langblocks/bus/SyntContigCopyInfo.hpp"
#include "messages/FileStatics.hpp"

VnSyntBlockInfo* VnSyntBlockInfoFactorty::Create(VnSyntBlockReason reason)
{
    if (reason == 2) {
        return new SyntContigCopyInfo();
    }
    return new DefaultSyntBlockInfo(reason);
}

VN_FILE_STATICS();
