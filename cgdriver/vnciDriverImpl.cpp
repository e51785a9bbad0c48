#include "cgdriver/vnciDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

vnciDriverImpl::vnciDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

vnciDriverImpl::~vnciDriverImpl() = default;

Driver vnciDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::vnci, fixptPrefix);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::vnci, phase1InPhase2);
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
    return Phase2OpeningSteps::build(*this, env, TargetId::vnci);
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::vnci, [this] { return memcpyMemset(); });
}

Driver vnciDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::vnci);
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
