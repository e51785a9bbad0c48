// Constant -> Assertion made by the factories of a built diagram: compiled, its parameters checked
// and its attributes propagated through the engine's steps, then run for several steps and its code
// built. The verdicts are read back from the stream repository, the code from the block interface.

#include "tests/langblocks/non_virtual_blks/AssertionTestSupport.hpp"

#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/SimulationStepper.hpp"

#include <vector>

namespace {

using namespace asserttest;

class AssertionEndToEndTest : public AssertionTest {
protected:
    AssertionEndToEndTest()
    {
        setTarget("vnrt.hbx");
        b.connect(constant, 0, a, 0);
        b.setWidth(constant, false, 0, 2);
        b.setWidth(a, true, 0, 2);
        // The engine's calls between the compile steps: pre-compile data and parameters after the
        // systems, the post-propagation work once the connections are known.
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            if (step == vntest::DiagramBuilder::CompileStep::Systems) {
                a.InitOrCheckPreCompileData();
                a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
            } else if (step == vntest::DiagramBuilder::CompileStep::Connections) {
                constant.setCompOutputPortDataType(0, 0);
                a.setCompInputPortDataTypeFcn(0, 0);
                a.DoPostPropagationTasks();
            }
        });
    }

    std::vector<std::int32_t> verdicts() const
    {
        std::vector<std::int32_t> out;
        for (const sgv::Sample& s : sgv::Repository::instance().queue(0).samples) {
            out.push_back(s.value);
        }
        return out;
    }

    VNBlock& constant = b.block(CONSTANT_BLOCK, u"Constant", 0, 1);
    AssertionBlock& a = assertion();
};

TEST_F(AssertionEndToEndTest, RunsWarnsStopsAndBuildsItsCode)
{
    b.compile();
    ASSERT_TRUE(a.isVerifyResultModeSIM());
    ASSERT_TRUE(a.isVerifyResultModeCG());
    ASSERT_EQ(a.getCompNumDWork(), 4);

    // A run that warns: pass, fail, pass.
    a.setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    b.createExecutionBlocks();
    auto* exec = dynamic_cast<AssertionExecutionBlock*>(b.executionBlockOf(a));
    ASSERT_NE(exec, nullptr);
    vntest::SimulationStepper sim(b);
    exec->SetupRuntimeResources();
    exec->unnamed05();
    const std::vector<std::vector<double>> steps = {{1.0, 2.0}, {1.0, 0.0}, {3.0, 4.0}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        sim.setOutput<double>(constant, 0, steps[i]);
        sim.step(0.5 * static_cast<double>(i));
    }
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(std::get<std::string>(vnsv::recordedWarnings()[0].items.at(0).message->getArguments().at(1)), "0.5");
    exec->CleanupRuntimeResources();
    EXPECT_EQ(verdicts(), (std::vector<std::int32_t>{0, 1, 0}));
    std::int64_t result = 0;
    ASSERT_TRUE(sgv::Repository::instance().queue(0).metaData("AssessmentResult", &result));
    EXPECT_EQ(result, 1);

    // A run that stops: the failing verdict is in the stream before the error.
    sgv::Repository::instance().clear();
    a.setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, true);
    b.compile();
    b.createExecutionBlocks();
    exec = dynamic_cast<AssertionExecutionBlock*>(b.executionBlockOf(a));
    vntest::SimulationStepper second(b);
    exec->SetupRuntimeResources();
    second.setOutput<double>(constant, 0, {0.0, 1.0});
    EXPECT_EQ(raisedKey([&] { second.step(1.0); }), "AssertionAssert");
    EXPECT_EQ(verdicts(), (std::vector<std::int32_t>{1}));

    // The code: the test mode's bookkeeping in each method, then the assert.
    XCGCG::CGIR_Block_IF cg;
    a.XCGCG(&cg);
    const std::vector<std::string>& code = cg.getStatements();
    auto sectionOf = [&](const std::string& line) {
        std::string section;
        for (const std::string& l : code) {
            if (l.rfind("section ", 0) == 0) {
                section = l;
            }
            if (l == line) {
                return section;
            }
        }
        return std::string("missing");
    };
    EXPECT_EQ(sectionOf("vnTestInitialize(dwork0, dwork3, dwork2, dwork1, 1:6)"), "section 0");
    EXPECT_EQ(sectionOf("vnTestLogAssessments(dwork0, t)"), "section 7");
    EXPECT_EQ(sectionOf("utAssert(convert((u0 != 0:0)))"), "section 7");
    EXPECT_EQ(sectionOf("dwork3 = vnTestResult_Untested"), "section 15");
    EXPECT_EQ(sectionOf("vnTestTerminate(dwork0)"), "section 19");
    EXPECT_EQ(cg.getIncludeFiles(), (std::vector<std::string>{"rtkimports.h", "vnTestResult.h", "vnTestTypes.h"}));
}

} // namespace
