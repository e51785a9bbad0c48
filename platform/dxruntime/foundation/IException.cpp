#include "platform/dxruntime/foundation/IException.hpp"

namespace fl::except {

IException::~IException() = default;

} // namespace fl::except
