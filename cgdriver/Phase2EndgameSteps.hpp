#pragma once
// The end of phase 2: the final checks, the one emission step of the target and the close of the
// design inspection.

#include "cgdriver/StepTable.hpp"

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class Phase2EndgameSteps {
public:
    static Driver build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target);
};

} // namespace VNCG::Pass
