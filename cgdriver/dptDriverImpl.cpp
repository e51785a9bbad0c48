#include "cgdriver/dptDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

dptDriverImpl::dptDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

dptDriverImpl::~dptDriverImpl() = default;

Driver dptDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::dpt, fixptPrefix);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::dpt, phase1InPhase2);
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
    return Phase2OpeningSteps::build(*this, env, TargetId::dpt);
}

Driver dptDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::dpt, [this] { return memcpyMemset(); });
}

Driver dptDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::dpt);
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
