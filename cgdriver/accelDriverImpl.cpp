#include "cgdriver/accelDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

accelDriverImpl::accelDriverImpl(boost::shared_ptr<Env> environment) : TargetDriverImpl(std::move(environment)) {}

accelDriverImpl::~accelDriverImpl() = default;

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
