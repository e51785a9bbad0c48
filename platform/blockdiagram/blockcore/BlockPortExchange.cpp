/*
 * Runs both kinds of port swap through one helper, which answers a refused swap with a returned
 * diagnostic.
 */
#include "platform/blockdiagram/blockcore/BlockPortExchange.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/FailureCountdown.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <stdexcept>

namespace {

// Shared by input and output swaps: after failPortExchanges(1), an input swap goes through and an
// output swap that follows it is refused.
BlockUtilities::FailureCountdown gExchangesCountdown;

template <typename Swap>
vnsvDiagnosticImpl* exchange(VNBlock* block, const char* what, Swap swap)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (gExchangesCountdown.refuseNext()) {
        return block->CreateDiagnostic(Vantric::General::InternalError(what), "");
    }
    try {
        // Only out_of_range becomes a diagnostic; another exception type thrown by the swap passes
        // on to the caller.
        swap();
    } catch (const std::out_of_range&) {
        return block->CreateDiagnostic(Vantric::General::InternalError(what), "");
    }
    return nullptr;
}

} // namespace

namespace BlockUtilities {

vnsvDiagnosticImpl* SwapBlockInputPorts(VNBlock* block, int a, int b)
{
    return exchange(block, "SwapBlockInputPorts", [&] { block->swapGrInputPorts(a, b); });
}

vnsvDiagnosticImpl* SwapBlockOutputPorts(VNBlock* block, int a, int b)
{
    return exchange(block, "SwapBlockOutputPorts", [&] { block->swapGrOutputPorts(a, b); });
}

void failPortExchanges(int succeedingFirst) noexcept
{
    gExchangesCountdown.arm(succeedingFirst);
}

} // namespace BlockUtilities
