#include "cgdriver/vnciDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

vnciDriverImpl::vnciDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

vnciDriverImpl::~vnciDriverImpl() = default;

Driver vnciDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string&)
{
    return StepTable::listedDriver(env);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase1(bool)
{
    return StepTable::listedDriver(env);
}

Driver vnciDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::vnci);
}

// The translation mode that phase 1 passes is not consulted.
Driver vnciDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::vnci, fixptPrefix);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return StepTable::listedDriver(env);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return StepTable::listedDriver(env);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return StepTable::listedDriver(env);
}

AbstractDriver::FoldingFunction vnciDriverImpl::getExpressionFolding() const
{
    return &vnciDriverImpl::runExpressionFolding;
}

void vnciDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::vnci);
}

Driver vnciDriverImpl::memcpyMemset()
{
    return LoweringSteps::memcpyMemset(env, TargetId::vnci);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
