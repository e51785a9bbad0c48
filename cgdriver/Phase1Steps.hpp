#pragma once
// Phase 1, and with phase1InPhase2 the shortened re-run that phase 2 opens with.

#include "cgdriver/StepTable.hpp"

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class Phase1Steps {
public:
    static Driver build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                        bool phase1InPhase2);
};

} // namespace VNCG::Pass
