/*
 * Hands out a compiled diagram's two function-call argument caches, treating a null diagram like
 * one that holds no cache.
 */
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"

VnPortFcnCallArgsCache* VnFcnCallMgr::GetBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept
{
    return compiled == nullptr ? nullptr : compiled->getPreCompPortFcnCallArgsCache();
}

const VnPortFcnCallArgsCache* VnFcnCallMgr::GetConstBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept
{
    // The changeable form does the lookup and the null check; the result only gains const here, so
    // both forms give the same cache.
    return GetBdPreCompPortFcnCallArgsCache(compiled);
}

VnPortFcnCallArgsCache* VnFcnCallMgr::GetBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept
{
    return compiled == nullptr ? nullptr : compiled->getCompPortFcnCallArgsCache();
}

const VnPortFcnCallArgsCache* VnFcnCallMgr::GetConstBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept
{
    return GetBdCompPortFcnCallArgsCache(compiled);
}

VN_FILE_STATICS();
