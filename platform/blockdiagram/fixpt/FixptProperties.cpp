#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <unordered_set>

namespace {

std::unordered_set<const VNBlock*>& loggingRequests()
{
    static std::unordered_set<const VNBlock*> requests;
    return requests;
}

} // namespace

void fxpArrayProp_FreeValues(fxpArrayProp_tag* prop) noexcept
{
    if (prop != nullptr && prop->pValues != nullptr) {
        utFree(prop->pValues);
        prop->pValues = nullptr;
    }
}

bool fxpBlockFixptLoggingDesired(const VNBlock* block) noexcept
{
    return block != nullptr && loggingRequests().count(block) != 0;
}

void fxpSetBlockFixptLoggingDesired(const VNBlock* block, bool on)
{
    if (block == nullptr) {
        return;
    }
    if (on) {
        loggingRequests().insert(block);
    } else {
        loggingRequests().erase(block);
    }
}

void fxpForgetBlock(const VNBlock* block) noexcept
{
    loggingRequests().erase(block);
}
