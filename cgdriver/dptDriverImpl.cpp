#include "cgdriver/dptDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

dptDriverImpl::dptDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

dptDriverImpl::~dptDriverImpl() = default;

Driver dptDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string&)
{
    return StepTable::listedDriver(env);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase1(bool)
{
    return StepTable::listedDriver(env);
}

Driver dptDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::dpt);
}

// The translation mode that phase 1 passes is not consulted.
Driver dptDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::dpt, fixptPrefix);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return StepTable::listedDriver(env);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return StepTable::listedDriver(env);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return StepTable::listedDriver(env);
}

AbstractDriver::FoldingFunction dptDriverImpl::getExpressionFolding() const
{
    return &dptDriverImpl::runExpressionFolding;
}

void dptDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::dpt);
}

Driver dptDriverImpl::memcpyMemset()
{
    return LoweringSteps::memcpyMemset(env, TargetId::dpt);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
