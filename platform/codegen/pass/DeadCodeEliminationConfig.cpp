#include "platform/codegen/pass/DeadCodeEliminationConfig.hpp"

namespace VNCG::Pass {

DeadCodeEliminationConfig::DeadCodeEliminationConfig() = default;
DeadCodeEliminationConfig::~DeadCodeEliminationConfig() = default;

void DeadCodeEliminationConfig::set(Option option)
{
    options_ |= 1U << static_cast<std::uint32_t>(option);
}

bool DeadCodeEliminationConfig::isSet(Option option) const
{
    return (options_ & (1U << static_cast<std::uint32_t>(option))) != 0;
}

std::string DeadCodeEliminationConfig::describe() const
{
    return "DeadCodeEliminationConfig limit=" + std::to_string(limit_) + " flag=" + (flag_ ? "1" : "0") +
           " analyzeMatrixIndices=" + (isSet(AnalyzeMatrixIndices) ? "1" : "0");
}

} // namespace VNCG::Pass
