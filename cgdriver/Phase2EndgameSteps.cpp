#include "cgdriver/Phase2EndgameSteps.hpp"

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/DriverSharedStrings.hpp"
#include "cgdriver/StepActions.hpp"
#include "cgdriver/StepConditions.hpp"
#include "messages/FileStatics.hpp"

namespace VNCG::Pass {

namespace {

using namespace when;

// The plc and vnprv drivers add none of these rows.
const StepRow rows[] = {
    step(640, "VNCG.XCGTransformCacheUsageForAutosar", on("dpt accel llvm vnci")),
    step(642, "VNCG.hbx_wrapper", on("dpt accel")),
    step(642, "VNCG.hbx_wrapper", on("vnci"), no<isLlvmBackEnd>),
    step(643, "VNCG.move_hbx_block_fcns", on("dpt accel")),
    step(643, "VNCG.move_hbx_block_fcns", on("vnci"), no<isLlvmBackEnd>),
    step(645, "VNCG.FinalTagCheck", on("dpt accel llvm vnci")),
    step(647, "VNCG.VNCGemitModule", on("llvm")),
    step(647, "VNCG.VNCGemitModule", on("vnci"), isLlvmBackEnd),
    step(650, "VNCG.EmitCodeToHBXFiles", on("dpt accel"), no<usesFileRepositoryEmitter>),
    step(650, "VNCG.EmitCodeToHBXFiles", on("vnci"), allOf<no<isLlvmBackEnd>, no<usesFileRepositoryEmitter>>),
    step(652, "VNCG.VNCG_VNCGFileRepositoryEmitter_EmitModule", on("dpt accel"), usesFileRepositoryEmitter),
    step(652, "VNCG.VNCG_VNCGFileRepositoryEmitter_EmitModule", on("vnci"),
         allOf<no<isLlvmBackEnd>, usesFileRepositoryEmitter>),
    utility(656, "VNCG.DesignInspector.runAnalysis", on("dpt accel"), act::runAnalysis<6>),
    utility(656, "VNCG.DesignInspector.runAnalysis", on("vnci"), act::runAnalysis<6>, no<isLlvmBackEnd>),
    utility(657, "VNCG.DesignInspector.enable", on("dpt accel"), act::setEnabled<false>),
    utility(657, "VNCG.DesignInspector.enable", on("vnci"), act::setEnabled<false>, no<isLlvmBackEnd>),
};

} // namespace

Driver Phase2EndgameSteps::build(AbstractDriverPartialImpl& self, const boost::shared_ptr<Env>& env, TargetId target)
{
    Driver out = StepTable::listedDriver(env);
    StepContext context(&self, env, target, out);
    StepTable::apply(rows, context);
    return out;
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
