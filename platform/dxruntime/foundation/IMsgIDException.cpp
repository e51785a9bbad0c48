#include "platform/dxruntime/foundation/IMsgIDException.hpp"

namespace fl::except {

IMsgIDException::~IMsgIDException() = default;

} // namespace fl::except
