#include "cgdriver/llvmDriverImpl.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/LoweringSteps.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

llvmDriverImpl::llvmDriverImpl(boost::shared_ptr<Env> environment) : env(std::move(environment)) {}

llvmDriverImpl::~llvmDriverImpl() = default;

Driver llvmDriverImpl::commonTransformsToOptimizeAndEmitCode(const std::string&)
{
    return StepTable::listedDriver(env);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase1(bool)
{
    return StepTable::listedDriver(env);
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
    return StepTable::listedDriver(env);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase2Middle()
{
    return StepTable::listedDriver(env);
}

Driver llvmDriverImpl::optimizeAndEmitCodePhase2Endgame()
{
    return StepTable::listedDriver(env);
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
