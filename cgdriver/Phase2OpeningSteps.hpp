#pragma once
// The opening of phase 2: the phase-1 re-run as a composite, majority lowering, folding and the
// steps that prepare the main late optimisations.

#include "cgdriver/StepTable.hpp"

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class Phase2OpeningSteps {
public:
    static Driver build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target);
};

} // namespace VNCG::Pass
