#include "platform/codegen/pass/BooleanFlagConfig.hpp"

namespace VNCG::Pass {

BooleanFlagConfig::BooleanFlagConfig(bool flag) : flag_(flag) {}
BooleanFlagConfig::~BooleanFlagConfig() = default;

std::string BooleanFlagConfig::describe() const
{
    return std::string("BooleanFlagConfig flag=") + (flag_ ? "1" : "0");
}

} // namespace VNCG::Pass
