#include "platform/codegen/pass/FixptLoweringConfig.hpp"

namespace VNCG::Pass {

FixptLoweringConfig::FixptLoweringConfig(std::string prefix) : prefix_(std::move(prefix)) {}
FixptLoweringConfig::~FixptLoweringConfig() = default;

std::string FixptLoweringConfig::describe() const
{
    return "FixptLoweringConfig prefix=" + prefix_;
}

} // namespace VNCG::Pass
