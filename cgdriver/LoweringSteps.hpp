#pragma once
// The lowering and folding lists of every target driver: complex-number lowering, the memcpy/memset
// rewrite, expression folding (run at once) and algorithm lowering.

#include "cgdriver/StepTable.hpp"

#include <string>

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class LoweringSteps {
public:
    static Driver complexLowering(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target);
    static Driver memcpyMemset(const boost::shared_ptr<Env>& env, TargetId target);
    static void expressionFolding(const boost::shared_ptr<Env>& env, TargetId target);
    static Driver algorithmLowering(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env,
                                    TargetId target, const std::string& fixptPrefix);
};

} // namespace VNCG::Pass
