// The Assertion block's code: declared methods, the check of the output method, the verdict
// bookkeeping of the real-time target and the call-backs of accelerated simulation.

#include "tests/langblocks/non_virtual_blks/AssertionTestSupport.hpp"

#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <boost/any.hpp>

#include <vector>

namespace {

using namespace asserttest;
using Lines = std::vector<std::string>;

// The tests compare the text of the statements that the block interface records, so a changed
// order or one extra statement fails them just as a wrong one does.
class AssertionCodeGenTest : public AssertionTest {
protected:
    // Src -> A of the input type, compiled for the target and propagated.
    AssertionBlock& compiled(const std::string& target, int dataType = 0, int simulationMode = 0)
    {
        // The order matters to the callers: the target, the modes and the input type are all in
        // place before the parameter check, and the post-propagation work comes last.
        setTarget(target);
        VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
        AssertionBlock& a = assertion();
        b.connect(src, 0, a, 0);
        b.compile();
        b.diagram().getCompBD()->setBuildMode(1);
        // Only the accelerated test passes 2 here, which turns each method's code into a
        // call-back; the default 0 gives inline code.
        b.diagram().getCompBD()->setSimulationMode(simulationMode);
        a.setCompInputPortDataType(0, dataType);
        a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        a.DoPostPropagationTasks();
        return a;
    }
    // Probes the ids 0 to 21 in ascending order and returns those with code as decimal strings. A
    // method numbered 22 or higher would go unnoticed until the bound is raised.
    static Lines declared(XCGCGAssertion& c)
    {
        Lines out;
        for (int id = 0; id < 22; ++id) {
            if (c.hasCode(id)) {
                out.push_back(std::to_string(id));
            }
        }
        return out;
    }
    // Statements pile up here across all generators made in one test, hence the clearing before
    // each single method is checked.
    XCGCG::CGIR_Block_IF cg;
};

TEST_F(AssertionCodeGenTest, NotInForceDeclaresNothingAcceleratedOrNot)
{
    for (int simulationMode : {0, 2}) {
        SCOPED_TRACE(simulationMode);
        lbtest::LangBlocksHost other(u"m");
        auto& a = dynamic_cast<AssertionBlock&>(other.builder().add(ASSERTION_BLOCK, u"A", 1, 0));
        other.builder().compile();
        other.builder().diagram().getCompBD()->setSimulationMode(simulationMode);
        // Mode 2 puts the assertion out of force. It is set before the generator is constructed,
        // and neither the declarations nor constructCode may then leave a trace.
        BDConfigSetInfo::getDebugComponent(other.builder().diagram()).assertMode = 2;
        XCGCG::CGIR_Block_IF iface;
        XCGCGAssertion c(&iface, &a);
        c.declareMethods();
        EXPECT_TRUE(declared(c).empty());
        c.constructCode();
        EXPECT_TRUE(iface.getStatements().empty());
    }
}

TEST_F(AssertionCodeGenTest, AcceleratedEachMethodCallsBackOnly)
{
    AssertionBlock& a = compiled("vnrt.hbx", 0, 2);
    a.XCGCG(&cg);
    // Each section holds nothing but the call-back with its own number: no verdict bookkeeping and
    // no assert, although the target is the real-time one.
    EXPECT_EQ(cg.getStatements(),
              (Lines{"include rtkimports.h", "include vnTestResult.h", "include vnTestTypes.h", "section 0", "callback(0)",
                     "section 2", "callback(2)", "section 7", "callback(7)", "section 15", "callback(15)", "section 19",
                     "callback(19)"}));
}

TEST_F(AssertionCodeGenTest, TheRealTimeTargetKeepsTheVerdictWithoutAssertingWhenStopIsOff)
{
    AssertionBlock& a = compiled("vnrt.hbx");
    a.setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    XCGCGAssertion c(&cg, &a);
    EXPECT_TRUE(c.isRealTimeTarget);
    c.declareMethods();
    EXPECT_EQ(declared(c), (Lines{"0", "2", "7", "15", "19"}));
    // Drops what the declarations recorded, so that the next comparison sees method 0 alone.
    cg.clearStatements();
    c.method0();
    EXPECT_EQ(cg.getStatements(),
              (Lines{"dwork2 = vnTestResult_Untested", "vnTestInitialize(dwork0, dwork3, dwork2, dwork1, 1:6)",
                     "vnTestRegAssessment(dwork0, 0:6, \"\", 0:6, 0:6, 0:6, \"m/Assert\", \"\", 0:6)"}));
    cg.clearStatements();
    c.method7();
    // dwork3 takes the verdict of this step, dwork2 the highest so far and dwork1 the time at
    // which it was reached. With pass, fail, pass, dwork2 goes from Untested to Pass to Fail and
    // stays there, and dwork1 keeps the time of the failing step. With stop off, the logging call
    // is the last statement.
    EXPECT_EQ(cg.getStatements(),
              (Lines{"if (u0 != 0:0)", "dwork3 = vnTestResult_Pass", "else", "dwork3 = vnTestResult_Fail", "end if",
                     "if (dwork2 < dwork3)", "dwork2 = dwork3", "dwork1 = t", "end if", "vnTestLogAssessments(dwork0, t)"}));
    cg.clearStatements();
    c.method15();
    // Only the current verdict is reset. dwork2 is left alone, so an earlier failure outlives this
    // method.
    EXPECT_EQ(cg.getStatements(), (Lines{"dwork3 = vnTestResult_Untested", "vnTestLogAssessments(dwork0, t)"}));
    cg.clearStatements();
    c.method19();
    EXPECT_EQ(cg.getStatements(), (Lines{"vnTestTerminate(dwork0)"}));
}

TEST_F(AssertionCodeGenTest, WithStopOnTheBookkeepingIsFollowedByTheAssertOrTheStop)
{
    // The stop parameter is left as the block has it, which is on.
    AssertionBlock& a = compiled("vnrt.hbx");
    {
        XCGCGAssertion c(&cg, &a);
        cg.clearStatements();
        c.method7();
        // Calling back() on an empty vector is undefined, so the test must end here if nothing was
        // recorded.
        ASSERT_FALSE(cg.getStatements().empty());
        EXPECT_EQ(cg.getStatements().back(), "utAssert(convert((u0 != 0:0)))");
    }
    // A new generator is made after each change of setting, so the result does not depend on
    // whether the setting is read at construction or later.
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{1});
    {
        XCGCGAssertion c(&cg, &a);
        cg.clearStatements();
        c.method7();
        // The stop call takes the bare condition, whereas the assert wraps it in a conversion.
        EXPECT_EQ(cg.getStatements().back(), "rtStopExecution((u0 != 0:0))");
    }
    cg.setModelCGContextOptions(0x100); // the option keeps the assert under rapid acceleration
    {
        XCGCGAssertion c(&cg, &a);
        cg.clearStatements();
        c.method7();
        EXPECT_EQ(cg.getStatements().back(), "utAssert(convert((u0 != 0:0)))");
    }
    // The status is held in a boost::any, which yields only the exact type stored. A plain int 1
    // is therefore refused even though it has the same value, and the option set above does not
    // keep the status from being read.
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", 1);
    XCGCGAssertion c(&cg, &a);
    EXPECT_THROW(c.method7(), boost::bad_any_cast);
}

TEST_F(AssertionCodeGenTest, AnotherTargetAssertsOnly)
{
    AssertionBlock& a = compiled("grt.hbx");
    a.setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false); // no matter outside the test mode
    a.XCGCG(&cg);
    // Outside the real-time target there are no includes and no bookkeeping. Sections 0, 2 and 19
    // are opened but stay empty, and section 15 is not opened at all.
    EXPECT_EQ(cg.getStatements(),
              (Lines{"section 0", "section 2", "section 7", "utAssert(convert((u0 != 0:0)))", "section 19"}));
    XCGCGAssertion c(&cg, &a);
    c.declareMethods();
    EXPECT_FALSE(c.hasCode(15));
}

TEST_F(AssertionCodeGenTest, TheAssertionExpressionByInputType)
{
    {
        AssertionBlock& a = compiled("grt.hbx", 8);
        XCGCGAssertion c(&cg, &a);
        // An input of type 8 is used directly as the condition; type 0 gives the comparison u0 !=
        // 0:0 instead.
        EXPECT_EQ(cg.describe(c.getAssertExpr()), "u0");
    }
    // A host of its own, because the type registered below goes into the type table of this
    // diagram.
    lbtest::LangBlocksHost other(u"m");
    vntest::DiagramBuilder& d = other.builder();
    auto& a = dynamic_cast<AssertionBlock&>(d.add(ASSERTION_BLOCK, u"A", 1, 0));
    d.compile();
    VNTypeSys::DataTypeTable& table = d.diagram().getDataTypeTable();
    const int positive = table.registerDataType("ufix8_Bias1", 0);
    table.getDataType(positive)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    table.getDataType(positive)->fixptSlope = 1.0;
    // With slope 1 the value is the stored integer plus 0.5, so zero would need a stored -0.5.
    table.getDataType(positive)->fixptBias = 0.5; // no stored integer is zero
    a.setCompInputPortDataType(0, positive);
    a.DoPostPropagationTasks();
    // Both pointers are checked with ASSERT because the second check dereferences the first.
    ASSERT_NE(a.getBlkData(), nullptr);
    ASSERT_NE(a.getBlkData()->fixptProperties, nullptr);
    XCGCG::CGIR_Block_IF iface;
    XCGCGAssertion c(&iface, &a);
    // As the input can never be zero, the condition folds to a constant and u0 no longer appears
    // in it.
    EXPECT_EQ(iface.describe(c.getAssertExpr()), "1:19");
}

} // namespace
