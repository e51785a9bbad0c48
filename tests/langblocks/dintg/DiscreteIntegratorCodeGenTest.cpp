// Code generation of compiled integrators: Src (-> Rst) -> DTI -> Out1 is compiled and set up, the
// block's code is constructed through the construction layer, and the statements of each function
// are read back as the block interface records them (work vector i is "dwork<i>", input p "u<p>",
// output p "y<p>", run-time parameter i "rtp<i>", a constant "<value>:<data type>").

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/XCGCGDIntg.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "tests/langblocks/dintg/DintgRunTimeSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dintgtest;
using Lines = std::vector<std::string>;

// The block interface and context the code generator hands a block.
struct Generator {
    XCGCG::CGIR_Block_IF cg;
    XCGCG::XCGCGCtx context{&cg};

    Lines run(DiscreteIntegratorBlock& block)
    {
        XCG::SFunLayer::reset();
        XCG::BuilderContext builder{&block, &context};
        block.XCGCG(&builder);
        return cg.getStatements();
    }
};

// The lines of one function section (up to the next section).
Lines section(const Lines& all, int id)
{
    const std::string head = "section " + std::to_string(id);
    Lines out;
    bool in = false;
    for (const std::string& line : all) {
        if (line.rfind("section ", 0) == 0) {
            in = line == head;
            continue;
        }
        if (in) {
            out.push_back(line);
        }
    }
    return out;
}

RunSetup doubleSetup(int method, double gain)
{
    RunSetup setup;
    setup.method = method;
    setup.gain = {gain};
    setup.period = 1.0;
    return setup;
}

TEST(DiscreteIntegratorCodeGen, EachMethodEmitsItsOutputAndUpdate)
{
    const std::string wu = "(rtp0 * double(u0) : double)";
    struct Row {
        int method;
        double gain;
        Lines output;
        Lines update;
    } rows[] = {
        // Forward Euler without reset, IC port or limits computes no output, in integration and in
        // accumulation (a double gain is always applied, also when it is 1).
        {0, 2.0, {"y0 = dwork0"}, {"dwork0 = double((double(dwork0) + " + wu + " : double))"}},
        {3, 1.0, {"y0 = dwork0"}, {"dwork0 = double((double(dwork0) + " + wu + " : double))"}},
        // Backward Euler adds the weighted input in the output and copies it into the state.
        {1, 2.0, {"y0 = double((double(dwork0) + " + wu + " : double))"}, {"dwork0 = y0"}},
        // The trapezoid adds the weighted input in both.
        {2, 2.0,
         {"y0 = double((double(dwork0) + " + wu + " : double))"},
         {"dwork0 = double((double(y0) + " + wu + " : double))"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.method);
        DintgRun run(doubleSetup(r.method, r.gain));
        ASSERT_EQ(run.dti.mStateDWorkIdx, 0);
        Generator gen;
        const Lines all = gen.run(run.dti);
        EXPECT_EQ(section(all, 7), r.output);
        EXPECT_EQ(section(all, 8), r.update);
        // No flag work vectors: the enable and disable functions stay empty, start is not selected.
        EXPECT_EQ(section(all, 14), Lines{});
        EXPECT_EQ(section(all, 15), Lines{});
        EXPECT_EQ(section(all, 0), Lines{});
        EXPECT_EQ(XCG::SFunLayer::calls().front(), "create(builtin, 1, 2)");
        EXPECT_EQ(XCG::SFunLayer::calls().back(), "dtor");
    }
}

TEST(DiscreteIntegratorCodeGen, InitialisationLoadsTheInternalIcOnlyWhenTheGeneratorAsks)
{
    DintgRun run(doubleSetup(0, 2.0));
    Generator quiet;
    const Lines none = quiet.run(run.dti);
    EXPECT_EQ(none.front(), "section 7"); // nothing before the output function
    Generator asking;
    asking.cg.setInitializationAnswer(true);
    const Lines all = asking.run(run.dti);
    // g = 1, no bias: the IC is parameter 1.
    EXPECT_EQ(all.front(), "dwork0 = rtp1");
    EXPECT_EQ(all.at(1), "section 7");
}

TEST(DiscreteIntegratorCodeGen, RisingResetFiresOnTheEdgeAndStoresThePreviousSign)
{
    struct Row {
        int resetType;
        Lines lastElse; // what the store does when the input is neither above nor below zero
    } rows[] = {
        // A double can be not a number: only an input equal to zero stores 0.
        {VN_DTYPE_DOUBLE, {"if expr[$@ == $c](u1, 0:0)", "dwork1 = 0:2", "else", "dwork1 = 2:2", "end if"}},
        {VN_DTYPE_INT8, {"dwork1 = 0:2"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.resetType);
        RunSetup setup = doubleSetup(1, 2.0);
        setup.reset = 1;
        setup.resetType = r.resetType;
        DintgRun run(setup);
        ASSERT_EQ(run.dti.mPrevResetStateDWorkIdx, 1);
        ASSERT_FALSE(run.dti.mResetOutputFlag);
        Generator gen;
        const Lines all = gen.run(run.dti);
        const std::string zero = "0:" + std::to_string(r.resetType);

        // Before any section: the previous reset state starts at 2 (no edge can come from it).
        EXPECT_EQ(all.front(), "fill dwork1 2:2");
        const Lines output = section(all, 7);
        ASSERT_GE(output.size(), 3u);
        EXPECT_EQ(output[0], "if cov1 expr[$@ > $c && $@ <= 0](u1, " + zero + ", dwork1)");
        EXPECT_EQ(output[1], "dwork0 = rtp1");
        EXPECT_EQ(output[2], "end if");

        const Lines update = section(all, 8);
        Lines store = {"if expr[$@ > $c](u1, " + zero + ")", "dwork1 = 1:2", "else",
                       "if expr[$@ < $c](u1, " + zero + ")", "dwork1 = -1:2", "else"};
        if (r.resetType == VN_DTYPE_DOUBLE) {
            store.push_back("if expr[$@ == $c](u1, " + zero + ")");
            store.insert(store.end(), {"dwork1 = 0:2", "else", "dwork1 = 2:2", "end if"});
        } else {
            store.push_back("dwork1 = 0:2");
        }
        store.insert(store.end(), {"end if", "end if"});
        ASSERT_GE(update.size(), store.size());
        EXPECT_EQ(Lines(update.end() - static_cast<long>(store.size()), update.end()), store);
        EXPECT_EQ(update.front(), "dwork0 = y0");
    }
}

TEST(DiscreteIntegratorCodeGen, LevelResetWithABooleanInputHoldsTheState)
{
    RunSetup setup = doubleSetup(0, 2.0);
    setup.reset = 4;
    setup.resetType = VN_DTYPE_BOOLEAN;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.mHoldStateOnLevelReset);
    Generator gen;
    const Lines all = gen.run(run.dti);
    EXPECT_EQ(all.front(), "fill dwork1 0:2"); // level modes start from 0
    EXPECT_EQ(section(all, 7).front(), "if cov1 expr[$@ || $@ != 0](u1, dwork1)");
    const Lines update = section(all, 8);
    ASSERT_GE(update.size(), 4u);
    EXPECT_EQ(update[0], "if expr[!$@](u1)");
    EXPECT_EQ(update[1], "dwork0 = double((double(dwork0) + (rtp0 * double(u0) : double) : double))");
    EXPECT_EQ(update[2], "end if");
    // Then the previous-reset store.
    EXPECT_EQ(update[3], "if expr[$@ > $c](u1, 0:8)");
}

TEST(DiscreteIntegratorCodeGen, ForwardEulerLimitsTheStateIntoTheSaturationPort)
{
    RunSetup setup = doubleSetup(0, 2.0);
    setup.limit = true;
    setup.satPort = true;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.mSaturate);
    ASSERT_EQ(run.dti.mSatPortCacheDWorkIdx, -1);
    // g = 1, no bias, internal IC: the limits are parameters 2 and 3.
    EXPECT_EQ(run.dti.getRunTimeParamIndexForCGir(3), 2);
    EXPECT_EQ(run.dti.getRunTimeParamIndexForCGir(4), 3);
    Generator gen;
    const Lines output = section(gen.run(run.dti), 7);
    EXPECT_EQ(output, (Lines{"if cov6x0 expr[$@ >= $](dwork0, rtp2)", "dwork0 = rtp2", "y1 = 1:0", "else",
                             "if cov5x0 expr[$@ <= $](dwork0, rtp3)", "dwork0 = rtp3", "y1 = -1:0", "else", "y1 = 0:0",
                             "end if", "end if", "y0 = dwork0"}));

    // With a saturation-port cache the port is written from the cache: the limit writes no port
    // value but still opens covered ifs.
    run.dti.mSatPortCacheDWorkIdx = 1;
    Generator cached;
    CG::Cfg* cfg = cached.cg.selectFunctionSection(7);
    XCGCG::IRNode* x = cached.cg.getDWorkVar(0);
    run.dti.xcgcgLimit(cfg, &cached.cg, x, x, true, false);
    EXPECT_EQ(cached.cg.getStatements(), (Lines{"section 7", "if cov6x0 expr[$@ >= $](dwork0, rtp2)", "dwork0 = rtp2",
                                                "else", "if cov5x0 expr[$@ <= $](dwork0, rtp3)", "dwork0 = rtp3",
                                                "end if", "end if"}));
    run.dti.mSatPortCacheDWorkIdx = -1;
}

// An int16 accumulation with K 3 takes the gain into the output's slope: the gain is 1 in stored
// integers, so the update adds u without a multiplication, in the containers, and converts the sum
// to the output's scaled type.
TEST(DiscreteIntegratorCodeGen, FixedPointArithmeticIsTypedInTheContainers)
{
    RunSetup setup = doubleSetup(3, 3.0); // accumulation, forward Euler
    setup.type = VN_DTYPE_INT16;
    setup.rndMeth = 0; // Zero
    setup.saturateOnOverflow = true;
    DintgRun run(setup);
    ASSERT_NE(run.dti.mFixptRec, nullptr);
    ASSERT_TRUE(run.dti.mBiasIsZero);
    ASSERT_TRUE(run.dti.mGainIsOne);
    const std::string tY = "fixdt" + std::to_string(run.dti.mFixptRec->mY.dataType.dataTypeId);
    ASSERT_EQ(run.dti.mFixptRec->mY.dataType.containerId, VN_DTYPE_INT16);
    Generator gen;
    const Lines update = section(gen.run(run.dti), 8);
    EXPECT_EQ(update, Lines{"dwork0 = " + tY + "((int16(dwork0) + int16(u0) : int16))"});
}

TEST(DiscreteIntegratorCodeGen, CompactedParameterIndicesAndStateUpdateKinds)
{
    DintgRun run(doubleSetup(0, 2.0));
    DiscreteIntegratorBlock& b = run.dti;
    struct Index {
        bool gainIsOne, biasIsZero, externalIC, saturate;
        int slots[6]; // slots 0..4 and 7
    } indices[] = {
        {false, true, false, true, {0, -1, 1, 2, 3, 0}},
        {false, true, false, false, {0, -1, 1, -1, -1, 0}},
        {true, false, true, true, {-1, 0, -1, 1, 2, 0}},
        {false, false, false, true, {0, 1, 2, 3, 4, 0}},
    };
    for (const Index& row : indices) {
        b.mGainIsOne = row.gainIsOne;
        b.mBiasIsZero = row.biasIsZero;
        b.mICPortIdx = static_cast<std::int8_t>(row.externalIC ? 1 : -1);
        b.mSaturate = row.saturate;
        const int slots[] = {0, 1, 2, 3, 4, 7};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(b.getRunTimeParamIndexForCGir(slots[i]), row.slots[i]) << "slot " << slots[i];
        }
    }
    struct Kind {
        int method;
        bool trig, consistent;
        int type;
    } kinds[] = {{0, false, false, 2}, {0, true, true, 1}, {1, false, false, 1}, {2, false, false, 3},
                 {2, true, false, 1},  {3, false, false, 2}, {4, false, false, 1}, {5, false, false, 3},
                 {9, false, false, 0}};
    for (const Kind& k : kinds) {
        b.mIntegratorMethod = k.method;
        b.mHasTrigTs = k.trig;
        b.mConsistentOutportInit = k.consistent;
        EXPECT_EQ(b.getStateUpdateType(), k.type) << "method " << k.method;
    }
}

TEST(DiscreteIntegratorCodeGen, ConstructionFailuresRaiseTheLayersLastError)
{
    DintgRun run(doubleSetup(0, 2.0));
    Generator gen;
    XCG::SFunLayer::reset();
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::SetOuter);
    XCG::BuilderContext builder{&run.dti, &gen.context};
    try {
        run.dti.XCGCG(&builder);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the code constructor could not be attached");
    }
    EXPECT_EQ(XCG::SFunLayer::calls().back(), "dtor");
    EXPECT_TRUE(gen.cg.getStatements().empty());

    XCG::BuilderContext noBlock{nullptr, &gen.context};
    EXPECT_THROW(run.dti.XCGCG(&noBlock), std::runtime_error);
    XCG::SFunLayer::reset();
}

TEST(DiscreteIntegratorCodeGen, IcLoadingAfterTheFirstInitialisationGoesThroughTheLayer)
{
    RunSetup setup = doubleSetup(1, 2.0);
    setup.externalIC = true;
    DintgRun run(setup);
    const int loading = run.dti.mICLoadingDWorkIdx;
    ASSERT_NE(loading, -1);
    ASSERT_FALSE(run.dti.mResetOutputFlag);
    run.dti.mStateInitInOutputDisabled = true;
    const std::string flag = "dwork" + std::to_string(loading);
    Generator gen;
    const Lines all = gen.run(run.dti);
    const Lines first = {"if isFirstInitCond", flag + " = false", "else", flag + " = true", "end if"};
    ASSERT_GE(all.size(), first.size());
    EXPECT_EQ(Lines(all.begin(), all.begin() + 5), first);
    // The output code loads the IC port while the flag is set, then computes unconditionally.
    const Lines output = section(all, 7);
    ASSERT_GE(output.size(), 3u);
    EXPECT_EQ(output[0], "if expr[$@](" + flag + ")");
    EXPECT_EQ(output[1], "dwork0 = u1");
    EXPECT_EQ(output[2], "end if");

    // A failing statement call ends construction with its error.
    Generator failing;
    XCG::SFunLayer::reset();
    XCG::SFunLayer::failNext(XCG::SFunLayer::Op::Assign);
    XCG::BuilderContext builder{&run.dti, &failing.context};
    try {
        run.dti.XCGCG(&builder);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the statement call assign failed");
    }
    EXPECT_EQ(XCG::SFunLayer::calls().back(), "dtor");
    XCG::SFunLayer::reset();
}

} // namespace

namespace {

// Consistent output initialisation of a backward-Euler block: the enable flag and the count of
// initialisations follow the generated protocol (start 0, each initialisation counts to 2, update
// sets 2, the output skips its enable branch while the count is 1).
TEST(DiscreteIntegratorCodeGen, EnableFlagAndInitialisationCountFollowTheGeneratedProtocol)
{
    RunSetup setup = doubleSetup(1, 2.0);
    setup.consistentInit = true;
    setup.icSetting = 1;
    DintgRun run(setup);
    DiscreteIntegratorBlock& b = run.dti;
    ASSERT_NE(b.mSystemEnableDWorkIdx, -1);
    ASSERT_NE(b.mNumInitCondDWorkIdx, -1);
    ASSERT_EQ(b.mICLoadingDWorkIdx, -1);
    b.mStateInitInOutputDisabled = true;
    const std::string se = "dwork" + std::to_string(b.mSystemEnableDWorkIdx);
    const std::string n = "dwork" + std::to_string(b.mNumInitCondDWorkIdx);
    Generator gen;
    const Lines all = gen.run(b);
    // The initialisation code follows the start code in the section selected last.
    EXPECT_EQ(section(all, 0), (Lines{"fill " + n + " 0:3", "if expr[$@ != 2](" + n + ")", n + " = (" + n + " + 1:3)",
                                      "end if"}));
    EXPECT_EQ(section(all, 7),
              (Lines{"if expr[$@ && ($@ != 1)](" + se + ", " + n + ")", "y0 = dwork0", "else",
                     "y0 = double((double(dwork0) + (rtp0 * double(u0) : double) : double))", "end if"}));
    EXPECT_EQ(section(all, 8), (Lines{"fill " + se + " 0:3", "fill " + n + " 2:3", "dwork0 = y0"}));
    EXPECT_EQ(section(all, 14), Lines{"fill " + se + " 1:3"});
    const bool disableCode = (b.getCompFlags2() & (std::uint64_t{1} << 12)) == 0;
    EXPECT_EQ(section(all, 15), disableCode ? Lines{"dwork0 = y0"} : Lines{});
}

} // namespace

namespace {

// Triggered integration weighs the gain by the elapsed time (the time, as the block's elapsed time
// counts no ticks here).
TEST(DiscreteIntegratorCodeGen, TriggeredIntegrationWeighsByTheElapsedTime)
{
    RunSetup setup = doubleSetup(1, 2.0);
    setup.triggered = true;
    DintgRun run(setup);
    ASSERT_TRUE(run.dti.mHasTrigTs);
    Generator gen;
    const Lines all = gen.run(run.dti);
    EXPECT_EQ(section(all, 7),
              Lines{"y0 = double((double(dwork0) + ((rtp0 * elapsedTime : double) * double(u0) : double) : double))"});
    EXPECT_EQ(section(all, 8), Lines{"dwork0 = y0"});
}

// A bias is added, or subtracted when its coefficient was negative, after the weighted input.
TEST(DiscreteIntegratorCodeGen, TheBiasIsAddedOrSubtractedByTheRecordsSign)
{
    RunSetup setup = doubleSetup(3, 3.0);
    setup.type = VN_DTYPE_INT16;
    DintgRun run(setup);
    DiscreteIntegratorBlock& b = run.dti;
    ASSERT_TRUE(b.mGainIsOne);
    b.mBiasIsZero = false; // the bias is then parameter 0 (no gain parameter)
    const std::string tY = "fixdt" + std::to_string(b.mFixptRec->mY.dataType.dataTypeId);
    for (const bool added : {true, false}) {
        b.mFixptRec->mBiasIsAdded = added;
        Generator gen;
        const std::string op = added ? " + " : " - ";
        EXPECT_EQ(section(gen.run(b), 8),
                  Lines{"dwork0 = " + tY + "(((int16(dwork0) + int16(u0) : int16)" + op + "rtp0 : int16))"});
    }
    b.mBiasIsZero = true;
}

} // namespace
