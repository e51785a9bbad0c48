#include "cgdriver/plcDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

plcDriverImpl::plcDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

plcDriverImpl::~plcDriverImpl() = default;

Driver plcDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string&)
{
    return StepTable::listedDriver(env);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase1(bool)
{
    return StepTable::listedDriver(env);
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
    return StepTable::listedDriver(env);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return StepTable::listedDriver(env);
}

Driver plcDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return StepTable::listedDriver(env);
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
