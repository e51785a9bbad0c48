#include "cgdriver/plcDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

plcDriverImpl::plcDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

plcDriverImpl::~plcDriverImpl() = default;

Driver plcDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::plc, fixptPrefix);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::plc, phase1InPhase2);
}

Driver plcDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::plc);
}

// The translation mode that phase 1 passes is not consulted.
Driver plcDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::plc, fixptPrefix);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return Phase2OpeningSteps::build(*this, env, TargetId::plc);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::plc, {});
}

Driver plcDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::plc);
}

AbstractDriver::FoldingFunction plcDriverImpl::getExpressionFolding() const
{
    return &plcDriverImpl::runExpressionFolding;
}

void plcDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::plc);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
