#include "cgdriver/dptDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

dptDriverImpl::dptDriverImpl(boost::shared_ptr<Env> environment) : TargetDriverImpl(std::move(environment)) {}

dptDriverImpl::~dptDriverImpl() = default;

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
