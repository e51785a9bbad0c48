#include "platform/codegen/pass/AlgorithmLoweringConfig.hpp"

namespace VNCG::Pass {

AlgorithmLoweringConfig::AlgorithmLoweringConfig(std::string prefix) : prefix_(std::move(prefix)) {}
AlgorithmLoweringConfig::~AlgorithmLoweringConfig() = default;

std::string AlgorithmLoweringConfig::describe() const
{
    auto b = [](bool v) { return v ? "1" : "0"; };
    return "AlgorithmLoweringConfig prefix=" + prefix_ + " isLowerForPrv=" + b(isLowerForPrv) +
           " lowerAlgIntrinsics=" + b(lowerAlgIntrinsics) + " codingPLCCodegen=" + b(codingPLCCodegen);
}

} // namespace VNCG::Pass
