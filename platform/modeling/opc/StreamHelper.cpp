/*
 * Copies a stream through one heap block of 256 KiB, counting bytes after their write has
 * succeeded.
 */
#include "platform/modeling/opc/StreamHelper.hpp"

#include "platform/modeling/opc/Exception.hpp"

#include <istream>
#include <memory>
#include <ostream>

namespace opc {

std::uint64_t StreamHelper::copyStreamToStream(std::istream& in, std::ostream& out)
{
    constexpr std::size_t blockSize = 256 * 1024;
    const auto block = std::make_unique<char[]>(blockSize);
    std::uint64_t copied = 0;
    while (in) {
        // A short last read sets failbit but still delivers bytes, so gcount decides: 300 KiB
        // arrive as 256 and then 44.
        in.read(block.get(), blockSize);
        const std::streamsize n = in.gcount();
        if (n > 0) {
            out.write(block.get(), n);
            if (!out) {
                throw opc::Exception("Cannot write a stream after " + std::to_string(copied) + " bytes");
            }
            copied += static_cast<std::uint64_t>(n);
        }
    }
    // Reaching the end sets failbit too, so only badbit shows a real read error.
    if (in.bad()) {
        throw opc::Exception("Cannot read a stream after " + std::to_string(copied) + " bytes");
    }
    return copied;
}

} // namespace opc
