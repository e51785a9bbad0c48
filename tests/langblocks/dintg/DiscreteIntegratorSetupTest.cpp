// The Discrete-Time Integrator's post-propagation set-up: the run-time methods by mode, coverage and
// initial-condition source, the fixed-point record, limits that cannot bind, the work vectors and the
// coverage decisions.

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using namespace dintgtest;

// The coverage object the blocks of a test are given (one per test).
VnModelCoverage* gCoverage = nullptr;
// The block stores this as a plain function pointer that receives only the block, so it can't
// capture a fixture. The coverage object therefore travels through gCoverage, which points at the
// running test's mCoverage between SetUp and TearDown and is null otherwise.
VnModelCoverage* coverageMethod(const VNBlock*)
{
    return gCoverage;
}

// Tests built on this fixture follow one order: write values and parameters to a new block,
// evaluate them into the dialog cache, compile and set the rate, give the ports their types, then
// run DoPostPropagationTasks and inspect the block. The later steps use what the earlier ones
// leave behind, so a new test should keep that sequence.
class DintgSetupTest : public DintgEvalTest {
protected:
    // The pointer refers to a member of the fixture, so TearDown has to clear it before the
    // fixture is destroyed. Otherwise the next caller of coverageMethod could receive a dangling
    // address.
    void SetUp() override { gCoverage = &mCoverage; }
    void TearDown() override { gCoverage = nullptr; }

    // Coverage ready for the block; instrumented as asked.
    void coverBlock(DiscreteIntegratorBlock& d, bool instrumented)
    {
        // The id, the ready flag and the method are set whatever the argument is; it decides just
        // the last call. Passing false therefore means coverage is available but this block is not
        // instrumented, which is different from having no coverage object.
        VNCompBlockPlatformInfo::setCompCoverageId(&d, 1);
        VNCompBlockPlatformInfo::setCompIsModelCovReady(&d, true);
        VNCompBlockPlatformInfo::setCompCovMethod(&d, &coverageMethod);
        mCoverage.setBlockInstrumented(d.getHandle(), instrumented);
    }
    static void setLimits(DiscreteIntegratorBlock& d, double lower, double upper)
    {
        // The callers run this before CheckPrmsAndCreateDlgPrmCache, so the limits are in place
        // when the cache is built. The arguments come as lower, upper, although the upper value is
        // stored first.
        d.setGrBooleanParamValue(Prm::LIMIT_OUTPUT, true);
        d.setEvaledDlgPrmValue("UpperSaturationLimit", dxCreateDoubleScalar(upper));
        d.setEvaledDlgPrmValue("LowerSaturationLimit", dxCreateDoubleScalar(lower));
    }
    // Which simulation-status settings the context reports.
    void reportSettings(std::initializer_list<int> settings)
    {
        // The settings are copied into a vector that the lambda captures by value, because the
        // scripted answer is used long after the initializer list has gone. Argument 1 of the
        // recorded call is the setting number; a setting not in the list is answered with false.
        std::vector<int> on(settings);
        b.blockContext().rec.answerWith("querySimStatusSetting", [on](const vntest::RecordedCall& call) {
            return std::find(on.begin(), on.end(), call.arg<int>(1)) != on.end();
        });
    }
    // Compiles the diagram (the block's ports get their compiled widths), then gives the block its rate.
    void compileWithRate(DiscreteIntegratorBlock& d, double period)
    {
        // A positive period makes a discrete rate; the tests of triggered blocks pass -1.0 here,
        // and mHasTrigTs is expected to be true for them.
        b.compile();
        setRate(d, period);
    }
    static std::string dworkName(const DiscreteIntegratorBlock& d, int index)
    {
        // A negative index means that the set-up added no such work vector. Turning it into a
        // fixed text lets the tables state presence and absence in the same string column and
        // avoids asking the block for a name at index -1.
        return index < 0 ? std::string("<none>") : d.getCompDWorkName(index);
    }

    // Decisions and saturations are looked up by block handle, so the several blocks that a
    // looping test creates keep separate entries in this one object.
    VnModelCoverage mCoverage;
};

TEST_F(DintgSetupTest, TheRunTimeMethodsFollowModeCoverageAndInitialConditionSource)
{
    using D = DintgBuiltinDtSup<double, CoverageDecision>;
    using DN = DintgBuiltinDtSup<double, CoverageDecisionDummy>;
    using S = DintgBuiltinDtSup<float, CoverageDecision>;
    using SN = DintgBuiltinDtSup<float, CoverageDecisionDummy>;
    using Fcn = DiscreteIntegratorBlock::RunTimeFcn;
    // The rows cross three input types with coverage on or off and an internal or external initial
    // condition, twelve in all. Coverage changes the output method alone: the update column holds
    // the CoverageDecisionDummy variant for double and single even in the covered rows, and one
    // and the same function for fixed point.
    struct Row {
        int type; // input 0's type: 4 int16 (fixed point), 0 double, 1 single
        bool coverage;
        bool externalIC;
        Fcn output;
        Fcn update;
    } rows[] = {
        {4, true, false, &DintgFixptInternalICOutputFcnCov, &DintgFixptCompiledUpdateFcn},
        {4, true, true, &DintgFixptExternalICOutputFcnCov, &DintgFixptCompiledUpdateFcn},
        {4, false, false, &DintgFixptInternalICOutputFcn, &DintgFixptCompiledUpdateFcn},
        {4, false, true, &DintgFixptExternalICOutputFcn, &DintgFixptCompiledUpdateFcn},
        {0, true, false, &D::DintgBuiltinInternalICOutputFcn, &DN::DintgBuiltinCompiledUpdateFcn},
        {0, true, true, &D::DintgBuiltinExternalICOutputFcn, &DN::DintgBuiltinCompiledUpdateFcn},
        {0, false, false, &DN::DintgBuiltinInternalICOutputFcn, &DN::DintgBuiltinCompiledUpdateFcn},
        {0, false, true, &DN::DintgBuiltinExternalICOutputFcn, &DN::DintgBuiltinCompiledUpdateFcn},
        {1, true, false, &S::DintgBuiltinInternalICOutputFcn, &SN::DintgBuiltinCompiledUpdateFcn},
        {1, true, true, &S::DintgBuiltinExternalICOutputFcn, &SN::DintgBuiltinCompiledUpdateFcn},
        {1, false, false, &SN::DintgBuiltinInternalICOutputFcn, &SN::DintgBuiltinCompiledUpdateFcn},
        {1, false, true, &SN::DintgBuiltinExternalICOutputFcn, &SN::DintgBuiltinCompiledUpdateFcn},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        // The arguments after the block are the reset kind, then the flags for an external initial
        // condition, a saturation port and a state port. With a reset present the reset port is
        // input 1, so an external initial condition moves to input 2.
        configure(d, 1, r.externalIC, false, false); // a rising reset: a decision to cover
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        compileWithRate(d, 0.1);
        coverBlock(d, r.coverage);
        // This setter applies the type rule to the tied ports, so an initial-condition port on
        // input 2 needs no call of its own. The reset port is not tied and gets its type
        // separately on the next line.
        d.setCompInputPortDataTypeFcn(0, r.type); // the internal rule ties output and IC port
        d.setCompInputPortDataType(1, VN_DTYPE_BOOLEAN);
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mOutputFcn, r.output);
        EXPECT_EQ(d.mUpdateFcn, r.update);
        // The record exists for the int16 rows and stays null for double and single, so code that
        // reads mFixptRec has to test the pointer first.
        EXPECT_EQ(d.mFixptRec != nullptr, r.type == 4);
        // The reset decision is defined whether or not the tool instruments the block.
        const auto* decisions = mCoverage.findDecisions(d.getHandle());
        // The two fatal checks guard the calls to front() below, which would be undefined on a
        // null pointer or an empty list.
        ASSERT_NE(decisions, nullptr);
        ASSERT_EQ(decisions->size(), 1U);
        EXPECT_EQ(decisions->front().numOutcomes, 2);
        EXPECT_EQ(decisions->front().textKey, "MSG_VN_DINTEGRATOR_RESET_SCAL");
    }
}

TEST_F(DintgSetupTest, FixedPointRecordOfAnInt16IntegratorUnderTheInternalRule)
{
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {1.0}, 3.0);
    configure(d, 0, false, true, false);
    setLimits(d, -100.0, 100.0);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    // The rate has to be known before input 0 gets its type, because the internal rule derives the
    // output slope from it: period 0.25 x input slope 1 x gain 1 gives 0.25.
    compileWithRate(d, 0.25);
    d.setCompInputPortDataTypeFcn(0, VN_DTYPE_INT16);
    // The output type is read back rather than assumed, since it is registered while the input
    // type is being set. The saturation port has received int8 by the same moment, before the
    // set-up runs.
    const int y = d.getCompOutputPortDataType(0);
    EXPECT_EQ(d.getCompOutputPortDataType(1), VN_DTYPE_INT8);
    d.DoPostPropagationTasks();

    const DintgFixptRec* rec = d.mFixptRec;
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->mU.dataType.dataTypeId, VN_DTYPE_INT16);
    EXPECT_EQ(rec->mY.dataType.dataTypeId, y);
    // A slope is kept as a fraction and a power of two, so neither field alone is the slope. For
    // 0.25 the product may be 1 x 2^-2.
    EXPECT_DOUBLE_EQ(rec->mY.dataType.fracSlope * std::ldexp(1.0, rec->mY.dataType.exponent), 0.25);
    // Weighted sample time x Su / Sy = 0.25 x 1 / 0.25 = 1, held exactly by int16.
    const VNTypeSys::DataTypeTable* table = d.getGrDataTypeTable();
    EXPECT_EQ(table->getDataTypeBaseId(rec->mWSuDataTypeId), VN_DTYPE_INT16);
    EXPECT_EQ(table->getDataTypeFixptSlope(rec->mWSuDataTypeId), 1.0);
    EXPECT_EQ(rec->mWBuDataTypeId, -1) << "input bias 0";
    // Gain 1 everywhere in fixed point: no run-time gain; no bias either.
    EXPECT_TRUE(d.mGainIsOne);
    // With gain 1 and coefficient 1 the product has no effect, and with input bias 0 there is
    // nothing to add. Run-time parameters 0 and 1 are therefore absent, and a reader of their
    // values must check the present flag first.
    EXPECT_TRUE(d.mBiasIsZero);
    EXPECT_FALSE(d.getCompRTP(0).present);
    EXPECT_FALSE(d.getCompRTP(1).present);
    // The initial condition and the limits in output 0's type (slope 0.25): stored 12, +-400.
    ASSERT_NE(rec->mIC.pValues, nullptr);
    // Exact comparison is valid for all three values because 3, 100 and -100 are whole multiples
    // of the slope 0.25, so storing them loses nothing.
    EXPECT_EQ(fxpScGetRealWorldValue(rec->mIC.pValues, rec->mIC.dataType), 3.0);
    ASSERT_NE(rec->mpUpperSat, nullptr);
    EXPECT_EQ(fxpScGetRealWorldValue(rec->mpUpperSat->pValues, rec->mpUpperSat->dataType), 100.0);
    EXPECT_EQ(fxpScGetRealWorldValue(rec->mpLowerSat->pValues, rec->mpLowerSat->dataType), -100.0);
    // No state port: the state's properties are the output's.
    EXPECT_EQ(rec->mpStateY, &rec->mY);
    EXPECT_EQ(rec->mpStatePortProps, &rec->mStatePortProps);
    // The saturation port's three values in int8.
    ASSERT_NE(rec->mpSatPortValues, nullptr);
    // Each entry is raw storage in the saturation port's type, so it is copied out bytewise. One
    // byte is enough because that type is int8; a wider port type would need a wider copy.
    const std::int8_t expected[3] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        std::int8_t v = 99;
        std::memcpy(&v, rec->mpSatPortValues[i], 1);
        EXPECT_EQ(v, expected[i]);
    }
    EXPECT_EQ(rec->mSatPortProps.loggingDataTypeId, VN_DTYPE_INT8);
    // The flag is true here, where there is no bias and mWBuDataTypeId is -1, and also in the test
    // with a biased input. It does not tell whether a bias exists; mBiasIsZero and the type id do.
    EXPECT_TRUE(rec->mBiasIsAdded);
}

TEST_F(DintgSetupTest, AGainOtherThanOneAndABiasedInputMakeRunTimeGainAndBias)
{
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {3.0});
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 0);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, 0.5);
    // Input int16 with slope 1 and bias 2; output int32 with slope 0.5.
    fxpDataTypeProp u = fxpGetDataTypeProperties(&d, VN_DTYPE_INT16);
    // The input's real value is now stored integer x 1 + 2. The changed properties become a new
    // data type by registration, which hands back the id that the ports take.
    u.bias = 2.0;
    int uType = -1;
    ASSERT_EQ(fxpDataTypeRegisterWithCheck(&d, u, &uType), nullptr);
    fxpDataTypeProp yProp = fxpGetDataTypeProperties(&d, VN_DTYPE_INT32);
    // Writing 0.5 straight into the fraction leaves the slope unnormalized, so the properties are
    // normalized before they are registered; the real slope remains 0.5.
    yProp.fracSlope = 0.5;
    fxpSlopeNormalize(&yProp);
    int yType = -1;
    ASSERT_EQ(fxpDataTypeRegisterWithCheck(&d, yProp, &yType), nullptr);
    // Both types are set with the direct setters instead of the rule-applying ones. The rule would
    // derive the output type from the input, and the slopes 1 and 0.5 used in the arithmetic below
    // could not be chosen independently.
    d.setCompInputPortDataType(0, uType);
    d.setCompOutputPortDataType(0, yType);
    d.DoPostPropagationTasks();

    ASSERT_NE(d.mFixptRec, nullptr);
    // gc = 0.5 x 1 / 0.5 = 1, so gain 3; bc = 0.5 x 2 / 0.5 = 2, so bias 6; WBu: int32's container.
    ASSERT_TRUE(d.getCompRTP(0).present);
    EXPECT_EQ(d.getCompRTP(0).name, "gainval");
    // The gain parameter is stored in the record's WSu type, so its bytes mean 3 only when read
    // through that type's slope. The bias parameter is likewise read through the WBu type below.
    EXPECT_EQ(d.getCompRTP(0).dataType, d.mFixptRec->mWSuDataTypeId);
    const fxpDataTypeProp wsu = fxpGetDataTypeProperties(&d, d.mFixptRec->mWSuDataTypeId);
    EXPECT_EQ(fxpScGetRealWorldValue(d.getCompRTP(0).value.get(), wsu), 3.0);
    EXPECT_EQ(d.mFixptRec->mWBuDataTypeId, VN_DTYPE_INT32);
    ASSERT_TRUE(d.getCompRTP(1).present);
    EXPECT_EQ(d.getCompRTP(1).name, "gainbias");
    const fxpDataTypeProp wbu = fxpGetDataTypeProperties(&d, VN_DTYPE_INT32);
    EXPECT_EQ(fxpScGetRealWorldValue(d.getCompRTP(1).value.get(), wbu), 6.0);
    EXPECT_TRUE(d.mFixptRec->mBiasIsAdded);
}

TEST_F(DintgSetupTest, LimitsOutsideTheOutputRangeDropTheSaturationAndItsDecision)
{
    const double inf = std::numeric_limits<double>::infinity();
    // An int8 output covers -128 to 127, so infinite limits can never bind and saturation is
    // dropped. In the second row the upper limit is still infinite, yet one limit that can bind
    // keeps the saturation as a whole. In the third, tunable limits may change later, so their
    // present values prove nothing.
    struct Case {
        double lower, upper;
        bool tunable;
        bool saturate;
    } cases[] = {
        {-inf, inf, false, false},
        {-128.0, inf, false, true},  // the smallest int8 value itself can bind
        {-inf, inf, true, true},     // tunable limits are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        setLimits(d, c.lower, c.upper);
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 3);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        compileWithRate(d, 1.0);
        // Coverage is ready but the block is not instrumented. The saturation entries checked
        // below therefore depend on whether the saturation survives, not on instrumentation.
        coverBlock(d, false);
        // The context is shared by all the blocks of the test, so the answer has to be set anew in
        // each pass before the set-up asks for it.
        b.blockContext().rec.answer<bool>("isParameterTunable", c.tunable);
        d.setCompInputPortDataType(0, VN_DTYPE_INT8);
        d.setCompOutputPortDataType(0, VN_DTYPE_INT8);
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mSaturate, c.saturate);
        // The two limit parameters keep their places 3 and 4 in every row, including the one where
        // the saturation is dropped. Their presence must not be taken as a sign that mSaturate is
        // true.
        EXPECT_EQ(d.getCompRTP(3).name, "UpperSat");
        EXPECT_EQ(d.getCompRTP(4).name, "LowerSat");
        EXPECT_EQ(d.getCompRTP(3).isRTPrmPotentiallyTunable(&d), c.tunable);
        const auto* saturations = mCoverage.findSaturations(d.getHandle());
        EXPECT_EQ(saturations != nullptr, c.saturate);
        if (saturations != nullptr) {
            ASSERT_EQ(saturations->size(), 1U);
            EXPECT_EQ(saturations->front().numOutcomes, 2);
            EXPECT_EQ(saturations->front().lowerKey, "MSG_VN_DINTEGRATOR_LL_SCAL");
            EXPECT_EQ(saturations->front().upperKey, "MSG_VN_DINTEGRATOR_UL_SCAL");
            EXPECT_EQ(saturations->front().secondCount, 0);
        }
    }
}

TEST_F(DintgSetupTest, AnInitialConditionOnALimitSuppressesTheSaturationPortCache)
{
    // Setting 5 is reported as on for both passes, so the initial condition is the one thing that
    // differs between them. The value 0 lies inside the limits and leaves the cache in place; 5
    // equals the upper limit and removes it.
    reportSettings({5});
    for (const double ic : {0.0, 5.0}) {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0}, ic);
        configure(d, 0, false, true, false);
        setLimits(d, -5.0, 5.0);
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 3);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        compileWithRate(d, 1.0);
        d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mICOnLimit, ic == 5.0);
        EXPECT_EQ(dworkName(d, d.mSatPortCacheDWorkIdx), ic == 5.0 ? "<none>" : "SatPortCache");
    }
}

TEST_F(DintgSetupTest, WorkVectorsOfTriggeredTrapezoidsAndResets)
{
    // PREV_U appears for method 2 without a fixed period. PrevResetState appears for level reset 4
    // but not for sampled level 5. Holding on level needs more than reset 4: methods 0 and 2 hold
    // at period 0.1, while method 1 does not, and neither does method 2 once it is triggered.
    struct Case {
        int method;
        double period;
        int reset; // 0 none, 1 rising, 4 level, 5 sampled level
        const char* prevU;
        const char* prevReset;
        bool holdOnLevel;
    } cases[] = {
        {2, -1.0, 0, "PREV_U", "<none>", false},
        {2, 0.1, 0, "<none>", "<none>", false},
        {0, 0.1, 5, "<none>", "<none>", false},
        {0, 0.1, 4, "<none>", "PrevResetState", true},
        {1, 0.1, 4, "<none>", "PrevResetState", false},
        {2, -1.0, 4, "PREV_U", "PrevResetState", false},
        {2, 0.1, 4, "<none>", "PrevResetState", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.period << " " << c.reset);
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        configure(d, c.reset, false, false, false);
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, c.method);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        compileWithRate(d, c.period);
        d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
        // Input 1 exists only when a reset is configured, so its type must not be set in the rows
        // with reset 0.
        if (c.reset != 0) {
            d.setCompInputPortDataType(1, VN_DTYPE_DOUBLE);
        }
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mHasTrigTs, c.period <= 0.0);
        EXPECT_EQ(dworkName(d, d.mPrevUDWorkIdx), c.prevU);
        EXPECT_EQ(dworkName(d, d.mPrevResetStateDWorkIdx), c.prevReset);
        EXPECT_EQ(d.mResetFlags != nullptr, c.reset != 0) << "a reset buffer with every reset";
        EXPECT_EQ(d.mHoldStateOnLevelReset, c.holdOnLevel);
        // The state has one element because the gain is a scalar.
        EXPECT_EQ(d.getCompDWorkWidth(d.mStateDWorkIdx), 1);
        EXPECT_EQ(d.getCompDWorkUsageFlag(d.mStateDWorkIdx), 1);
    }
}

TEST_F(DintgSetupTest, RepeatedSetUpWithoutAFullEvaluationReplacesBufferAndRecord)
{
    // Setting 3 skips the full evaluation that would free the reset buffer and the record: the
    // set-up itself releases them (LeakSanitizer would report the first ones otherwise).
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {1.0});
    configure(d, 1, false, true, false);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, 0.25);
    d.setCompInputPortDataTypeFcn(0, VN_DTYPE_INT16);
    d.setCompInputPortDataType(1, VN_DTYPE_BOOLEAN);
    // The setting is turned on after the first evaluation above, which therefore runs in full and
    // fills the cache. The evaluations inside the loop are the ones that skip it.
    reportSettings({3});
    for (int run = 0; run < 3; ++run) {
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        // The set-up adds its work vectors to the block, so the count goes back to zero before
        // each run. Without this the vectors of one run would still be counted in the next.
        d.setCompNumDWork(0);
        d.DoPostPropagationTasks();
        EXPECT_NE(d.mResetFlags, nullptr);
        EXPECT_NE(d.mFixptRec, nullptr);
    }
}

TEST_F(DintgSetupTest, IntermediateRepresentationAndJacobianSettings)
{
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {1.0});
    configure(d, 1, true, false, false);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 5);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, 0.1);
    d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
    d.setCompInputPortDataType(1, VN_DTYPE_DOUBLE);
    // Input 2 is the initial-condition port. It is marked as shared beforehand so that the checks
    // below can show the set-up giving it port information of its own and clearing the mark.
    d.getGrInputPort(2)->setInpPortInfoShared(1);
    d.setCompNumJacobianInputs(2);
    d.setCompNumJacobianOutputs(1);
    d.DoPostPropagationTasks();
    EXPECT_TRUE(d.getCompIsInputPortExternInCGIR(0)) << "accumulation trapezoid";
    EXPECT_TRUE(d.getCompIsInputPortExternInCGIR(1)) << "edge reset";
    EXPECT_TRUE(d.getGrInputPort(2)->hasOwnInpPortInfo());
    EXPECT_EQ(d.getGrInputPort(2)->getInpPortInfoShared(), 0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(d.getCompInputPortOptimizeInIR(p));
    }
    EXPECT_TRUE(d.getCompOutputPortOptimizeInIR(0));
    EXPECT_EQ(d.getCompForceEmitLevel(), 2);
    EXPECT_EQ(d.getJacobianFlag(), 1);
    EXPECT_EQ(d.getCompJacobianNumStates(), 1);
    // Two inputs and one output are each raised by one, in line with the single state, so the
    // count is 3 x 2 = 6.
    EXPECT_EQ(d.getCompJacobianNumEntries(), (2 + 1) * (1 + 1));
}

TEST_F(DintgSetupTest, BooleanIsRefusedOnTheTiedPorts)
{
    // raisedKey runs the call and returns the key of the diagnostic it raises, or an empty string
    // if none is raised. The refusal comes from the type setters themselves, before any set-up.
    DiscreteIntegratorBlock& d = evaluated(0, true, false, true); // IC port 1, state port 1
    EXPECT_EQ(raisedKey([&] { d.setCompOutputPortDataTypeFcn(0, VN_DTYPE_BOOLEAN); }), "BlockDoesNotAcceptBoolean");
    EXPECT_EQ(raisedKey([&] { d.setCompOutputPortDataTypeFcn(1, VN_DTYPE_BOOLEAN); }), "BlockDoesNotAcceptBoolean");
    EXPECT_EQ(raisedKey([&] { d.setCompInputPortDataTypeFcn(1, VN_DTYPE_BOOLEAN); }), "BlockDoesNotAcceptBoolean");
    // The reset port takes it.
    DiscreteIntegratorBlock& r = evaluated(1, false, false, false);
    // This is the same call on the same port number as the refused one above. Without an external
    // initial condition, and with a reset, input 1 is the reset port, so the role of the port
    // decides and not its index.
    EXPECT_EQ(raisedKey([&] { r.setCompInputPortDataTypeFcn(1, VN_DTYPE_BOOLEAN); }), "");
}

TEST_F(DintgSetupTest, AWorkVectorThatCannotBeAddedIsReportedAsTheBlocksDiagnostic)
{
    // This answer, together with the initial-condition setting of 1 below, makes "SYSTEM_ENABLE"
    // the first work vector, so a failure at index 0 hits exactly that one.
    b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {1.0});
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, 0.1);
    d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
    VNCompBlock::failDWorkNaming(0); // "SYSTEM_ENABLE" cannot be named
    EXPECT_THROW(d.DoPostPropagationTasks(), vnsv::except::DiagnosticException);
    // The failure switch belongs to the class and not to the block, so it would outlast this test.
    // The check above is non-fatal, which lets this reset run even when the expected exception
    // does not come.
    VNCompBlock::failDWorkNaming(-1);
}

TEST_F(DintgSetupTest, ATriggeredTrapezoidDoublesTheBiasWeightAndPicksItsOwnBiasType)
{
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {1.0});
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 2);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, -1.0); // no elapsed time known: weight 1, halved by the trapezoid
    fxpDataTypeProp u = fxpGetDataTypeProperties(&d, VN_DTYPE_INT16);
    u.bias = 2.0;
    int uType = -1;
    ASSERT_EQ(fxpDataTypeRegisterWithCheck(&d, u, &uType), nullptr);
    fxpDataTypeProp yProp = fxpGetDataTypeProperties(&d, VN_DTYPE_INT16);
    yProp.fracSlope = 0.5;
    fxpSlopeNormalize(&yProp);
    int yType = -1;
    ASSERT_EQ(fxpDataTypeRegisterWithCheck(&d, yProp, &yType), nullptr);
    d.setCompInputPortDataType(0, uType);
    d.setCompOutputPortDataType(0, yType);
    d.DoPostPropagationTasks();

    ASSERT_TRUE(d.mHasTrigTs);
    ASSERT_NE(d.mFixptRec, nullptr);
    // Bias coefficient 0.5 x 2 / 0.5, doubled: 4; WBu holds 4 exactly with the coarsest slope.
    EXPECT_DOUBLE_EQ(d.getCoff(false), 4.0);
    EXPECT_DOUBLE_EQ(d.getCoff(true), 1.0);
    const VNTypeSys::DataTypeTable* table = d.getGrDataTypeTable();
    EXPECT_EQ(table->getDataTypeBaseId(d.mFixptRec->mWBuDataTypeId), VN_DTYPE_INT16);
    // With slope 4 the bias weight 4 is stored as the integer 1. The type is built for this value
    // and is not the output's own type, whose slope is 0.5.
    EXPECT_EQ(table->getDataTypeFixptSlope(d.mFixptRec->mWBuDataTypeId), 4.0);
    ASSERT_TRUE(d.getCompRTP(1).present);
    const fxpDataTypeProp wbu = fxpGetDataTypeProperties(&d, d.mFixptRec->mWBuDataTypeId);
    EXPECT_EQ(fxpScGetRealWorldValue(d.getCompRTP(1).value.get(), wbu), 4.0);
    EXPECT_FALSE(d.getCompRTP(0).present) << "gain coefficient 1 x gain 1";
    EXPECT_EQ(dworkName(d, d.mPrevUDWorkIdx), "PREV_U");
}

TEST_F(DintgSetupTest, ATriggeredIntegratorWeighsByTheElapsedTimeTheEngineKnows)
{
    // A service that reports an elapsed time replaces the fallback weight of 1 that a triggered
    // block otherwise gets. The period passed below is still -1.0, so the 0.4 can come from
    // nowhere else.
    struct Elapsed : VnBlockContext::ElapsedTimeService {
        bool hasElapsedTime(const VNBlock*) const override { return true; }
        double getElapsedTime(const VNBlock*) const override { return 0.4; }
    } elapsed;
    b.blockContext().rec.answer<const VnBlockContext::ElapsedTimeService*>("getElapsedTimeService", &elapsed);
    DiscreteIntegratorBlock& d = fresh();
    setValues(d, {2.0, 3.0});
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    compileWithRate(d, -1.0);
    double w[2] = {0, 0};
    // The buffer needs one element per gain. Each weight is elapsed time x gain: 0.4 x 2 = 0.8 and
    // 0.4 x 3 = 1.2. The coefficient checked after the set-up leaves the gain out and is 0.4.
    d.getWeightedTs(w);
    EXPECT_DOUBLE_EQ(w[0], 0.8);
    EXPECT_DOUBLE_EQ(w[1], 1.2);
    d.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
    d.DoPostPropagationTasks();
    EXPECT_DOUBLE_EQ(d.getCoff(true), 0.4);
    // The script holds the address of a local object, so it has to be removed before that object
    // goes out of scope.
    b.blockContext().rec.clearScript("getElapsedTimeService");
}

} // namespace
