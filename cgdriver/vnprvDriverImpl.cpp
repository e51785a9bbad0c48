#include "cgdriver/vnprvDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

vnprvDriverImpl::vnprvDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

vnprvDriverImpl::~vnprvDriverImpl() = default;

Driver vnprvDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::vnprv, fixptPrefix);
}

Driver vnprvDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::vnprv, phase1InPhase2);
}

Driver vnprvDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::vnprv);
}

// The translation mode that phase 1 passes is not consulted.
Driver vnprvDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::vnprv, fixptPrefix);
}

Driver vnprvDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return Phase2OpeningSteps::build(*this, env, TargetId::vnprv);
}

Driver vnprvDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::vnprv, {});
}

Driver vnprvDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::vnprv);
}

AbstractDriver::FoldingFunction vnprvDriverImpl::getExpressionFolding() const
{
    return &vnprvDriverImpl::runExpressionFolding;
}

void vnprvDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::vnprv);
}

Driver vnprvDriverImpl::memcpyMemset()
{
    return LoweringSteps::memcpyMemset(env, TargetId::vnprv);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
