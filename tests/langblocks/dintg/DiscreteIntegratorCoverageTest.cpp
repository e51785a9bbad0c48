// The Discrete-Time Integrator's coverage decisions by port widths, and the initial-condition work
// vectors that depend on what the engine reports.

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dintgtest;

// Gives the coverage method below its result. That method receives just a block pointer, so the
// model has to be reachable from file scope. The fixture publishes its own model here before each
// test and clears the pointer afterwards, since the model is destroyed together with the fixture.
VnModelCoverage* gCoverage = nullptr;
VnModelCoverage* coverageMethod(const VNBlock*)
{
    return gCoverage;
}

class DintgCoverageTest : public DintgEvalTest {
protected:
    void SetUp() override { gCoverage = &mCoverage; }
    void TearDown() override { gCoverage = nullptr; }
    VnModelCoverage mCoverage;
};

// The rows differ in one respect at a time. A reset signal of width 3 changes the reset key and
// gives a decision width of 3. With an output of width 3, an input of width 1 gives the VECTP
// limit keys and an input of width 3 the VECTUP ones. An empty upper limit changes the upper key
// alone, to VECTU.
TEST_F(DintgCoverageTest, DecisionKeysFollowThePortWidths)
{
    struct Case {
        int outWidth, inWidth, resetWidth;
        double upperElements; // 0: an empty upper limit
        const char* resetKey;
        int resetDecisionWidth;
        const char* lowerKey;
        const char* upperKey;
        int satWidth;
    } cases[] = {
        {1, 1, 1, 1, "MSG_VN_DINTEGRATOR_RESET_SCAL", 1, "MSG_VN_DINTEGRATOR_LL_SCAL", "MSG_VN_DINTEGRATOR_UL_SCAL", 1},
        {3, 1, 3, 1, "MSG_VN_DINTEGRATOR_RESET_VECT", 3, "MSG_VN_DINTEGRATOR_LL_VECTP", "MSG_VN_DINTEGRATOR_UL_VECTP", 3},
        {3, 3, 1, 1, "MSG_VN_DINTEGRATOR_RESET_SCAL", 1, "MSG_VN_DINTEGRATOR_LL_VECTUP", "MSG_VN_DINTEGRATOR_UL_VECTUP", 3},
        {3, 3, 1, 0, "MSG_VN_DINTEGRATOR_RESET_SCAL", 1, "MSG_VN_DINTEGRATOR_LL_VECTUP", "MSG_VN_DINTEGRATOR_UL_VECTU", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outWidth << " " << c.inWidth << " " << c.resetWidth);
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        // Reset type 1 is what creates input 1. The width and the boolean type given to input 1
        // further down rely on that port, which appears when the parameters are evaluated.
        configure(d, 1, false, false, false);
        d.setGrBooleanParamValue(Prm::LIMIT_OUTPUT, true);
        d.setEvaledDlgPrmValue("UpperSaturationLimit", c.upperElements > 0 ? dxCreateDoubleScalar(5.0)
                                                                            : dxCreateDoubleMatrix(0, 0));
        d.setEvaledDlgPrmValue("LowerSaturationLimit", dxCreateDoubleScalar(-5.0));
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        b.setWidth(d, false, 0, c.outWidth);
        b.setWidth(d, true, 0, c.inWidth);
        b.setWidth(d, true, 1, c.resetWidth);
        b.compile();
        setRate(d, 0.1);
        // The id, the ready flag and the method must all be in place before
        // DoPostPropagationTasks, because the decisions and saturations checked below are looked
        // up right after that call.
        VNCompBlockPlatformInfo::setCompCoverageId(&d, 1);
        VNCompBlockPlatformInfo::setCompIsModelCovReady(&d, true);
        VNCompBlockPlatformInfo::setCompCovMethod(&d, &coverageMethod);
        // The Fcn form runs the block's type rule, so a double input also settles the output type.
        // The reset port is simply given its type.
        d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
        d.setCompInputPortDataType(1, VN_DTYPE_BOOLEAN);
        d.DoPostPropagationTasks();

        const auto* decisions = mCoverage.findDecisions(d.getHandle());
        ASSERT_NE(decisions, nullptr);
        ASSERT_EQ(decisions->size(), 1U);
        EXPECT_EQ(decisions->front().textKey, c.resetKey);
        EXPECT_EQ(decisions->front().width, c.resetDecisionWidth);
        const auto* saturations = mCoverage.findSaturations(d.getHandle());
        ASSERT_NE(saturations, nullptr);
        ASSERT_EQ(saturations->size(), 1U);
        const VnModelCoverage::Saturation& sat = saturations->front();
        EXPECT_EQ(sat.kind, 2);
        EXPECT_EQ(sat.numOutcomes, 2);
        EXPECT_EQ(sat.lowerKey, c.lowerKey);
        EXPECT_EQ(sat.upperKey, c.upperKey);
        EXPECT_EQ(sat.width, c.satWidth);
        // This count follows the reset decision and not the saturation width: in the third row the
        // saturation is 3 wide, but the count is 1.
        EXPECT_EQ(sat.secondCount, c.resetDecisionWidth);
        // Not instrumented: the coverage-free output method all the same.
        EXPECT_EQ(d.mOutputFcn, &(DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn));
    }
}

TEST_F(DintgCoverageTest, NumInitCondIsLeftOutOnlyWhenTheEngineSaysItIsNotNeeded)
{
    // Simulation type 0 leaves the work vector out if the status is available. In the first row
    // the type is also 0, but the status is unavailable, so the vector is still added.
    struct Case {
        bool statusAvailable;
        int simType;
        bool added;
    } cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}, {true, 2, true}};
    b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.statusAvailable << " " << c.simType);
        // Answered anew in each pass and before the block is set up, while the answer about
        // consistent initialization is given once and holds for the whole loop.
        b.blockContext().rec.answer<bool>("isSimStatusAvailable", c.statusAvailable);
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
        d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 1); // Output
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        b.compile();
        setRate(d, 0.1);
        d.setCompSimType(c.simType);
        d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mNumInitCondDWorkIdx != -1, c.added);
        // An index of -1 means that no work vector was added, so the name and type can be looked
        // up just in the other cases.
        if (c.added) {
            EXPECT_EQ(d.getCompDWorkName(d.mNumInitCondDWorkIdx), "NumInitCond");
            EXPECT_EQ(d.getCompDWork(d.mNumInitCondDWorkIdx).dataType, VN_DTYPE_UINT8);
        }
        EXPECT_NE(d.mSystemEnableDWorkIdx, -1) << "backward Euler with the output reset";
    }
}

} // namespace
