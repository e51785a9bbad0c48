#pragma once
// The common run of optimisation and emission transforms that phase 2 middle wraps as one
// composite.

#include "cgdriver/StepTable.hpp"

#include <string>

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class CommonTransformSteps {
public:
    static Driver build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                        const std::string& fixptPrefix);
};

} // namespace VNCG::Pass
