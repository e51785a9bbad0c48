// The root function-call record of a built diagram: its default grouping, the generator and
// asynchronous task lookups, root port-group lookups, info strings, the root-level Mux walk and the
// state owner to accessors printout.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Info = VnFcnCallMgr::RootIOFcnCallInfo;

// Fixture for tests that fill the diagram's function-call record directly and read it back, with
// the engine replaced by a recorder whose answers a test can script.
class RootIOFcnCallInfoTest : public lbtest::LangBlocksTest {
protected:
    // Fetched anew at each use rather than kept; the tests rely on getting the same record each
    // time, since what one call stores the next one reads.
    Info& info() { return GetRootIOFcnCallInfo(&b.diagram()); }
    // Root Inports numbered in the order they are added.
    VNBlock& inport(const std::u16string& name)
    {
        auto& in = dynamic_cast<NumberedPortBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
        // Pre-increment makes the first inport number 1. The port groups count from 0, so In1
        // appears in them as 0 and In3 as 2.
        in.setPortNumber(++mNumInports);
        return in;
    }
    int mNumInports = 0;
    VNBlock& outport(const std::u16string& name) { return b.add(OUTPORT_BLOCK, name, 1, 0, &b.root()); }

    vntest::ScopedEngineContexts contexts;
};

// The stale group added first shows that initialize() empties the list instead of adding to it.
// Without function-call groups, both inports and the outport land in the data group, as zero-based
// indices.
TEST_F(RootIOFcnCallInfoTest, InitializeSetsTheDefaultGroupingOfTheRootGraph)
{
    inport(u"In1");
    inport(u"In2");
    outport(u"Out1");
    info().mRootFcnCallPortGroups.emplace_back(0);
    info().initialize();
    EXPECT_TRUE(info().mRootFcnCallPortGroups.empty());
    EXPECT_EQ(info().mNumRootFcnCallPortGroups, 0);
    EXPECT_EQ(info().mRootDataPortGroup.mDataInputPorts, (std::vector<int>{0, 1}));
    EXPECT_EQ(info().mRootDataPortGroup.mDataOutputPorts, (std::vector<int>{0}));
}

// Both kinds of record hold block addresses, so they must not outlive a compilation. After
// initialize() the generator lookup gives null and the info string is empty, although the blocks
// still exist.
TEST_F(RootIOFcnCallInfoTest, InitializeForgetsTheRecordsOfTheLastCompilation)
{
    VNBlock& in = inport(u"In1");
    VNBlock& gen = b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    info().setRootInportFcnCallGenBlock(&in, &gen);
    info().setBlockRootIOFcnCallInfoStr(&gen, {0});
    info().initialize();
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in), nullptr);
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&gen), "");
}

TEST_F(RootIOFcnCallInfoTest, ASecondGeneratorForOnePortKeepsTheFirst)
{
    VNBlock& in = inport(u"In1");
    VNBlock& first = b.block(CONSTANT_BLOCK, u"G1", 0, 1);
    VNBlock& second = b.block(CONSTANT_BLOCK, u"G2", 0, 1);
    info().initialize();
    // A port without a generator answers null, which callers have to expect.
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in), nullptr);
    info().setRootInportFcnCallGenBlock(&in, &first);
    // The second call for the same inport is ignored, neither replacing the first generator nor
    // raising an error.
    info().setRootInportFcnCallGenBlock(&in, &second);
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in), &first);
}

// Compiled as a referenced model, the key is the engine's counterpart's port number when that is an
// Inport, else the inport's own number minus 1.
TEST_F(RootIOFcnCallInfoTest, TheKeyOfARootInportFollowsItsCounterpartInAReferencedModel)
{
    // In1 is there to take number 1, so that the two inports under test get keys 2 and 3 and the
    // minus-1 rule can hit a real entry.
    inport(u"In1");
    VNBlock& in2 = inport(u"In2");
    VNBlock& in3 = inport(u"In3");
    VNBlock& g1 = b.block(CONSTANT_BLOCK, u"G1", 0, 1);
    VNBlock& g2 = b.block(CONSTANT_BLOCK, u"G2", 0, 1);
    info().setRootInportFcnCallGenBlock(&in2, &g2); // key 2
    info().setRootInportFcnCallGenBlock(&in3, &g1); // key 3
    // Switched after the generators are recorded, so both were stored under the plain port numbers
    // and the lookups alone use the referenced-model key.
    b.diagram().setModelRefTargetType(1);
    contexts.engine.rec.answer<const VNBlock*>("getRootInportCounterpart", &in3);
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in2), &g1); // the counterpart's number 3
    VNBlock& other = b.block(CONSTANT_BLOCK, u"NotAnInport", 0, 1);
    contexts.engine.rec.answer<const VNBlock*>("getRootInportCounterpart", &other);
    // The counterpart is a Constant, so its number is not used. In3's own number 3 gives key 2,
    // where g2 was stored for In2.
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in3), &g2); // 3 - 1
    b.diagram().setModelRefTargetType(0);
    // The counterpart answer is still scripted but no longer matters: with target type 0 the key
    // is the port number 3, which holds g1.
    EXPECT_EQ(info().getRootInportFcnCallGenBlock(&in3), &g1);
}

// The task is stored under the inport's number, while a group names its function-call port from 0.
// Group port 2 therefore looks up 2 + 1 = 3 and finds In3's task; group port 3 looks up 4, where
// nothing was stored, and gives null.
TEST_F(RootIOFcnCallInfoTest, TheAsyncTaskOfAGroupIsThatOfItsFunctionCallPortPlusOne)
{
    inport(u"In1");
    inport(u"In2");
    VNBlock& in3 = inport(u"In3");
    auto& spec = dynamic_cast<AsyncTaskSpecBlock&>(b.add(ASYNCTASKSPEC_BLOCK, u"Spec", 1, 1));
    info().setRootInportFcnCallAsyncTaskSpecBlk(&in3, &spec);
    EXPECT_EQ(info().getRootInportFcnCallAsyncTaskSpecBlk(&in3), &spec);
    EXPECT_EQ(info().getRootInportFcnCallAsyncTaskSpecBlk(PortGroupedBlock::FcnCallPortGroup(2)), &spec);
    EXPECT_EQ(info().getRootInportFcnCallAsyncTaskSpecBlk(PortGroupedBlock::FcnCallPortGroup(3)), nullptr);
}

// An inport that outputs a function call is matched against the groups' function-call port;
// another inport is searched for among their data inputs. The first matching group wins, and -1
// means no group.
TEST_F(RootIOFcnCallInfoTest, RootPortGroupIndexOfFunctionCallAndDataInports)
{
    std::vector<VNBlock*> ins;
    for (const char16_t* name : {u"In1", u"In2", u"In3", u"In4"}) {
        ins.push_back(&inport(name));
    }
    // In2 alone becomes a function-call inport, which selects the first kind of lookup for it and
    // leaves the other three to the data search.
    ins[1]->setGrBooleanParamValue(InportBlockPrmDescs::OUTPUT_FUNCTION_CALL, true);
    auto& groups = info().mRootFcnCallPortGroups;
    groups.emplace_back(0);
    groups.back().mDataInputPorts = {2};
    groups.emplace_back(1); // driven by In2
    groups.back().mDataInputPorts = {3};
    // A group with -1 as its function-call port, holding the same data input as the group before
    // it, so that the search for In4 has two candidates.
    groups.emplace_back(-1);
    groups.back().mDataInputPorts = {3};
    // In2 has number 2, index 1, and the group built with 1 stands at position 1.
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(ins[1]), 1);
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(ins[3]), 1); // first group holding 3
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(ins[2]), 0);
    // Group 0 was built with port 0, In1's index, yet In1 outputs no function call. It is looked
    // for among the data inputs {2}, {3} and {3}, which do not hold 0, so the answer is -1.
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(ins[0]), -1);
}

// In a wrapper diagram the answer is the inport's position in the sorted list and no longer a port
// group index.
TEST_F(RootIOFcnCallInfoTest, AWrapperDiagramSortsItsRootInportsOnceAndAnswersTheirPositions)
{
    VNBlock& in1 = inport(u"In1");
    VNBlock& in2 = inport(u"In2");
    VNBlock& stray = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.diagram().setExportFcnSILWrapperToSupportDatasetLogging(true);
    contexts.engine.rec.answerWith("sortRootInports", [](const vntest::RecordedCall& c) {
        // The engine receives the list as an untyped pointer and reorders it in place, so the cast
        // has to name the exact vector type. Swapping the two ends turns In1, In2 into In2, In1,
        // hence positions 1 and 0 below.
        auto* inports = static_cast<std::vector<VNBlock*>*>(c.arg<void*>(1));
        std::swap(inports->front(), inports->back());
    });
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(&in1), 1);
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(&in2), 0);
    // A block that is not in the sorted list answers -1, as in the group lookup.
    EXPECT_EQ(info().getRootFcnCallPortGroupIdxGivenRootInportBlock(&stray), -1);
    // Three lookups and a single sort: the sorted list is kept between calls.
    EXPECT_EQ(contexts.engine.rec.count("sortRootInports"), 1u);
}

// Two calls join their texts without a separator, F0 and F1 giving F0F1, and the earlier text is
// not replaced.
TEST_F(RootIOFcnCallInfoTest, InfoStringsAppendPerBlock)
{
    VNBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    info().setBlockRootIOFcnCallInfoStr(&block, {0});
    info().setBlockRootIOFcnCallInfoStr(&block, {1});
    EXPECT_EQ(info().getBlockRootIOFcnCallInfoStr(&block), "F0F1");
}

// Either condition is enough by itself. The export flag is put back to false before the generator
// is recorded, so the last check depends on the generator alone.
TEST_F(RootIOFcnCallInfoTest, ABlockMayHaveAnInfoStringWithGeneratorsOrCallableFunctions)
{
    VNBlock& in = inport(u"In1");
    VNBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_FALSE(info().blockMayHaveRootIOFcnCallInfoStr(&block));
    info().setExportFcnDiagramFlag(true);
    EXPECT_TRUE(info().blockMayHaveRootIOFcnCallInfoStr(&block));
    info().setExportFcnDiagramFlag(false);
    info().setRootInportFcnCallGenBlock(&in, &block);
    EXPECT_TRUE(info().blockMayHaveRootIOFcnCallInfoStr(&block));
}

// Out1 <- From (Goto <- Mux of two inputs); Out2 <- Mux of one input <- signal-attribute block <-
// Mux of two inputs. Both two-input Muxes are collected, the one-input Mux only walked through.
TEST_F(RootIOFcnCallInfoTest, RootOutportsCollectTheMuxesOfTwoInputsOrMore)
{
    VNBlock& c1 = b.block(CONSTANT_BLOCK, u"C1", 0, 1);
    VNBlock& c2 = b.block(CONSTANT_BLOCK, u"C2", 0, 1);
    VNBlock& mux = b.block(MUX_BLOCK, u"Mux", 2, 1);
    VNBlock& gotoBlk = b.block(GOTO_BLOCK, u"Goto", 1, 0);
    auto& from = dynamic_cast<FromBlk&>(b.add(FROM_BLOCK, u"From", 0, 1));
    VNBlock& out1 = outport(u"Out1");
    b.connect(c1, 0, mux, 0);
    b.connect(c2, 0, mux, 1);
    b.connect(mux, 0, gotoBlk, 0);
    b.connect(from, 0, out1, 0);
    // The From has no line to its Goto; this link is how the walk gets from Out1 back to Mux.
    from.SetGotoBlock(&gotoBlk);
    VNBlock& c3 = b.block(CONSTANT_BLOCK, u"C3", 0, 1);
    VNBlock& c4 = b.block(CONSTANT_BLOCK, u"C4", 0, 1);
    VNBlock& mux2 = b.block(MUX_BLOCK, u"Mux2", 2, 1);
    VNBlock& spec = b.block(SIGNALSPECIFICATION_BLOCK, u"Spec", 1, 1);
    VNBlock& mux1 = b.block(MUX_BLOCK, u"Mux1", 1, 1);
    VNBlock& out2 = outport(u"Out2");
    b.connect(c3, 0, mux2, 0);
    b.connect(c4, 0, mux2, 1);
    b.connect(mux2, 0, spec, 0);
    b.connect(spec, 0, mux1, 0);
    b.connect(mux1, 0, out2, 0);
    // Compiled after the last line is drawn, so that the compiled diagram includes both outports
    // and their sources.
    b.compile();

    std::vector<VNBlock*> replaced;
    // The list is copied inside the answer, so the comparison does not depend on the caller's
    // vector still existing after the call.
    contexts.engine.rec.answerWith("replaceMuxBlocksByConcat", [&](const vntest::RecordedCall& c) {
        replaced = *static_cast<const std::vector<VNBlock*>*>(c.arg<const void*>(1));
    });
    info().handleExpFcnMdlRootLvlMuxBlocks();
    // The order follows the outports: Out1 leads through From and Goto to Mux, then Out2 leads
    // through Mux1 and Spec to Mux2. Mux1 has one input and is not in the list.
    EXPECT_EQ(replaced, (std::vector<VNBlock*>{&mux, &mux2}));

    vnfeature::ScopedValue off(*VNFEAT_ReplaceExpFcnMdlRootLvlMuxByConcat, 0);
    // Drops the call made above, so that a count of 0 speaks for the run with the switch off.
    contexts.engine.rec.clearCalls();
    info().handleExpFcnMdlRootLvlMuxBlocks();
    EXPECT_EQ(contexts.engine.rec.count("replaceMuxBlocksByConcat"), 0u);
}

// The walk does reach a Mux here, but with one input it is not collected, and an empty collection
// means the engine is not called at all.
TEST_F(RootIOFcnCallInfoTest, WithoutTwoInputMuxesNothingIsReplaced)
{
    VNBlock& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    VNBlock& mux1 = b.block(MUX_BLOCK, u"Mux1", 1, 1);
    VNBlock& out = outport(u"Out1");
    b.connect(c, 0, mux1, 0);
    b.connect(mux1, 0, out, 0);
    b.compile();
    info().handleExpFcnMdlRootLvlMuxBlocks();
    EXPECT_EQ(contexts.engine.rec.count("replaceMuxBlocksByConcat"), 0u);
}

// Without owners the header and footer are still printed, while the map stays empty. The output
// capture has to be in place before the map is built, since building it is what prints.
TEST_F(RootIOFcnCallInfoTest, ThePrintoutWithoutStateOwnersHasOnlyItsFrame)
{
    vnfeature::ScopedValue print(*VNFEAT_PrintStateOwnerToAccessorsMap, 1);
    vntest::CapturedOutput out;
    info().createStateOwnerToAccessorsMap();
    EXPECT_TRUE(info().getStateOwnerToAccessorsMap().empty());
    EXPECT_EQ(out.text(), "---------------------------------------------------\n"
                          "[model] START OF StateOwnerToAccessorsMap ------------\n\n"
                          "END OF StateOwnerToAccessorsMap -------------------\n\n"
                          "---------------------------------------------------\n");
}

// An owner with a reader and a writer: one entry listing both paths, numbered in the printout.
TEST_F(RootIOFcnCallInfoTest, TheStateOwnerMapListsTheReadersAndWritersOfEachOwner)
{
    VNBlock& owner = b.block(DISCRETEINTEGRATOR_BLOCK, u"Owner", 1, 1);
    VNBlock& reader = b.add(STATEREADER_BLOCK, u"Reader", 0, 1);
    VNBlock& writer = b.add(STATEWRITER_BLOCK, u"Writer", 1, 0);
    // The diagram lists owners by block handle, whereas the map built from it is keyed by block
    // path.
    auto& entry = b.diagram().getStateOwnerMap()[owner.getHandle()];
    entry.addStateAccessorBlock(&reader);
    entry.addStateAccessorBlock(&writer);
    // The diagram's entry sorts accessors into readers and writers by itself; the built map merges
    // the two into one set of paths.
    ASSERT_EQ(entry.readers().size(), 1u);
    ASSERT_EQ(entry.writers().size(), 1u);
    vnfeature::ScopedValue print(*VNFEAT_PrintStateOwnerToAccessorsMap, 1);
    vntest::CapturedOutput out;
    info().createStateOwnerToAccessorsMap();
    const auto& map = info().getStateOwnerToAccessorsMap();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, u"model/Owner");
    // Being a set, the accessor paths compare equal whatever order they were added in, and a path
    // added twice would count once.
    EXPECT_EQ(map.begin()->second.mAccessorPaths, (std::set<std::u16string>{u"model/Reader", u"model/Writer"}));
    EXPECT_EQ(out.text(), "---------------------------------------------------\n"
                          "[model] START OF StateOwnerToAccessorsMap ------------\n\n"
                          "\n--- State Owner: [model/Owner] ---\n"
                          " -- State Accessors: --\n"
                          "   - (1) [model/Reader] \n"
                          "   - (2) [model/Writer] \n"
                          "END OF StateOwnerToAccessorsMap -------------------\n\n"
                          "---------------------------------------------------\n");
    // Built again for the same owner, the entry keeps what it has.
    info().createStateOwnerToAccessorsMap();
    // Building does not empty the map first, so the second run meets the existing entry for
    // model/Owner and must not add another.
    EXPECT_EQ(info().getStateOwnerToAccessorsMap().size(), 1u);
}

// A valid model block's compile target adds the referenced model's owners; an owner the diagram
// lists already keeps its accessors, and an invalid model block adds nothing, nor does a listed
// model block whose compiled information was released.
TEST_F(RootIOFcnCallInfoTest, TheCompileTargetsOfModelBlocksAddTheReferencedModelsOwners)
{
    VNBlock& owner = b.block(DISCRETEINTEGRATOR_BLOCK, u"Owner", 1, 1);
    VNBlock& reader = b.add(STATEREADER_BLOCK, u"Reader", 0, 1);
    b.diagram().getStateOwnerMap()[owner.getHandle()].addStateAccessorBlock(&reader);
    // The model block joins after compiling: the diagram's compiled form is what lists it.
    VNCompBD& compiled = b.compile();
    auto& model = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    // Filled by the scripted engine with a pointer to each compile target it makes; the test uses
    // it to plant the referenced model's owners.
    std::vector<vntest::RecordingCompTgt*> made;
    vntest::answerWithRecordingCompTgts(contexts.engine, &made);
    // A null result means the compile target was created without an error.
    ASSERT_EQ(model.createCompTgt(&b.diagram()), nullptr);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(compiled.getModelBlockList(), std::vector<VNBlock*>{&model});
    // model/Owner is planted with a foreign accessor on purpose: it collides with the diagram's
    // own entry, so the test can see which one survives. ref/Owner is new to the diagram.
    made[0]->stateOwnerToAccessors = {{u"model/Owner", {u"model/M/Elsewhere"}}, {u"ref/Owner", {u"ref/R", u"ref/W"}}};

    // Setting this bit of the state word makes the model block invalid, so the planted owners are
    // skipped and the diagram's one owner remains.
    model.setGrStateWord(model.getGrStateWord() | 0x2U);
    info().createStateOwnerToAccessorsMap();
    EXPECT_EQ(info().getStateOwnerToAccessorsMap().size(), 1u);

    // Clears the two lowest bits, after which the block counts as valid and its target is read.
    model.setGrStateWord(model.getGrStateWord() & ~0x3U);
    info().createStateOwnerToAccessorsMap();
    const auto& map = info().getStateOwnerToAccessorsMap();
    ASSERT_EQ(map.size(), 2u);
    // The diagram's own owner is entered first and the colliding entry from the model is dropped,
    // so model/M/Elsewhere does not appear.
    EXPECT_EQ(map.at(u"model/Owner").mAccessorPaths, std::set<std::u16string>{u"model/Reader"});
    EXPECT_EQ(map.at(u"ref/Owner").mAccessorPaths, (std::set<std::u16string>{u"ref/R", u"ref/W"}));

    // Released, the block stays listed until it goes; it adds nothing, and the map stays answerable.
    model.destroyCompiledInformation();
    ASSERT_EQ(compiled.getModelBlockList(), std::vector<VNBlock*>{&model});
    // An empty id means that nothing was thrown, although the listed block no longer has compiled
    // information to ask.
    EXPECT_EQ(fctest::firstId([&] { info().createStateOwnerToAccessorsMap(); }), "");
    // Still 2, because ref/Owner stays from the earlier build; the released block neither adds nor
    // removes entries.
    EXPECT_EQ(info().getStateOwnerToAccessorsMap().size(), 2u);
}

// The names, kinds and defaults are looked up by string, so renaming a switch or changing its
// default fails here.
TEST_F(RootIOFcnCallInfoTest, TheSwitchesAreRegisteredWithTheirDefaults)
{
    struct Case {
        const char* name;
        bool hook;
        int reference;
        int value;
    };
    const Case cases[] = {
        {"PrintExpFcnMdlRootLvlSigInfo", true, 0, 0},       {"PrintStateOwnerToAccessorsMap", true, 0, 0},
        {"AsyncFcnCallModelTopLevelBuild", false, 792280, 1}, {"ExpFcnMdlDatasetLogging", false, 1299386, 1},
        {"ExpFcnMdlRootLvlSigLogging", false, 1397055, 0},  {"ReplaceExpFcnMdlRootLvlMuxByConcat", false, 1300444, 1},
        {"ExpFcnMdlReusableInterface", false, 1353087, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VnFeatureBase* f = vnfeature::find(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->isTestingHook(), c.hook);
        EXPECT_EQ(f->defaultValue(), c.value);
        EXPECT_EQ(f->source(), "fcncall/RootIOFcnCall");
        if (!c.hook) {
            // The downcast to VnFeature is made for switches that are not testing hooks, so the
            // reference in the hooks' rows is not compared.
            EXPECT_EQ(static_cast<const VnFeature*>(f)->reference(), c.reference);
        }
    }
    EXPECT_EQ(vnfeature::find("ExpFcnMdlReusableInterface")->component(), "Vantric Engine");
    EXPECT_EQ(vnfeature::find("ExpFcnMdlRootLvlSigLogging")->description(),
              "Support right-click logging of signals in root level of" + std::string(22, ' ') +
                  "an export function model");
}

// Type, synthesized flag and reason must all fit. The first row meets the three conditions, and
// each later row breaks one of them.
TEST_F(RootIOFcnCallInfoTest, BlocksInsertedForRootLevelSignalsCarryReason44)
{
    struct Case {
        InternalBlockTypeEnum type;
        bool synthesized;
        int reason;
        bool expected;
    };
    const Case cases[] = {
        {FUNCTIONCALLER_BLOCK, true, 44, true},
        {FUNCTIONCALLER_BLOCK, false, 44, false},
        {FUNCTIONCALLER_BLOCK, true, 1, false},
        {CONSTANT_BLOCK, true, 44, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives the blocks distinct names, B0 to B3.
        VNBlock& block = b.block(c.type, u"B" + std::u16string(1, static_cast<char16_t>(u'0' + n++)), 0, 0);
        block.setBlockFlags(c.synthesized ? VNBlock::BLK_FLAG_SYNTHESIZED : 0);
        block.setGrSynthesizedInfo(c.reason, nullptr, 0);
        EXPECT_EQ(Info::IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(&block), c.expected);
        // The callable-function check is false for all four rows, even for the caller that passes
        // the check above, so the two predicates do not overlap here.
        EXPECT_FALSE(Info::IsVantricFunctionInsertedToLogOrViewExpFcnMdlRootLvlSig(&block));
    }
}

// Being an observer takes both a supported block type and an export-function diagram. The viewer
// fails until the flag is set, and the Constant still fails afterwards.
TEST_F(RootIOFcnCallInfoTest, AViewerAtTheRootOfAnExportFunctionModelIsAnObserver)
{
    VNBlock& viewer = b.block(static_cast<InternalBlockTypeEnum>(37), u"Viewer", 1, 0);
    VNBlock& plain = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_TRUE(Info::IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(&viewer));
    EXPECT_FALSE(Info::IsBlockSupportedToLogOrViewExpFcnMdlRootLvlSig(&plain));
    EXPECT_FALSE(Info::IsExpFcnMdlRootLvlSigObserver(&viewer, &b.diagram()));
    b.diagram().setIsExportFcnDiagram(true);
    EXPECT_TRUE(Info::IsExpFcnMdlRootLvlSigObserver(&viewer, &b.diagram()));
    EXPECT_FALSE(Info::IsExpFcnMdlRootLvlSigObserver(&plain, &b.diagram()));
}

} // namespace
