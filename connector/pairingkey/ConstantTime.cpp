#include "connector/pairingkey/ConstantTime.hpp"

namespace connector::pairing_key {

bool equalInConstantTime(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) noexcept
{
    // The empty asm makes the compiler forget what it knows of the accumulation at every byte, so it
    // cannot turn it into an early exit; unlike a volatile, it keeps the value in a register.
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < count; ++i) {
        difference = static_cast<std::uint8_t>(difference | (a[i] ^ b[i]));
        asm volatile("" : "+r"(difference));
    }
    return difference == 0;
}

} // namespace connector::pairing_key
