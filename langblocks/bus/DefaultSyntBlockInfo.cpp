/*
 * Stores the pointers handed to its setters and gives them back unchanged, so a getter answers
 * null until its setter has run; the reason is fixed at construction.
 */
#include "langblocks/bus/DefaultSyntBlockInfo.hpp"

#include "messages/FileStatics.hpp"

DefaultSyntBlockInfo::DefaultSyntBlockInfo(VnSyntBlockReason reason) : mReason(reason) {}

DefaultSyntBlockInfo::~DefaultSyntBlockInfo() = default;

void DefaultSyntBlockInfo::setOriginalBlock(VNRootBlock* block)
{
    // Overwrites the earlier pointer without deleting it; passing null clears the link again.
    mOriginalBlock = block;
}

void DefaultSyntBlockInfo::setOriginalPort(vnPort* port)
{
    mOriginalPort = port;
}

void DefaultSyntBlockInfo::setLocalWSBlock(const VNBlock* block)
{
    mLocalWSBlock = block;
}

VNRootBlock* DefaultSyntBlockInfo::getOriginalBlock() const
{
    return mOriginalBlock;
}

vnPort* DefaultSyntBlockInfo::getOriginalPort() const
{
    return mOriginalPort;
}

const VNBlock* DefaultSyntBlockInfo::getLocalWSBlock() const
{
    return mLocalWSBlock;
}

VnSyntBlockReason DefaultSyntBlockInfo::getReason() const
{
    return mReason;
}

VN_FILE_STATICS();
