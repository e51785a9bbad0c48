#include "cgdriver/vnprvDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

vnprvDriverImpl::vnprvDriverImpl(boost::shared_ptr<Env> environment) : TargetDriverImpl(std::move(environment)) {}

vnprvDriverImpl::~vnprvDriverImpl() = default;

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
