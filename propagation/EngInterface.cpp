#include "propagation/EngInterface.hpp"

#include "messages/FileStatics.hpp"

namespace vn_propagation {

PropMgr::EngInterface::~EngInterface() = default;

} // namespace vn_propagation

VN_FILE_STATICS();
