#include "platform/codegen/pass/InlineConstConfig.hpp"

namespace VNCG::Pass {

InlineConstConfig::InlineConstConfig() = default;
InlineConstConfig::~InlineConstConfig() = default;

std::string InlineConstConfig::describe() const
{
    auto b = [](bool v) { return v ? "1" : "0"; };
    return std::string("InlineConstConfig force=") + b(force) + " matrixAndFixpt=" + b(inlineConstMatrixAndFixpt) +
           " devectorizeStep=" + b(devectorizeStepConst) + " devectorizeUniform=" + b(devectorizeUniformConst);
}

} // namespace VNCG::Pass
