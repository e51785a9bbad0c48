#include "cgdriver/accelDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

accelDriverImpl::accelDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

accelDriverImpl::~accelDriverImpl() = default;

Driver accelDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::accel, fixptPrefix);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::accel, phase1InPhase2);
}

Driver accelDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::accel);
}

// The translation mode that phase 1 passes is not consulted.
Driver accelDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::accel, fixptPrefix);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return Phase2OpeningSteps::build(*this, env, TargetId::accel);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::accel, [this] { return memcpyMemset(); });
}

Driver accelDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::accel);
}

AbstractDriver::FoldingFunction accelDriverImpl::getExpressionFolding() const
{
    return &accelDriverImpl::runExpressionFolding;
}

void accelDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::accel);
}

Driver accelDriverImpl::memcpyMemset()
{
    return LoweringSteps::memcpyMemset(env, TargetId::accel);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
