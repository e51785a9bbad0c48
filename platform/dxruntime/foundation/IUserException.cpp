#include "platform/dxruntime/foundation/IUserException.hpp"

namespace fl::except {

IUserException::~IUserException() = default;

} // namespace fl::except
