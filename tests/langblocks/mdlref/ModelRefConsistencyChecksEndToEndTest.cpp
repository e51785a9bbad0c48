// The consistency checks end to end: a built diagram "top" holds a model block "Model" (fed by a
// constant block) that references "child". The engine makes the block's compile targets: recording
// targets that answer with the child's settings as the test has them. While "top" compiles, the
// pre-compile step makes the target and its checks, and the engine runs the checks of every model
// block of the compiled diagram at parameter evaluation, after propagation (the block's rate is then
// continuous, as its source's) and at model start. Two compiles: one with a child whose settings
// differ in many ways, one after the child was brought in line except for its zero-crossing control.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlrefSimTargetConsistencyChecks.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lbtest::Message;
using vntest::RecordingCompTgt;
using Checks = vnMdlrefSimTargetConsistencyChecks;

Message msg(const char* key, std::vector<std::string> args)
{
    return Message{std::string("Vantric:modelReference:") + key, std::move(args)};
}

// The items of a diagnostic (released) and their causes, as messages.
struct Found {
    std::vector<Message> items;
    std::vector<std::vector<Message>> causes;
    bool operator==(const Found&) const = default;
};

Found found(vnsvDiagnosticImpl* diagnostic)
{
    Found out;
    if (diagnostic != nullptr) {
        for (const vnsvDiagnosticItem& item : diagnostic->items) {
            out.items.push_back(lbtest::messageOf(*item.message));
            std::vector<Message> causes;
            for (const vnsvDiagnosticImpl& cause : item.causes) {
                for (const vnsvDiagnosticItem& c : cause.items) {
                    causes.push_back(lbtest::messageOf(*c.message));
                }
            }
            out.causes.push_back(causes);
        }
    }
    vnsvDiscardDiagnostic(diagnostic);
    return out;
}

std::vector<Message> warnings()
{
    std::vector<Message> out;
    for (const vnsvDiagnosticImpl& warning : vnsv::recordedWarnings()) {
        for (const vnsvDiagnosticItem& item : warning.items) {
            out.push_back(lbtest::messageOf(*item.message));
        }
    }
    vnsv::clearRecordedWarnings();
    return out;
}

// What the referenced model's compile target reports.
struct ChildSettings {
    int solverType = 2;
    int solverMode = 1;
    std::string solverName = "ode3";
    double startTime = 0.0;
    double fixedStep = 0.1;
    int zeroCrossControl = 1;
    vnMdlRefCompTgt::HardwareSettings hardware{8, 16, 32, 32, 32, 64, 64, 64, 64, 1, 1, 64, 1, 0, 0, 64, 0};
};

// What one compile of "top" found, phase by phase.
struct Compile {
    Found evaluation;
    Found afterPropagation;
    std::vector<Message> warnedAfterPropagation;
    Found modelStart;
    std::vector<Message> warnedAtModelStart;
};

TEST(ModelRefConsistencyChecksEndToEndTest, EachPhaseOfACompileReportsWhatDiffersFromTheChild)
{
    vntest::ScopedEngineContexts ctx;
    vnsv::clearRecordedWarnings();
    vnfeature::ScopedValue compareHardware(*VNFEAT_HeterogeneousHWSettingSupport, 0);

    ChildSettings child;
    std::vector<RecordingCompTgt*> made;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* target = new RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
        target->rec.answer("isValidTarget", true);
        target->rec.answer("getSampleTimeInheritanceRule", 2);
        target->rec.answer("getInlineParameters", true);
        target->rec.answer("getSolverType", child.solverType);
        target->rec.answer("getSecondSolverType", 1);
        target->rec.answer("getSolverMode", child.solverMode);
        target->rec.answer("getSolverName", child.solverName);
        target->rec.answer("getSolverNameCheckFlag", true);
        target->rec.answer("getStartTime", child.startTime);
        target->rec.answer("getFixedStepSize", child.fixedStep);
        target->rec.answer("getZeroCrossControl", child.zeroCrossControl);
        target->rec.answer("getHardwareSettings", child.hardware);
        target->rec.answer("getSupportsHardwareStateSemantics", true);
        // One global parameter of the child, tunable in the parent too.
        vnMdlRefCompPrmIntf& intf = *target->getPrmIntf();
        intf.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, 1);
        ModelRefIntfParamInfoProxy::Ptr gain = ModelRefIntfParamInfoProxy::makeDefault();
        gain->setName("gain");
        intf.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, 0, std::move(gain));
        made.push_back(target);
        return target;
    });

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& model = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"Model", 1, 1));
    model.setGrParamValue(mdlref::prm::ModelNameDialog, "child");
    model.setGrParamValue(mdlref::prm::ModelName, "child");
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.connect(src, 0, model, 0);

    // The parent: fixed-step "ode3" at 0.1 from time 0, single-tasking, solver mismatches warned.
    VNRootBD& top = b.diagram();
    top.setSimulationStatus(3);
    top.setSolverType(2);
    BDConfigSetInfo::getSolverComponent(top).solverName = "ode3";
    BDConfigSetInfo::getSolverComponent(top).zeroCrossControl = 1;
    BDConfigSetInfo::getDebugComponent(top).solverPrmCheckMsg = 1;

    Compile run;
    // The engine's order: the pre-compile step and parameter evaluation once the compiled diagram
    // exists; after propagation (the block's rate continuous, as its source's) the next phase; the
    // builder's own rate step is left to the model block's sample-time operations, so the compile
    // stops there and model start follows.
    struct StopBeforeRates {};
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        VNCompBD& compiled = *builder.diagram().getCompBD();
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            compiled.setCompTimes(0.0, 10.0);
            compiled.setCompFixedStepSize(0.1);
            compiled.setSolverMode(1);
            model.InitOrCheckPreCompileData();
            run.evaluation = found(Checks::runConsistencyChecksForModelBlocks(&compiled, Checks::DuringParameterEvaluation));
        } else if (step == vntest::DiagramBuilder::CompileStep::Connections) {
            ASSERT_TRUE(model.setCompBlockRate(vnexec::execspec::sampletime::SampleTime::create(0.0, 0.0)));
            run.afterPropagation = found(Checks::runConsistencyChecksForModelBlocks(&compiled, Checks::AfterPropagation));
            run.warnedAfterPropagation = warnings();
            throw StopBeforeRates{};
        }
    });
    const auto compileAndStart = [&] {
        run = Compile{};
        EXPECT_THROW(b.compile(), StopBeforeRates);
        run.modelStart = found(Checks::runConsistencyChecksForModelBlocks(top.getCompBD(), Checks::AtModelStart));
        run.warnedAtModelStart = warnings();
        // The end of the compile releases the block's compiled information.
        model.destroyCompiledInformation(false);
    };

    // A child with another long size, another start time, step size, tasking mode and solver.
    child.hardware[3] = 64;
    child.startTime = 1.0;
    child.fixedStep = 0.2;
    child.solverMode = 2;
    child.solverName = "ode4";
    compileAndStart();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(run.evaluation,
              (Found{{msg("MdlRefHardwareSettingsMismatch", {"top/Model", "top", "child"}),
                      msg("MdlRefInconsistentStartTime", {"top/Model", "top", "child", "0", "1"})},
                     {{msg("MdlRefHardwareSettingsMismatchNum", {"Number of bits: long", "32", "64"})}, {}}}));
    EXPECT_EQ(run.afterPropagation,
              (Found{{msg("FixedStepMismatch", {"top", "0.1", "top/Model", "child", "0.2"})}, {{}}}));
    EXPECT_EQ(run.warnedAfterPropagation,
              (std::vector<Message>{msg("SolverModeMismatch", {"top", "top/Model", "child"}),
                                    msg("SolverNameMismatch", {"top", "child", "top/Model"})}));
    EXPECT_EQ(run.modelStart, Found{});
    EXPECT_TRUE(run.warnedAtModelStart.empty());
    // The child's global parameter was resolved for the parent once.
    EXPECT_EQ(ctx.engine.rec.count("isResolvedParameterTunable"), 1U);

    // The child brought in line; both models now take variable steps, and the child does not
    // control zero crossings as the parent does.
    child = ChildSettings{};
    child.solverType = 1;
    child.zeroCrossControl = 0;
    top.setSolverType(1);
    compileAndStart();
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(run.evaluation, Found{});
    EXPECT_EQ(run.afterPropagation, Found{});
    EXPECT_TRUE(run.warnedAfterPropagation.empty());
    EXPECT_EQ(run.modelStart, Found{});
    EXPECT_EQ(run.warnedAtModelStart,
              (std::vector<Message>{msg("MdlRefSolverParamZCControlMismatchWarn", {"top", "child", "top/Model"})}));
    EXPECT_EQ(top.getCompBD()->getModelBlockList(), (std::vector<VNBlock*>{&model}));
}

} // namespace
