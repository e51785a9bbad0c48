// The Discrete-Time Integrator's parameter evaluation (ports kept with their lines, restore on
// failure, missing values), sample-time weights, data-type rules and post-propagation set-up.

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "platform/blockdiagram/blockcore/BlockPortExchange.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using namespace dintgtest;

// Parameter evaluation uses this one mode throughout, so when a block is evaluated twice, the
// difference comes from what the test changed in between. The usual order is values and settings
// first, then evaluation, then rate and port types, then DoPostPropagationTasks, as the later
// steps work on what the earlier ones stored.
constexpr auto kMode = static_cast<vnEvalParamsSimulationMode>(0);

// Builds integrators in a chosen state for the tests. A test that needs an unusual step can call
// the helpers one by one instead of using evaluated().
class DintgEvalTest : public DintgTest {
protected:
    // An integrator with evaluated gain and initial condition, evaluated once.
    DiscreteIntegratorBlock& evaluated(int reset, bool externalIC, bool sat, bool state)
    {
        DiscreteIntegratorBlock& d = fresh();
        // The gain must be there before the evaluation, because a missing value ends it early with
        // the parameters marked as not valid.
        setValues(d, {1.0});
        configure(d, reset, externalIC, sat, state);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        return d;
    }
    // Writes parameters and nothing else. The ports and their index fields change at the next
    // CheckPrmsAndCreateDlgPrmCache, which lets a test hold the old ports for comparison.
    static void configure(DiscreteIntegratorBlock& d, int reset, bool externalIC, bool sat, bool state)
    {
        d.setGrEnumParamValue(Prm::EXTERNAL_RESET, reset);
        d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SOURCE, externalIC ? 1 : 0);
        d.setGrBooleanParamValue(Prm::SHOW_SATURATION_PORT, sat);
        d.setGrBooleanParamValue(Prm::SHOW_STATE_PORT, state);
    }
    static void setValues(DiscreteIntegratorBlock& d, std::initializer_list<double> gain, double ic = 0.0)
    {
        // The gain becomes a row vector with one column per list element, so {2.0, 4.0} gives a 1
        // x 2 matrix. The initial condition is always a scalar.
        dxArray* g = dxCreateDoubleMatrix(1, gain.size());
        std::copy(gain.begin(), gain.end(), dxGetPr(g));
        d.setEvaledDlgPrmValue("gainval", g);
        d.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(ic));
    }
    // A periodic rate; a period of 0 or less gives an asynchronous (triggered) rate.
    static void setRate(DiscreteIntegratorBlock& d, double period)
    {
        if (period > 0) {
            d.registerBlockRate(VNBlock::createRate(period, 0.0));
        } else {
            d.registerBlockRate(std::make_shared<const vnexec::execspec::sampletime::SampleTime>(7, -1.0, -1.0));
        }
    }
    // A new integrator with a name of its own.
    DiscreteIntegratorBlock& fresh()
    {
        // The suffix comes from the number of names so far: the first block is DTIa, the second
        // DTIb. One character is used, so a 27th name would go on with the character after 'z'.
        mNames.push_back(u"DTI" + std::u16string(1, static_cast<char16_t>(u'a' + mNames.size())));
        return dti(mNames.back().c_str());
    }
    std::vector<std::u16string> mNames;
};

TEST_F(DintgEvalTest, ResetPortComingAndGoingMovesTheInitialConditionLine)
{
    DiscreteIntegratorBlock& d = evaluated(0, true, false, false);
    ASSERT_EQ(d.getGrNumInputPorts(), 2);
    EXPECT_EQ(d.mICPortIdx, 1);
    // Kept so that the later checks can compare objects. Finding the same port object at a new
    // position shows that it was moved and not deleted and made again, which would lose its line.
    vnPort* icPort = d.getGrInputPort(1);

    configure(d, 1, true, false, false); // a rising reset comes: the IC port moves to input 2
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    ASSERT_EQ(d.getGrNumInputPorts(), 3);
    EXPECT_EQ(d.getGrInputPort(2), icPort);
    // The port stores its own index, which has to follow the move along with its place in the
    // block's list.
    EXPECT_EQ(icPort->getIndex(), 2);
    EXPECT_EQ(d.mResetPortIdx, 1);
    EXPECT_EQ(d.mICPortIdx, 2);

    configure(d, 0, true, false, false); // the reset goes: the IC port comes back to input 1
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    ASSERT_EQ(d.getGrNumInputPorts(), 2);
    EXPECT_EQ(d.getGrInputPort(1), icPort);
    EXPECT_EQ(d.mResetPortIdx, -1);
    EXPECT_EQ(d.mICPortIdx, 1);
}

TEST_F(DintgEvalTest, SaturationPortGoingMovesTheStatePortToOutputOne)
{
    DiscreteIntegratorBlock& d = evaluated(0, false, true, true);
    ASSERT_EQ(d.getGrNumOutputPorts(), 3);
    // Outputs are [y, sat, state] here. Taking the middle one away must leave this object in place
    // at output 1 and remove the saturation port.
    vnPort* statePort = d.getGrOutputPort(2);
    EXPECT_EQ(d.mSatPortIdx, 1);
    EXPECT_EQ(d.mStatePortIdx, 2);

    configure(d, 0, false, false, true);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    ASSERT_EQ(d.getGrNumOutputPorts(), 2);
    EXPECT_EQ(d.getGrOutputPort(1), statePort);
    EXPECT_EQ(d.mSatPortIdx, -1);
    EXPECT_EQ(d.mStatePortIdx, 1);

    // Two outputs whose port 1 is a state port: classified as state port. Showing the saturation
    // port again adds a port at the end; port 1 keeps its object (and its line).
    configure(d, 0, false, true, true);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    ASSERT_EQ(d.getGrNumOutputPorts(), 3);
    // The object that served as the state port is now the saturation port. The index fields
    // describe the new layout, whatever a port was before.
    EXPECT_EQ(d.getGrOutputPort(1), statePort);
    EXPECT_EQ(d.mSatPortIdx, 1);
    EXPECT_EQ(d.mStatePortIdx, 2);
}

// Evaluation changes the ports before it has finished, so a late failure has to undo that work.
// The first half checks the counts and the kind of port, the second a failure within the undo
// itself.
TEST_F(DintgEvalTest, AFailureAfterThePortsChangedRestoresCountsAndOrder)
{
    DiscreteIntegratorBlock& d = evaluated(1, true, true, false);

    configure(d, 0, false, false, true); // inputs 3 -> 1, outputs [y, sat] -> [y, state]
    // The forced failure strikes after the ports have been rearranged. The switch is static and
    // affects all blocks, so it is turned off again before anything is checked.
    VNBlock::failSignalObjectChecks(true);
    const std::string key = raisedKey([&] { d.CheckPrmsAndCreateDlgPrmCache(kMode); });
    VNBlock::failSignalObjectChecks(false);
    EXPECT_EQ(key, "InternalError");
    // The ports that went come back (as new port objects) in the old numbers and kinds.
    EXPECT_EQ(d.getGrNumInputPorts(), 3);
    // Stops the test if the count is wrong, since the next check goes through the pointer to
    // output 1.
    ASSERT_EQ(d.getGrNumOutputPorts(), 2);
    EXPECT_EQ(d.getGrOutputPort(1)->getKind(), 0) << "a saturation port again, not a state port";
    EXPECT_EQ(d.getGrNumDataOutputPorts(), 2);

    // [y, sat, state] -> [y, state] exchanges outputs 1 and 2; the restore's exchange back fails
    // too and is dropped: the outer failure is the one reported, the counts are back.
    DiscreteIntegratorBlock& e = evaluated(0, false, true, true);
    configure(e, 0, false, false, true);
    VNBlock::failSignalObjectChecks(true);
    // The argument 1 lets the first exchange pass, which is the forward one, and makes the
    // exchange back fail. Passing -1 turns this off again.
    BlockUtilities::failPortExchanges(1);
    std::string again;
    // The message argument is wanted here and not just the key, because it names the call that
    // failed and so shows which of the two failures was reported.
    try {
        e.CheckPrmsAndCreateDlgPrmCache(kMode);
    } catch (const vnsv::except::DiagnosticException& ex) {
        again = std::get<std::string>(ex.get_message_id().getArguments().at(0));
    }
    BlockUtilities::failPortExchanges(-1);
    VNBlock::failSignalObjectChecks(false);
    EXPECT_EQ(again, "BlkSigobjInitialValueCheckOrUpdateEDPState");
    // Just the count is checked, as the exchange that would have brought back the order was
    // dropped.
    EXPECT_EQ(e.getGrNumOutputPorts(), 3);
}

TEST_F(DintgEvalTest, AnInvalidOutputCountIsAnInternalErrorAndTheInputsAreRestored)
{
    DiscreteIntegratorBlock& d = evaluated(0, false, false, false);
    // The block has at most three outputs: the signal, the saturation port and the state port.
    // Four matches no known layout.
    d.setGrNumOutputPorts(4, nullptr);
    // Asks for a reset port as well, so there is an input change to take back: the count must end
    // at 1, not 2. The outputs stay at the 4 they had on entry.
    configure(d, 1, false, false, false);
    try {
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(std::get<std::string>(e.get_message_id().getArguments().at(0)), "DiscreteIntegratorEvalParamsFcn");
    }
    EXPECT_EQ(d.getGrNumInputPorts(), 1);
    EXPECT_EQ(d.getGrNumOutputPorts(), 4);
}

TEST_F(DintgEvalTest, MissingValuesStopEarlyButKeepTheNewPortIndices)
{
    DiscreteIntegratorBlock& d = evaluated(0, true, false, false);
    // Set by hand to differ from the parameter, which becomes 0 below. If the full evaluation ran,
    // it would overwrite the 1.
    d.mIntegratorMethod = 1;
    configure(d, 1, true, false, false);
    d.setEvaledDlgPrmValue("gainval", nullptr);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 0);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    EXPECT_FALSE(d.mPrmsValid);
    EXPECT_EQ(d.getGrNumInputPorts(), 3);
    EXPECT_EQ(d.mResetPortIdx, 1); // not the stale IC index 1 read as reset
    EXPECT_EQ(d.mICPortIdx, 2);
    EXPECT_EQ(d.mIntegratorMethod, 1); // the full evaluation did not run
    d.InitOrCheckPreCompileData();
    EXPECT_TRUE(d.getPreCompFixedInMinorStep());
    // The block knows its reset port at input 1 by now, but it is not declared while the
    // parameters are not valid.
    EXPECT_EQ(d.getPreCompResetPortIndex(), -1); // only the fixed declarations
}

TEST_F(DintgEvalTest, PreCompileDeclarationsFollowTheCachedValues)
{
    // Methods 0 and 3 compute the output without the current input, so input 0 has no direct
    // feedthrough. The other four methods use the input in the same step.
    struct Case {
        int method;
        bool feedthrough;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        // Gives the inputs [u, reset, initial condition] and the outputs [y, sat], the numbering
        // behind the port indices below.
        configure(d, 1, true, true, false);
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, c.method);
        d.setGrPrmValue(Prm::OUT_DATA_TYPE_STR, "int16");
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        d.InitOrCheckPreCompileData();
        EXPECT_EQ(d.getPreCompInputPortDirectFeedthrough(0), c.feedthrough) << c.method;
        EXPECT_EQ(d.getPreCompOutputPortDataType(0), 4);
        EXPECT_EQ(d.getPreCompOutputPortDataType(1), 2) << "int16 output gives the saturation port int8";
        // The initial-condition input takes the output's type, int16, as its value goes into the
        // state.
        EXPECT_EQ(d.getPreCompInputPortDataType(2), 4);
        EXPECT_TRUE(d.getPreCompInputPortDirectFeedthrough(1));
        EXPECT_TRUE(d.getPreCompInputPortNeededInStart(2));
        EXPECT_EQ(d.getPreCompStateExecSemantics(), 0);
        EXPECT_FALSE(d.getPreCompOutputPortComputableInStart(0));
    }
}

TEST_F(DintgEvalTest, WeightedSampleTimes)
{
    // With gains 2 and 4, trapezoidal integration halves the period: 2 x 0.1 / 2 = 0.1 and 4 x 0.1
    // / 2 = 0.2. Accumulation leaves the period out, so 2 / 2 = 1 and 4 / 2 = 2. The maximum is
    // the larger of the two elements.
    struct Case {
        int method;
        double period; // <= 0: no rate period (triggered)
        double first, second, max;
    } cases[] = {
        {2, 0.1, 0.1, 0.2, 0.2},  // integration trapezoidal
        {5, 0.1, 1.0, 2.0, 2.0},  // accumulation trapezoidal
        {0, 0.1, 0.2, 0.4, 0.4},  // forward Euler
        {1, -1.0, 2.0, 4.0, 4.0}, // triggered, no elapsed time known: weight 1
    };
    for (const Case& c : cases) {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {2.0, 4.0});
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, c.method);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        setRate(d, c.period);
        double w[2] = {0, 0};
        d.getWeightedTs(w);
        EXPECT_DOUBLE_EQ(w[0], c.first) << c.method;
        EXPECT_DOUBLE_EQ(w[1], c.second) << c.method;
        // Starts at a value that no row expects, so a call that wrote nothing would be noticed.
        double m = -1;
        d.getMaximalWeightedTsamp(&m);
        EXPECT_DOUBLE_EQ(m, c.max);
    }
}

TEST_F(DintgEvalTest, DoubleGainOfOneStillMakesAGainArray)
{
    DiscreteIntegratorBlock& d = evaluated(0, false, false, false);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 0);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    // Gain 1 x period 1 gives a weight of exactly 1. In double the array is made even so and
    // mGainIsOne stays false, unlike the int16 case, where a weight of 1 removes the run-time
    // gain.
    setRate(d, 1.0);
    d.setCompInputPortDataType(0, 0);
    d.setCompOutputPortDataType(0, 0);
    void* gain = nullptr;
    void* bias = nullptr;
    d.convertRunTimeWeight(&gain, &bias);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(bias, nullptr);
    double g = 0;
    std::memcpy(&g, gain, sizeof g);
    EXPECT_EQ(g, 1.0);
    EXPECT_FALSE(d.mGainIsOne);
    // The caller owns the converted gain and has to free it. The bias is null here and needs no
    // release.
    utFree(gain);
}

TEST_F(DintgEvalTest, OutputTypeRuleTiesThePortsAndGuardsTheSaturationPort)
{
    DiscreteIntegratorBlock& d = evaluated(0, true, true, true);
    // One offer at output 0 settles four ports: the state output and the initial-condition input
    // take the same type, and the saturation output becomes int8.
    d.setCompOutputPortDataTypeFcn(0, 4); // int16
    EXPECT_EQ(d.getCompOutputPortDataType(0), 4);
    EXPECT_EQ(d.getCompOutputPortDataType(1), 2);
    EXPECT_EQ(d.getCompOutputPortDataType(2), 4);
    EXPECT_EQ(d.getCompInputPortDataType(1), 4);

    DiscreteIntegratorBlock& s = evaluated(0, false, true, false);
    s.setCompOutputPortDataTypeFcn(0, 1);
    EXPECT_EQ(s.getCompOutputPortDataType(1), 1);

    DiscreteIntegratorBlock& u = evaluated(0, false, true, false);
    // Type 3 is refused for the saturation port and int8 is accepted right after on the same
    // block, so a refused offer leaves the port open for another.
    EXPECT_EQ(raisedKey([&] { u.setCompOutputPortDataTypeFcn(1, 3); }), "DiscNonSupportSaturPortType");
    u.setCompOutputPortDataTypeFcn(1, 2);
    EXPECT_EQ(u.getCompOutputPortDataType(1), 2);
    // The rule works in one direction: a type at the saturation port says nothing about output 0,
    // which stays unresolved at -1.
    EXPECT_EQ(u.getCompOutputPortDataType(0), -1);
    EXPECT_EQ(raisedKey([&] { u.setCompOutputPortDataTypeFcn(0, 8); }), "BlockDoesNotAcceptBoolean");
    // Output 0 already int16: offering double conflicts.
    u.setCompOutputPortDataTypeFcn(0, 4);
    EXPECT_EQ(raisedKey([&] { u.setCompOutputPortDataTypeFcn(0, 0); }), "DiscInvDisagreeInternalRuleDType");
}

TEST_F(DintgEvalTest, InternalRuleScalesAnIntegerInputByTheLargestWeight)
{
    DiscreteIntegratorBlock& d = evaluated(0, false, false, false);
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    setRate(d, 0.25);
    d.setCompInputPortDataTypeFcn(0, 4); // int16, slope 1
    const int y = d.getCompOutputPortDataType(0);
    const VNTypeSys::DataTypeTable* table = d.getGrDataTypeTable();
    ASSERT_NE(table, nullptr);
    // The input slope 1 times the largest weight, gain 1 x period 0.25 x 1 for backward Euler,
    // gives 0.25. The base type stays int16 and the scale is carried by the slope.
    EXPECT_DOUBLE_EQ(table->getDataTypeFixptSlope(y), 0.25);
    EXPECT_EQ(table->getDataTypeFixptBias(y), 0.0);
    EXPECT_EQ(table->getDataTypeBaseId(y), 4);

    DiscreteIntegratorBlock& f = evaluated(0, false, false, false);
    setRate(f, 0.25);
    f.setCompInputPortDataTypeFcn(0, 0);
    // A double input needs no scaling, so the output is plain double at the same rate.
    EXPECT_EQ(f.getCompOutputPortDataType(0), 0);
}

TEST_F(DintgEvalTest, DefaultTypesGoToTheUnresolvedPorts)
{
    DiscreteIntegratorBlock& d = evaluated(1, false, false, false);
    d.setCompInputPortDataType(0, 6); // int32: the context's default (double) for the rest
    d.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(d.getCompInputPortDataType(1), 0);
    EXPECT_EQ(d.getCompOutputPortDataType(0), 0);

    DiscreteIntegratorBlock& s = evaluated(1, false, false, false);
    // Type 1 at the input is passed on to the open ports, whereas the int32 input above made them
    // double.
    s.setCompInputPortDataType(0, 1);
    s.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(s.getCompInputPortDataType(1), 1);
    EXPECT_EQ(s.getCompOutputPortDataType(0), 1);
}

TEST_F(DintgEvalTest, SetUpOfADoubleBackwardEulerIntegrator)
{
    VNBlock& in = b.add(INPORT_BLOCK, u"In1", 0, 1);
    DiscreteIntegratorBlock& d = dti();
    VNBlock& out = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.connect(in, 0, d, 0);
    b.connect(d, 0, out, 0);
    setValues(d, {2.0});
    d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
    d.CheckPrmsAndCreateDlgPrmCache(kMode);
    d.InitOrCheckPreCompileData();
    // The rate is given for compilation here, and the compiled rate is registered by hand
    // afterwards with the same period of 0.1.
    d.setPreCompBlockRateSpec(0.1, 0.0);
    b.compile();
    setRate(d, 0.1);
    d.setCompInputPortDataTypeFcn(0, 0);
    d.setCompOutputPortDataTypeFcn(0, 0);
    d.DoPostPropagationTasks();

    EXPECT_FALSE(d.mHasTrigTs);
    // The number of slots is fixed at five, and a slot that is not needed is marked as not
    // present. Slots 3 and 4 belong to the limits, which are off here.
    ASSERT_EQ(d.getCompNumRTPs(), 5);
    ASSERT_TRUE(d.getCompRTP(0).present);
    EXPECT_EQ(d.getCompRTP(0).name, "gainval");
    double g = 0;
    std::memcpy(&g, d.getCompRTP(0).value.get(), sizeof g);
    EXPECT_DOUBLE_EQ(g, 0.2);
    EXPECT_FALSE(d.getCompRTP(1).present);
    EXPECT_TRUE(d.getCompRTP(2).present);
    EXPECT_EQ(d.getCompRTP(2).name, "IC");
    EXPECT_FALSE(d.getCompRTP(3).present);
    ASSERT_GE(d.mStateDWorkIdx, 0);
    EXPECT_EQ(d.getCompDWorkWidth(d.mStateDWorkIdx), 1);
    // Backward Euler uses the current input, so no work vector is made for this index and it stays
    // at -1.
    EXPECT_EQ(d.mPrevUDWorkIdx, -1);
    EXPECT_EQ(d.mOutputFcn, &(DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn));
    EXPECT_EQ(d.mUpdateFcn, &(DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinCompiledUpdateFcn));
}

TEST_F(DintgEvalTest, LimitsThatCanNeverBindDropTheSaturation)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinite limits on both sides cannot bind. The lowest finite double still can, as minus
    // infinity lies below it, so the second row keeps the saturation. In the third row the initial
    // condition 5 equals the upper limit, which sets mICOnLimit.
    struct Case {
        double lower, upper, ic;
        bool saturate, icOnLimit;
    } cases[] = {{-inf, inf, 0.0, false, false}, {-std::numeric_limits<double>::max(), inf, 0.0, true, false}, {-5.0, 5.0, 5.0, true, true}};
    for (const Case& c : cases) {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0}, c.ic);
        d.setEvaledDlgPrmValue("UpperSaturationLimit", dxCreateDoubleScalar(c.upper));
        d.setEvaledDlgPrmValue("LowerSaturationLimit", dxCreateDoubleScalar(c.lower));
        d.setGrBooleanParamValue(Prm::LIMIT_OUTPUT, true);
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 3);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        // Saturation is still on after the parameter evaluation in all three rows, so a false
        // value later must come from DoPostPropagationTasks.
        ASSERT_TRUE(d.mSaturate);
        setRate(d, 1.0);
        d.setCompInputPortDataType(0, 0);
        d.setCompOutputPortDataType(0, 0);
        d.DoPostPropagationTasks();
        EXPECT_EQ(d.mSaturate, c.saturate);
        EXPECT_EQ(d.mICOnLimit, c.icOnLimit);
        // Both limit parameters remain in their slots even in the row where saturation was
        // dropped.
        EXPECT_TRUE(d.getCompRTP(3).present);
        EXPECT_TRUE(d.getCompRTP(4).present);
    }
}

TEST_F(DintgEvalTest, TriggeredIntegrationInStateModeWithConsistentOutputIsRefused)
{
    // The refusal needs this answer together with initial-condition setting 0 and a triggered
    // rate, so all of them are arranged before the check is called.
    b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
    for (int method : {1, 4}) {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        d.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, method);
        d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 0);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        // Set directly because the check is called on its own here, with no rate registered and no
        // post-propagation run. Of the two methods, the error key is expected for method 1.
        d.mHasTrigTs = true;
        const std::string key = raisedKey([&] { d.verifyStateOnlyICCleanupWithExplicitSampleTime(nullptr); });
        EXPECT_EQ(key, method == 1 ? "DIntInvStateInitTrigTs" : "") << method;
    }
}

} // namespace
