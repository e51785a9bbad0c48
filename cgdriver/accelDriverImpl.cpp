#include "cgdriver/accelDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

accelDriverImpl::accelDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

accelDriverImpl::~accelDriverImpl() = default;

Driver accelDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string&)
{
    return StepTable::listedDriver(env);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase1(bool)
{
    return StepTable::listedDriver(env);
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
    return StepTable::listedDriver(env);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return StepTable::listedDriver(env);
}

Driver accelDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return StepTable::listedDriver(env);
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
