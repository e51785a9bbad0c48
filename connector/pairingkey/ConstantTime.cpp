#include "connector/pairingkey/ConstantTime.hpp"

namespace connector::pairing_key {

bool equalInConstantTime(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) noexcept
{
    // volatile keeps the compiler from turning the accumulation into an early exit.
    volatile std::uint8_t difference = 0;
    for (std::size_t i = 0; i < count; ++i) {
        difference = static_cast<std::uint8_t>(difference | (a[i] ^ b[i]));
    }
    return difference == 0;
}

} // namespace connector::pairing_key
