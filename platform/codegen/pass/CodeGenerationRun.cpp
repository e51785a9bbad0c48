#include "platform/codegen/pass/CodeGenerationRun.hpp"

#include "platform/codegen/pass/AbstractDriver.hpp"

namespace VNCG::Pass {

std::vector<CodeGenerationRun::Phase> CodeGenerationRun::phases(AbstractDriver& driver)
{
    std::vector<Phase> out;
    out.push_back({"optimizeAndEmitCodePhase1", driver.optimizeAndEmitCodePhase1(false)});
    out.push_back({"runComplexLowering", driver.runComplexLowering()});
    out.push_back({"optimizeAndEmitCodePhase2Opening", driver.optimizeAndEmitCodePhase2Opening()});
    out.push_back({"optimizeAndEmitCodePhase2Middle", driver.optimizeAndEmitCodePhase2Middle()});
    out.push_back({"optimizeAndEmitCodePhase2Endgame", driver.optimizeAndEmitCodePhase2Endgame()});
    return out;
}

std::string CodeGenerationRun::listing(AbstractDriver& driver)
{
    std::string out;
    for (const Phase& phase : phases(driver)) {
        out += "== " + phase.operation + "\n";
        out += phase.driver.listing();
    }
    return out;
}

} // namespace VNCG::Pass
