#pragma once
// The code generator's use of a target driver in one run: the phase operations in the order it
// calls them, each with the list of transforms it returned.

#include "platform/codegen/pass/Driver.hpp"

#include <string>
#include <vector>

namespace VNCG::Pass {

class AbstractDriver;

class CodeGenerationRun {
public:
    struct Phase {
        std::string operation;
        Driver driver;
    };

    // optimizeAndEmitCodePhase1(false), runComplexLowering, optimizeAndEmitCodePhase2Opening,
    // optimizeAndEmitCodePhase2Middle, optimizeAndEmitCodePhase2Endgame.
    static std::vector<Phase> phases(AbstractDriver& driver);
    // "== <operation>" before each phase's listing (Driver::listing).
    static std::string listing(AbstractDriver& driver);
};

} // namespace VNCG::Pass
