/*
 * Keeps a single shared pointer to the S-function being called and runs language implementations.
 * vnDoDravexFcnCall leaves that pointer alone; only SFcnSetCurrentlyCalled changes it.
 */
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

namespace {

vnSFcnInfo*& currentlyCalled() noexcept
{
    static vnSFcnInfo* info = nullptr;
    return info;
}

} // namespace

vnSFcnInfo* SFcnGetCurrentlyCalled() noexcept
{
    return currentlyCalled();
}

void SFcnSetCurrentlyCalled(vnSFcnInfo* info) noexcept
{
    currentlyCalled() = info;
}

vnsvDiagnosticImpl* vnDoDravexFcnCall(vnSFcnInfo* info)
{
    // Invoking an empty std::function would throw std::bad_function_call.
    if (info == nullptr || !info->languageImpl) {
        return nullptr;
    }
    return info->languageImpl(*info);
}
