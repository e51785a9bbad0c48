// The Discrete-Time Integrator block: factory, copy, mode queries, capabilities, the state-owner
// role and the release of its fixed-point record.

#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DIntegrtInitialConditionModePrmDesc.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dintgtest;

// Checks a single integrator block in isolation, by setting its dialog values, port indices,
// compiled types and cached members directly and then asking the query under test. The first test
// builds its block through the factory, and the others take one from the fixture's dti(). The
// block context is scripted: its recorder counts the calls it receives and returns answers planted
// with answer(), which stand in for model settings. Expected results therefore depend on the order
// of the steps, since a planted answer or dialog value stays in force for the checks that follow
// it.
class DiscreteIntegratorBlockTest : public DintgTest {};

TEST_F(DiscreteIntegratorBlockTest, FactoryMakesTheDefaultBlockWithItsPortsBitsDialogAndStateOwnerInterface)
{
    std::unique_ptr<VNBlock> made(DiscreteIntegratorBlock::CreateDefaultBlock(&b.blockContext()));
    auto& block = dynamic_cast<DiscreteIntegratorBlock&>(*made);

    EXPECT_EQ(block.getBlockType(), DISCRETEINTEGRATOR_BLOCK);
    EXPECT_EQ(block.getName(), u"Discrete-Time Integrator");
    EXPECT_EQ(block.getGrNumInputPorts(), 1);
    EXPECT_EQ(block.getGrNumOutputPorts(), 1);
    // Only the low byte is compared, so flags above it may change without failing this check.
    EXPECT_EQ(block.getBlockFlags() & 0xFF, 0x0A);
    EXPECT_EQ(block.getAttribWord(), 26804538U);
    // The mask keeps two bits and the expected value is their sum, so both must be set; other bits
    // are ignored.
    EXPECT_EQ(block.getGrFlagWord() & (0x2U | 0x4000U), 0x4002U);
    EXPECT_EQ(block.getDialogInfo()->prmDescs.size(), 34U);
    EXPECT_EQ(block.getDialogInfo()->groupNames,
              (std::vector<std::string>{"Vantric:dialog:Main", "Vantric:dialog:SignalAttributes",
                                        "Vantric:dialog:StateAttributes"}));
    EXPECT_NE(block.getGrDynamicInfo(), nullptr);
    EXPECT_NE(block.getDAMethods(), nullptr);
    // The registry must hand back the one shared interface object, so pointers are compared, not
    // contents.
    EXPECT_EQ(BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(&block),
              DIntStateOwnerPropInterface::getInstance());
    // Freshly made: nothing compiled, no owned buffers, no signal object.
    EXPECT_EQ(block.mFixptRec, nullptr);
    EXPECT_EQ(block.mResetFlags, nullptr);
    EXPECT_EQ(block.mStateSigObj, nullptr);
    EXPECT_TRUE(block.mStateSigObjIsNull);

    // Port positioning of the legacy methods goes to the block context.
    b.blockContext().rec.clearCalls();
    // The call log was emptied just before, so a count of 1 can come only from this call and not
    // from port positioning during creation.
    block.getDAMethods()->positionPorts();
    EXPECT_EQ(b.blockContext().rec.count("positionPorts"), 1U);

    // Gone with the block: the registry forgets it.
    const VNBlock* address = made.get();
    // The raw address had to be saved first, because made.get() is null after the reset and the
    // lookup needs the old key.
    made.reset();
    EXPECT_EQ(BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(address), nullptr);
}

TEST_F(DiscreteIntegratorBlockTest, ACopyCachesOnlyItsPortIndicesAndCarriesItsOwnSignalObject)
{
    // Expected port indices, where -1 means the port does not exist. Input 0 is the signal, reset
    // follows and the IC port comes last, so external IC sits at 2 with a reset port but moves
    // down to 1 without one.
    struct Case {
        const char* reset;
        const char* source;
        int resetIdx;
        int icIdx;
    };
    for (const Case& c : {Case{"rising", "External", 1, 2}, Case{"None", "External", -1, 1},
                          Case{"level", "Internal", 1, -1}, Case{"None", "Internal", -1, -1}}) {
        SCOPED_TRACE(std::string(c.reset) + " " + c.source);
        DiscreteIntegratorBlock& source = dti();
        source.setGrPrmValue(Prm::EXTERNAL_RESET, c.reset);
        source.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, c.source);
        // These members get values that differ from a fresh block's 0 and false, so a copy that
        // carried the cache over would show it.
        source.mIntegratorMethod = 4;
        source.mLimitOutput = true;
        // Real allocations are attached here and on the next line, so a copy that merely
        // duplicated the pointers would share memory with its source. The null checks below rule
        // that out.
        source.mResetFlags = static_cast<std::uint8_t*>(utMalloc(4));
        source.mFixptRec = new DintgFixptRec();
        list().getStateSignalObjectPrmDesc()->getSignalObjectPrmHelper()->set(&source, dxCreateDoubleScalar(7.0));

        std::unique_ptr<VNBlock> cloned(source.Clone());
        auto& copy = dynamic_cast<DiscreteIntegratorBlock&>(*cloned);
        EXPECT_EQ(copy.mResetPortIdx, c.resetIdx);
        EXPECT_EQ(copy.mICPortIdx, c.icIdx);
        EXPECT_EQ(copy.mFixptRec, nullptr);
        EXPECT_EQ(copy.mResetFlags, nullptr);
        EXPECT_EQ(copy.mIntegratorMethod, 0);
        EXPECT_FALSE(copy.mLimitOutput);
        // This must stop the test on failure, since the scalar is read through the pointer below.
        ASSERT_NE(copy.mStateSigObj, nullptr);
        // A different pointer holding the same 7.0 shows that the signal object was duplicated,
        // not shared.
        EXPECT_NE(copy.mStateSigObj, source.mStateSigObj);
        EXPECT_FALSE(copy.mStateSigObjIsNull);
        EXPECT_EQ(dxGetScalar(copy.mStateSigObj), 7.0);
        // Dialog values do travel with the copy, unlike the cached members checked above.
        EXPECT_EQ(text(copy, Prm::EXTERNAL_RESET), text(source, Prm::EXTERNAL_RESET));
    }
}

TEST_F(DiscreteIntegratorBlockTest, TheFixedPointRecordIsReleasedWholeAndTheOutputsPropertiesOnce)
{
    DiscreteIntegratorBlock& block = dti();
    const auto values = [](int n) { return utMalloc(static_cast<std::size_t>(n)); };
    // The two passes cover both owners of the state properties: with a state port they are a
    // separate allocation, without one they alias the record's own mY.
    for (bool statePort : {false, true}) {
        SCOPED_TRACE(statePort);
        auto* rec = new DintgFixptRec();
        rec->mY.pValues = values(8);
        rec->mU.pValues = values(8);
        rec->mIC.pValues = values(8);
        rec->mGain.pValues = values(8);
        rec->mpReset = new fxpArrayProp_tag{{}, 1, values(1), {}};
        rec->mpUpperSat = new fxpArrayProp_tag{{}, 1, values(8), {}};
        rec->mpLowerSat = new fxpArrayProp_tag{{}, 1, values(8), {}};
        rec->mpSatPortY = new fxpArrayProp_tag{{}, 1, values(1), {}};
        // In the aliased case mpStateY points inside the record, so releasing it as a separate
        // object would free mY's values twice and delete memory that was never allocated alone.
        rec->mpStateY = statePort ? new fxpArrayProp_tag{{}, 1, values(8), {}} : &rec->mY;
        // Two levels to release: each of the three value buffers, then the pointer array that
        // holds them.
        rec->mpSatPortValues = static_cast<void**>(utMalloc(3 * sizeof(void*)));
        for (int i = 0; i < 3; ++i) {
            rec->mpSatPortValues[i] = values(1);
        }
        block.mFixptRec = rec;
        // Leak and double-release checks of the sanitizer build watch this.
        block.freeFixptRec();
        EXPECT_EQ(block.mFixptRec, nullptr);
        // A second call on the now null record must do nothing.
        block.freeFixptRec();
    }
}

TEST_F(DiscreteIntegratorBlockTest, FixedPointModeExceptForDoubleOrSingleWithoutLogging)
{
    struct Case {
        const char* what;
        int u;
        int y;
        int reset; // -1: no reset port
        int ic;    // -1: no IC port
        bool logging;
        bool fixpt;
    };
    // The rows that stay out of fixed-point mode have input and output both double or both single,
    // any IC of that same type, a reset of that type or boolean, and no logging request. The other
    // rows each break one of these conditions, or use int16 throughout.
    const Case cases[] = {
        {"single, boolean reset, single IC", 1, 1, 8, 1, false, false},
        {"single, int8 reset", 1, 1, 2, 1, false, true},
        {"double, logging requested", 0, 0, -1, -1, true, true},
        {"double alone", 0, 0, -1, -1, false, false},
        {"double in, single out", 0, 1, -1, -1, false, true},
        {"int16", 4, 4, -1, -1, false, true},
        {"double, single IC", 0, 0, -1, 1, false, true},
        {"double, double reset", 0, 0, 0, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiscreteIntegratorBlock& block = dti();
        // Counts the signal input plus the optional ports. With reset and IC this gives 3, so the
        // IC type goes to port 2; with IC alone it gives 2 and the type goes to port 1.
        const int inputs = 1 + (c.reset >= 0 ? 1 : 0) + (c.ic >= 0 ? 1 : 0);
        block.setGrNumInputPorts(inputs);
        block.mResetPortIdx = static_cast<std::int8_t>(c.reset >= 0 ? 1 : -1);
        block.setCompInputPortDataType(0, c.u);
        block.setCompOutputPortDataType(0, c.y);
        if (c.reset >= 0) {
            block.setCompInputPortDataType(1, c.reset);
        }
        if (c.ic >= 0) {
            block.setCompInputPortDataType(inputs - 1, c.ic);
        }
        fxpSetBlockFixptLoggingDesired(&block, c.logging);
        EXPECT_EQ(block.isInFixptMode(), c.fixpt);
        // The request is withdrawn so that it does not outlive its row.
        fxpSetBlockFixptLoggingDesired(&block, false);
    }
}

TEST_F(DiscreteIntegratorBlockTest, ModeQueriesFollowTheDialogValues)
{
    DiscreteIntegratorBlock& block = dti();
    // Methods 0 to 2 integrate and 3 to 5 accumulate. The cache is set to 5 - method, which always
    // falls in the other group: method 1 caches 4, so a query reading the cache would give the
    // wrong answer.
    for (int method = 0; method <= 5; ++method) {
        block.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, method);
        block.mIntegratorMethod = 5 - method; // the cache is not what the query reads
        EXPECT_EQ(block.isInAccumulatorMode(), method >= 3) << method;
    }
    EXPECT_FALSE(block.hasExternalICPort());
    block.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "External");
    EXPECT_TRUE(block.hasExternalICPort());

    block.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 0);
    EXPECT_EQ(block.getICModeValue(), 0);
    // Setting 2 has no fixed mode of its own. It reads as 0 here and as 1 below, once the context
    // reports consistent output initialisation, although the dialog value stays the same.
    block.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 2);
    EXPECT_EQ(block.getICModeValue(), 0);
    EXPECT_FALSE(block.getConsistentOutportInitializationWithDIntStateOnlyICMode());
    b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
    EXPECT_TRUE(block.getConsistentOutportInitializationWithDIntStateOnlyICMode());
    EXPECT_EQ(block.getICModeValue(), 1);
}

TEST_F(DiscreteIntegratorBlockTest, CapabilitiesAreTheThirteenEntriesInOrder)
{
    DiscreteIntegratorBlock& block = dti();
    const VnBlockCapabilities* caps = block.getCapabilities();
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->set, 0);
    // Vector equality checks order and length as well as content, so adding, dropping or moving an
    // entry fails here. Entry 8 is the only one with a text.
    const std::vector<VnBlockCapabilities::Entry> expected = {
        {1, 1, ""}, {2, 1, ""},  {3, 0, ""},  {4, 1, ""},  {5, 1, ""}, {6, 0, ""}, {7, 0, ""},
        {8, 1, "FnAbsTimeInTrig"}, {9, 1, ""}, {10, 0, ""}, {11, 0, ""}, {12, 1, ""}, {13, 0, ""}};
    EXPECT_EQ(caps->entries, expected);
}

TEST_F(DiscreteIntegratorBlockTest, StateOwnerAnswersFollowTheSwitchAndTheCheckGathersEveryReasonInOrder)
{
    DiscreteIntegratorBlock& block = dti();
    EXPECT_TRUE(block.unnamed09());
    {
        // The override lasts until the closing brace, so the two scopes cannot affect each other.
        // The same block answers differently in each, which shows that the switch is read at call
        // time.
        vnfeature::ScopedValue off(*VNFEAT_AllowExternalAccessToBlockState, 0);
        EXPECT_FALSE(block.getGrIsStateOwnerBlock());
    }
    {
        vnfeature::ScopedValue on(*VNFEAT_AllowExternalAccessToBlockState, 1);
        EXPECT_TRUE(block.getGrIsStateOwnerBlock());
    }

    block.mResetPortIdx = -1;
    block.mICPortIdx = -1;
    block.setGrPrmValue(Prm::INITIAL_CONDITION_SETTING, "State");
    // Null means there is no objection: no reset port, no IC port and the State setting.
    EXPECT_EQ(block.checkStateOwnerBlkAfterBusTypeProp(), nullptr);

    // All four obstacles are set together, so the expected list also proves that the check does
    // not stop at the first one.
    block.mResetPortIdx = 1;
    block.mICPortIdx = 2;
    block.mLimitOutput = true;
    block.setGrPrmValue(Prm::INITIAL_CONDITION_SETTING, "Output");
    EXPECT_EQ(keysOf(block.checkStateOwnerBlkAfterBusTypeProp()),
              (std::vector<std::string>{"StateOwnerResetPort", "StateOwnerInitCondPort",
                                        "StateOwnerDiscIntegratorICMode", "StateOwnerDiscIntegratorLimitOutput"}));

    // Compatibility counts as Output where the model initialises outputs consistently.
    block.mResetPortIdx = -1;
    block.mICPortIdx = -1;
    block.mLimitOutput = false;
    block.setGrEnumParamValue(Prm::INITIAL_CONDITION_SETTING, 2);
    EXPECT_EQ(keysOf(block.checkStateOwnerBlkAfterBusTypeProp()), std::vector<std::string>{});
    // Only this answer changes between the two checks. It turns setting 2 from mode 0 into mode 1,
    // and the IC mode becomes the sole reason.
    b.blockContext().rec.answer<bool>("getConsistentOutportInitialization", true);
    EXPECT_EQ(block.getICModeValue(), 1);
    EXPECT_EQ(keysOf(block.checkStateOwnerBlkAfterBusTypeProp()),
              std::vector<std::string>{"StateOwnerDiscIntegratorICMode"});
}

TEST_F(DiscreteIntegratorBlockTest, TheStateInterfaceNamesTheStateAndReadsOutputZero)
{
    DiscreteIntegratorBlock& block = dti();
    block.setGrParamValue(Prm::STATE_IDENTIFIER, u"xk");
    // Size 3 and type 1 are given to output port 0 only, so the state answers below must come from
    // that port.
    block.setCompOutputPortDims(0, VnDims(3));
    block.setCompOutputPortDataType(0, 1);
    const DIntStateOwnerPropInterface* state = DIntStateOwnerPropInterface::getInstance();
    EXPECT_EQ(state->getStateName(&block), u"xk");
    EXPECT_EQ(state->getStateDims(&block), VnDims(3));
    EXPECT_EQ(state->getStateDataType(&block), 1);
    EXPECT_FALSE(state->getStateComplexSignal(&block));
    EXPECT_EQ(state->getStateSymbolicDims(&block), 0);
}

TEST_F(DiscreteIntegratorBlockTest, TheExecutionBlockIsTheIntegratorsAndCodeGenerationNeedsABuilder)
{
    DiscreteIntegratorBlock& block = dti();
    // The caller owns the new execution block, hence the unique_ptr; the block it points back to
    // belongs elsewhere.
    std::unique_ptr<VNExecBlock> exec(block.CreateExecutionBlock());
    EXPECT_NE(dynamic_cast<DiscreteIntegratorExecBlock*>(exec.get()), nullptr);
    EXPECT_EQ(exec->getOwningBlock(), &block);
    // The execution block refers to itself through execBlock, so this pointer must not be treated
    // as a second owner.
    EXPECT_EQ(exec->execBlock, exec.get());
    // Without the code generator's builder context the construction layer has no block to build for.
    EXPECT_THROW(block.XCGCG(nullptr), std::runtime_error);
}

} // namespace
