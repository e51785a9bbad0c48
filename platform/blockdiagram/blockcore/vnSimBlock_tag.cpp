#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"

#include <cstring>

void vnSimBlock_tag::UCopy(int port, const void* source, int width, std::size_t elementSize) const noexcept
{
    ++copyCalls;
    const vnSimPortSignal* out = getOutputSignal(port);
    if (out == nullptr || out->address == nullptr || source == nullptr || width <= 0 || out->address == source) {
        return;
    }
    std::memmove(out->address, source, static_cast<std::size_t>(width) * elementSize);
}
