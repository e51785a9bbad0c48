#include "platform/codegen/pass/ComplexLoweringConfig.hpp"

#include "platform/codegen/pass/Env.hpp"

namespace VNCG::Pass {

ComplexLoweringConfig::ComplexLoweringConfig(const boost::shared_ptr<Env>& env)
    : needed_(env && env->hasComplexData())
{
}

ComplexLoweringConfig::~ComplexLoweringConfig() = default;

std::string ComplexLoweringConfig::describe() const
{
    return "ComplexLoweringConfig";
}

} // namespace VNCG::Pass
