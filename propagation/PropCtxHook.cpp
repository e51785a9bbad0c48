#include "propagation/PropCtxHook.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/propagation/PropCtx.hpp"

namespace vn_propagation {

namespace {

// Engine state, not per run: one hook for the process, replaced by each installation.
const PropCtx*& hook() noexcept
{
    static const PropCtx* installed = nullptr;
    return installed;
}

} // namespace

void setPropCtx(const PropCtx* context) noexcept
{
    hook() = context;
}

const PropCtx* getPropCtx() noexcept
{
    return hook();
}

const PropCtx& requirePropCtx()
{
    if (hook() == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("propagation hook"), ""));
    }
    return *hook();
}

} // namespace vn_propagation

VN_FILE_STATICS();
