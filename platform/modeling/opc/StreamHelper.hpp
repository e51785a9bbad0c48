#pragma once
// Copying between streams in large blocks.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <iosfwd>

namespace opc {

class VN_EXPORT StreamHelper {
public:
    // Copies everything the input holds from its position to its end into the output and answers the
    // number of bytes. A read or write failure throws opc::Exception (an opc::Exception raised by
    // either stream passes through).
    static std::uint64_t copyStreamToStream(std::istream& in, std::ostream& out);
};

} // namespace opc
