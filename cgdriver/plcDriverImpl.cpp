#include "cgdriver/plcDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

plcDriverImpl::plcDriverImpl(boost::shared_ptr<Env> environment) : TargetDriverImpl(std::move(environment)) {}

plcDriverImpl::~plcDriverImpl() = default;

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
