#include "cgdriver/vnciDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

vnciDriverImpl::vnciDriverImpl(boost::shared_ptr<Env> environment) : TargetDriverImpl(std::move(environment)) {}

vnciDriverImpl::~vnciDriverImpl() = default;

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
