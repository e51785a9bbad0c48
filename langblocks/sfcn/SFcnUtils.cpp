#include "langblocks/sfcn/SFcnUtils.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

SimStruct_tag* GetSFcnSimStruct(const VNBlock* block)
{
    const SFcnRec* info = block == nullptr ? nullptr : block->getSFcnInfo();
    return info == nullptr ? nullptr : info->simStruct;
}

VN_FILE_STATICS();
