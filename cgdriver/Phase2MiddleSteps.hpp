#pragma once
// The middle of phase 2: the common transforms as one composite, the late optimisations, and for the
// dpt, accel, llvm and vnci drivers the back-end steps; the plc driver ends with a tail of its own.

#include "cgdriver/StepTable.hpp"

#include <functional>

namespace VNCG::Pass {

class AbstractDriverPartialImpl;

class Phase2MiddleSteps {
public:
    // memcpyMemset is the driver's own memcpy/memset list; empty for a driver that has none.
    static Driver build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target,
                        std::function<Driver()> memcpyMemset);
};

} // namespace VNCG::Pass
