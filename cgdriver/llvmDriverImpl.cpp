#include "cgdriver/llvmDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/CommonTransformSteps.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "cgdriver/Phase1Steps.hpp"
#include "cgdriver/Phase2EndgameSteps.hpp"
#include "cgdriver/Phase2MiddleSteps.hpp"
#include "cgdriver/Phase2OpeningSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

llvmDriverImpl::llvmDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

llvmDriverImpl::~llvmDriverImpl() = default;

Driver llvmDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string& fixptPrefix)
{
    return CommonTransformSteps::build(*this, env, TargetId::llvm, fixptPrefix);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase1(bool phase1InPhase2)
{
    return Phase1Steps::build(*this, env, TargetId::llvm, phase1InPhase2);
}

Driver llvmDriverImpl::runComplexLowering()
{
    return LoweringSteps::complexLowering(*this, env, TargetId::llvm);
}

// The translation mode that phase 1 passes is not consulted.
Driver llvmDriverImpl::runAlgorithmLowering(bool, const std::string& fixptPrefix)
{
    return LoweringSteps::algorithmLowering(*this, env, TargetId::llvm, fixptPrefix);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase2Opening()
{
    return Phase2OpeningSteps::build(*this, env, TargetId::llvm);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return Phase2MiddleSteps::build(*this, env, TargetId::llvm, [this] { return memcpyMemset(); });
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return Phase2EndgameSteps::build(*this, env, TargetId::llvm);
}

AbstractDriver::FoldingFunction llvmDriverImpl::getExpressionFolding() const
{
    return &llvmDriverImpl::runExpressionFolding;
}

void llvmDriverImpl::runExpressionFolding(const boost::shared_ptr<Env>& env)
{
    LoweringSteps::expressionFolding(env, TargetId::llvm);
}

Driver llvmDriverImpl::memcpyMemset()
{
    return LoweringSteps::memcpyMemset(env, TargetId::llvm);
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
