#include "platform/codegen/pass/ConstantFoldingConfig.hpp"

namespace VNCG::Pass {

ConstantFoldingConfig::ConstantFoldingConfig() = default;
ConstantFoldingConfig::~ConstantFoldingConfig() = default;

void ConstantFoldingConfig::addChanges(std::int32_t changes)
{
    changes_ += changes;
}

std::string ConstantFoldingConfig::describe() const
{
    return "ConstantFoldingConfig";
}

} // namespace VNCG::Pass
