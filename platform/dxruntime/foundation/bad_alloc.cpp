#include "platform/dxruntime/foundation/bad_alloc.hpp"

namespace fl::except {

bad_alloc::~bad_alloc() = default;

const char* bad_alloc::what() const noexcept
{
    return "Out of memory.";
}

} // namespace fl::except
