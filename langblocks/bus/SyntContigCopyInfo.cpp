/*
 * Passes the fixed reason to the plain record's constructor and gathers invalidated calls, one
 * entry per push, duplicates included.
 */
#include "langblocks/bus/SyntContigCopyInfo.hpp"

#include "messages/FileStatics.hpp"

namespace {

constexpr VnSyntBlockReason CONTIGUOUS_COPY = 2;

} // namespace

SyntContigCopyInfo::FcnCallInfo::FcnCallInfo(VNBlock* b, int v, const ActSrcsList& s)
    : block(b), value(v), sources(s)
{}

SyntContigCopyInfo::SyntContigCopyInfo() : DefaultSyntBlockInfo(CONTIGUOUS_COPY) {}

SyntContigCopyInfo::~SyntContigCopyInfo() = default;

void SyntContigCopyInfo::pushInvalidatedFcnCall(VNBlock* block, int value, const ActSrcsList& sources)
{
    // Growing the vector moves only the owning pointers, so a FcnCallInfo keeps its address across
    // later pushes.
    mCalls.push_back(std::make_unique<FcnCallInfo>(block, value, sources));
}

VN_FILE_STATICS();
