#include "platform/blockdiagram/blockcore/BlockPortExchange.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <atomic>
#include <stdexcept>

namespace {

std::atomic<int> gExchangesBeforeFailure{-1};

bool exchangeRefused() noexcept
{
    int left = gExchangesBeforeFailure.load();
    while (left >= 0) {
        if (gExchangesBeforeFailure.compare_exchange_weak(left, left - 1)) {
            return left == 0;
        }
    }
    return false;
}

template <typename Swap>
vnsvDiagnosticImpl* exchange(VNBlock* block, const char* what, Swap swap)
{
    if (block == nullptr) {
        return nullptr;
    }
    if (exchangeRefused()) {
        return block->CreateDiagnostic(Vantric::General::InternalError(what), "");
    }
    try {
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
    gExchangesBeforeFailure.store(succeedingFirst < 0 ? -1 : succeedingFirst);
}

} // namespace BlockUtilities
