/*
 * Keeps a running total of the changes that folding transforms report. The constructor ignores the
 * environment, so the count starts at 0.
 */
#include "platform/codegen/pass/configXCGFoldExpression.hpp"

namespace VNCG::Pass {

configXCGFoldExpression::configXCGFoldExpression(const boost::shared_ptr<Env>&) {}
configXCGFoldExpression::~configXCGFoldExpression() = default;

void configXCGFoldExpression::addChanges(std::int32_t changes)
{
    changes_ += changes;
}

std::string configXCGFoldExpression::describe() const
{
    return "configXCGFoldExpression";
}

} // namespace VNCG::Pass
