/*
 * Drives subsystem blocks through their whole life: the factory, a compiled diagram, copying and
 * destruction. Fixture tests build diagrams through the shared builder `b` and read the calls that
 * `ssContext` recorded, while plain tests create a builder or recording context of their own.
 * Recorders are usually cleared or given canned answers just before the step under test, so that
 * exact call lists can be compared. Several checks read process-wide state, namely the default
 * block pointer, the live object count, the allocation limit and a deletion counter, so a test has
 * to restore or reset what it changes there.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockAuxObject.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;

// Adds nothing to its base; it exists so that the tests here run under their own suite name. The
// builder `b` and the recording context `ssContext` are inherited.
class SubsystemBlockTest : public lbtest::LangBlocksTest {};

// Plug-in data of a graph: a text; clones are new objects with the same text.
class TextPluginData final : public vnGraphPluginData {
public:
    explicit TextPluginData(std::string t) : text(std::move(t)) {}
    // A new object on each call, so a test can tell a real clone from a shared pointer by address
    // and still find the same text.
    std::unique_ptr<vnGraphPluginData> clone() const override { return std::make_unique<TextPluginData>(text); }
    std::string text;
};

// Engine objects that count their deletions.
int deletedObjects = 0;
// Adds one to the shared counter when destroyed, which makes a release visible even though the
// owning block is gone by then.
class CountedAux final : public VNBlockAuxObject {
public:
    ~CountedAux() override { ++deletedObjects; }
};
// Counts into the same variable as the auxiliary objects, so the destruction test can check one
// total for both kinds.
class CountedAvailSig final : public VnAvailSigInterface {
public:
    ~CountedAvailSig() override { ++deletedObjects; }
};

// Settings with three separately stored texts, "1" and "2" as dimensions and "3" as a width. The
// caller owns the result. The out-of-memory test relies on there being at least two texts, since
// it lets one copy succeed and the next one fail.
std::unique_ptr<MaskPrmPartitionSettings> partitionSettings()
{
    auto settings = std::make_unique<MaskPrmPartitionSettings>();
    settings->fPartitionChoices = {1, 0};
    MaskPrmPartitionSettings::appendText(settings->fDimensionTexts, "1");
    MaskPrmPartitionSettings::appendText(settings->fDimensionTexts, "2");
    MaskPrmPartitionSettings::appendText(settings->fWidthTexts, "3");
    settings->fNames = {"k", "g"};
    return settings;
}

} // namespace

// ---- the main road: a factory-made subsystem in a built, compiled diagram -------------------------

TEST_F(SubsystemBlockTest, AVirtualSubsystemInACompiledDiagram)
{
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1, nullptr, /*isVirtual*/ true);
    VNBlock& C = b.add(GROUND_BLOCK, u"C", 1, 1, ss.graph);
    b.connect(A, 0, *ss.block, 0);
    // Inside the graph the signal starts at the block standing for input 0 and ends at the one for
    // output 0; the outer connection to S is made separately.
    b.connect(*ss.inport(0), 0, C, 0);
    b.connect(C, 0, *ss.outport(0), 0);
    // Everything below is read after compiling, because the compiled parent of C is among the
    // checks.
    b.compile();

    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_VIRTUAL);
    EXPECT_STREQ(S.getSubsystemTypeString(), "virtual");
    EXPECT_TRUE(S.isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_FALSE(S.getHasControlPort());
    EXPECT_EQ(S.get_subsystem_graph(), ss.graph);
    // A virtual subsystem is no level of its own in the compiled hierarchy, so the parent of C is
    // the root and not S. The triggered case below gives S for the same layout.
    EXPECT_EQ(GetBlockCompParentSS(&C), &b.rootSubsystem());
    // The path starts with the diagram's name. The lookup has to work both without a diagram and
    // when limited to this one.
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/S/C", nullptr), &C);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/S/C", &b.diagram()), &C);
    EXPECT_NE(dynamic_cast<SubsystemBlock*>(&b.rootSubsystem()), nullptr);
}

TEST_F(SubsystemBlockTest, ATriggeredSubsystemInACompiledDiagram)
{
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& T = b.block(CONSTANT_BLOCK, u"T", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    // The control port adds an input to S behind its data input, which is why T is connected to
    // input 1 further down.
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    VNBlock& C = b.add(GROUND_BLOCK, u"C", 1, 1, ss.graph);
    b.connect(A, 0, *ss.block, 0);
    b.connect(T, 0, *ss.block, 1);
    b.connect(*ss.inport(0), 0, C, 0);
    b.connect(C, 0, *ss.outport(0), 0);
    b.compile();

    SubsystemBlock& S = subsystemOf(ss);
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_TRIGGERED);
    EXPECT_STREQ(S.getSubsystemTypeString(), "triggered");
    // The trigger alone makes the difference from the test above: S is no longer virtual, and it
    // therefore becomes the compiled parent of C.
    EXPECT_FALSE(S.isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_TRUE(S.getHasControlPort());
    EXPECT_TRUE(S.canSetupExecContext());
    EXPECT_EQ(GetBlockCompParentSS(&C), &S);
    // The trigger is reported by its own flag and not counted among the inports: one inport,
    // trigger 1, and 0 for enable, action and reset.
    const InputPortCounts counts = vnGetInputPortCountsUsingGraph(ss.graph);
    EXPECT_EQ(
        (std::vector<int>{counts.numInports, counts.hasEnable, counts.hasTrigger, counts.hasAction, counts.hasReset}),
        (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/S/C", nullptr), &C);
    EXPECT_EQ(vnFindBlockInBlockDiagram(u"model/S", &b.diagram()), &S);
}

// ---- the factory ----------------------------------------------------------------------------------

TEST(SubsystemBlockFactory, AsksTheSuppliersInSlotOrderThenSetsTheDefaultsAndFlags)
{
    vntest::DiagramBuilder builder;
    vntest::RecordingSubsystemContext context;
    // The slots for which the host supplies a descriptor, in ascending order. This order is also
    // the expected order of the calls, and positions in this list match positions in `hostDescs`.
    const std::vector<int> hostIndices = {1, 23, 24, 25, 26, 27, 36, 37, 38, 39, 47, 48, 50, 51, 66, 68};
    // Owns the descriptors. The recorder and the dialog are checked against raw pointers to them,
    // so this vector has to stay filled until the checks are done.
    std::vector<std::unique_ptr<VNPrmDesc>> hostDescs;
    for (int i : hostIndices) {
        hostDescs.push_back(std::make_unique<VNPrmDesc>("host" + std::to_string(i), VN_PRM_STRING));
        context.rec.answer<VNPrmDesc*>("getPrmDesc" + std::to_string(i), hostDescs.back().get());
    }
    // The hook takes a snapshot of the flags while the factory is still running; reading them
    // afterwards could not show which flags are set before the hook and which after it.
    std::uint32_t typeFlagsAtHook = 0;
    context.rec.answerWith("afterCreation", [&](const vntest::RecordedCall& c) {
        typeFlagsAtHook = c.arg<VNBlock*>(0)->getBlockTypeFlags();
    });

    std::unique_ptr<VNBlock> block(
        static_cast<SubsystemBlock*>(SubsystemBlock::CreateDefaultBlock(&builder.blockContext(), &context)));
    ASSERT_NE(block, nullptr);
    auto& S = dynamic_cast<SubsystemBlock&>(*block);

    // The whole list is compared, 16 descriptor requests and then one hook call, so an additional,
    // missing or reordered call fails the test.
    std::vector<std::string> expectedOps;
    for (int i : hostIndices) {
        expectedOps.push_back("getPrmDesc" + std::to_string(i));
    }
    expectedOps.push_back("afterCreation");
    EXPECT_EQ(context.rec.ops(), expectedOps);
    // The order matters to a host that looks at the block in its hook: 0x4000 is already set
    // there, while 0x2 is added later. The final word is the sum of the five flags, 0x140C2.
    EXPECT_EQ(typeFlagsAtHook & 0x4000U, 0x4000U);
    EXPECT_EQ(typeFlagsAtHook & 0x2U, 0U);
    EXPECT_EQ(S.getBlockTypeFlags(), 0x4000U | 0x2U | 0x10000U | 0x40U | 0x80U);

    // The dialog: 73 descriptors, the host's where the host supplies one and null elsewhere until
    // the library's own table is built.
    const vnDialogInfo* dialog = S.getDialogInfo();
    ASSERT_EQ(dialog->prmDescs.size(), 73U);
    for (std::size_t k = 0; k < hostIndices.size(); ++k) {
        EXPECT_EQ(dialog->prmDescs[static_cast<std::size_t>(hostIndices[k])], hostDescs[k].get()) << hostIndices[k];
    }
    // Position 9 of `hostIndices` is slot 39, so the static table must hold the same descriptor as
    // the dialog does.
    EXPECT_EQ(SubsystemBlock::GetSubsystemPrmDescTable()[39], hostDescs[9].get());
    EXPECT_EQ(dialog->helpKey, "SUBSYSTEM");
    ASSERT_NE(dialog->description, nullptr);
    EXPECT_EQ(dialog->groupNames, (std::vector<std::string>{"Vantric:dialog:Main", "Vantric:dialog:CodeGeneration"}));
    ASSERT_NE(S.getGrDynamicInfo(), nullptr);
    EXPECT_EQ(S.getGrDynamicInfo()->values.size(), 73U);

    EXPECT_EQ(S.getName(), u"Subsystem");
    EXPECT_TRUE(S.testBlockFlag(0x08));
    // Masking keeps the check to the bits named here; further bits may be set without failing it.
    EXPECT_EQ(S.getAttribWord() & 0x11C39BF7FEULL, 0x11C39BF7FEULL);
    EXPECT_NE(S.getEngineRecord(), nullptr);
    // The factory registers its result as the default block. The destructor has to undo this, as a
    // later test checks.
    EXPECT_EQ(SubsystemBlock::GetDefaultSubsystemBlock(), &S);
    EXPECT_EQ(S.getSubsystemContext(), &context);

    // Defaults the factory sets.
    EXPECT_EQ(S.getGrParamIntValue(SubsystemBlock::PRM_SHOW_PORT_LABELS), 1);
    EXPECT_STREQ(S.getGrParamStoredText(SubsystemBlock::PRM_SYSTEM_SAMPLE_TIME), "-1");
    EXPECT_EQ(S.getGrParamIntValue(SubsystemBlock::PRM_SYSTEM_SAMPLE_TIME_TYPE), 2);
    // Slots 13 and 14 are both hidden and disabled, whereas the longer list below is checked for
    // being hidden and nothing more.
    for (int i : {13, 14}) {
        EXPECT_FALSE(S.getGrParamVisible(i)) << i;
        EXPECT_FALSE(S.getGrParamEnabled(i)) << i;
    }
    EXPECT_STREQ(S.getGrParamStoredText(SubsystemBlock::PRM_QN_BLOCK_TYPE), "NONE");
    EXPECT_EQ(S.getGrParamIntValue(SubsystemBlock::PRM_QN_BLOCK_TYPE), 0);
    EXPECT_EQ(S.getGrParamIntValue(SubsystemBlock::PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS), 1);
    EXPECT_TRUE(S.getGrParamVisible(SubsystemBlock::PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS));
    for (int i : {2, 3, 56, 57, 58, 59, 60, 61, 62, 63}) {
        EXPECT_FALSE(S.getGrParamVisible(i)) << i;
    }
    for (int i = 23; i <= 27; ++i) {
        EXPECT_STREQ(S.getGrParamStoredText(i), "Inherit from model") << i;
    }
    EXPECT_EQ(S.getGrParamIntValue(SubsystemBlock::PRM_EXECUTION_MODE), 6);
    EXPECT_FALSE(S.getOpaque());
    // A handle of -1 stands for no active choice, the same value that results from setting the
    // active block to null.
    EXPECT_EQ(S.getActiveVariantHandle(), -1.0);
    EXPECT_EQ(SubsystemBlockTestAccess::firstEvaluationMark(S), -1);
    EXPECT_EQ(S.GetBaseName(), u"Subsystem");
}

TEST(SubsystemBlockFactory, TheDialogCallbackAndTheOlderEditorMethodsReachTheContexts)
{
    vntest::DiagramBuilder builder;
    vntest::RecordingSubsystemContext context;
    std::unique_ptr<VNBlock> block(
        static_cast<SubsystemBlock*>(SubsystemBlock::CreateDefaultBlock(&builder.blockContext(), &context)));
    // Drops the descriptor requests and the hook call made by the factory, so that the exact list
    // below holds the callback alone.
    context.rec.clearCalls();

    ASSERT_NE(block->getGrDynamicInfo()->dialogCallback, nullptr);
    EXPECT_EQ(block->getGrDynamicInfo()->dialogCallback(block.get(), 5), nullptr);
    EXPECT_EQ(context.rec.texts(), (std::vector<std::string>{"dialogCallback(Subsystem, 5)"}));

    // The editor methods go to the block context, a different recorder from the subsystem context,
    // so that one is cleared as well.
    builder.blockContext().rec.clearCalls();
    ASSERT_NE(block->getDAMethods(), nullptr);
    block->getDAMethods()->positionPorts();
    block->getDAMethods()->invalidate();
    EXPECT_EQ(builder.blockContext().rec.ops(), (std::vector<std::string>{"positionPorts", "invalidate"}));
}

TEST(SubsystemBlockFactory, AFailingDialogGivesNullAndLeavesNothingBehind)
{
    vntest::DiagramBuilder builder;
    vntest::RecordingSubsystemContext context;
    // Taken before the failure is armed. An equal count afterwards means that the half-made block
    // was destroyed and not just dropped.
    const std::size_t live = VNSVKRObjectBase::numLiveObjects();
    VNRootBlock::failDynamicInfoCreations(1);

    EXPECT_EQ(SubsystemBlock::CreateDefaultBlock(&builder.blockContext(), &context), nullptr);
    EXPECT_EQ(VNSVKRObjectBase::numLiveObjects(), live);
    // The default pointer must not be left pointing at the destroyed block, and the host's hook
    // must not see a block that the caller never receives.
    EXPECT_EQ(SubsystemBlock::GetDefaultSubsystemBlock(), nullptr);
    EXPECT_EQ(context.rec.count("afterCreation"), 0U);
}

// ---- copying and cloning ----------------------------------------------------------------------------

TEST_F(SubsystemBlockTest, ACloneIsTheContextsCopyWithItsOwnPartitionTextsAndPluginData)
{
    auto ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    S.setMaskPrmPartitionSettings(partitionSettings());
    S.setPendingFunctionPrototype(u"y = f(u)");
    S.setPendingIsVantricFunction(true);
    S.getFcnCallArgSpecs().fFunctionName = "f1";
    S.setFlagWord(SubsystemBlock::FLAG_REUSABLE_LIBRARY_SS);
    // Any value other than -1 will do: the copy has to come back to -1, which shows that the
    // active choice is not copied.
    SubsystemBlockTestAccess::setActiveVariantHandle(S, 42.0);
    SubsystemBlockTestAccess::setModelWideEventFcnName(S, u"ev", u"fcn");
    ss.graph->setPluginData("checks", std::make_unique<TextPluginData>("kept"));
    // The engine's clone gives the copy a graph of its own.
    ssContext.rec.answerWith("clone", [this](const vntest::RecordedCall& c) -> vnsvDiagnosticImpl* {
        // Argument 1 is the source and argument 0 the slot for the result. The copy constructor
        // runs here, so the field checks below test that constructor together with what Clone does
        // around it.
        auto* copy = new SubsystemBlock(dynamic_cast<const SubsystemBlock*>(c.arg<const VNBlock*>(1)));
        // The copy needs a graph before this answer returns, because the plug-in data is later
        // looked up in that graph.
        b.diagram().createSubsystemGraph(copy);
        *c.arg<VNBlock**>(0) = copy;
        // Null reports success; a diagnostic would make Clone throw, as the next test shows.
        return nullptr;
    });

    std::unique_ptr<VNBlock> cloned(S.Clone());
    auto* copy = dynamic_cast<SubsystemBlock*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ssContext.rec.last("clone")->args, (std::vector<std::string>{"ptr", "S", "0"}));
    // State tied to the original is reset: the active choice, the decorators and the flag word.
    // The pending prototype, the call specification and the event function names checked below are
    // carried over.
    EXPECT_EQ(copy->getActiveVariantHandle(), -1.0);
    EXPECT_TRUE(copy->getDecoratorList().empty());
    EXPECT_EQ(copy->getFlagWord(), 0);
    EXPECT_EQ(copy->getSubsystemContext(), &ssContext);
    EXPECT_EQ(copy->getPendingFunctionPrototype(), u"y = f(u)");
    EXPECT_TRUE(copy->getPendingIsVantricFunction());
    EXPECT_EQ(copy->getFcnCallArgSpecs().fFunctionName, "f1");
    EXPECT_EQ(copy->getModelWideEventFcnNames().at(u"ev"), u"fcn");
    EXPECT_EQ(SubsystemBlockTestAccess::spareA(*copy), -1);
    EXPECT_EQ(SubsystemBlockTestAccess::firstEvaluationMark(*copy), 0);

    const MaskPrmPartitionSettings* mine = S.getMaskPrmPartitionSettings();
    const MaskPrmPartitionSettings* theirs = copy->getMaskPrmPartitionSettings();
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(theirs, mine);
    EXPECT_EQ(theirs->fPartitionChoices, mine->fPartitionChoices);
    EXPECT_EQ(theirs->fNames, mine->fNames);
    ASSERT_EQ(theirs->fDimensionTexts.size(), 2U);
    // Compares addresses, not characters. Each block needs texts of its own, or destroying one
    // block would leave the other with freed memory.
    EXPECT_NE(theirs->fDimensionTexts[1], mine->fDimensionTexts[1]);
    EXPECT_STREQ(theirs->fDimensionTexts[1], "2");
    EXPECT_STREQ(theirs->fWidthTexts[0], "3");

    ASSERT_NE(copy->get_subsystem_graph(), nullptr);
    auto* data = dynamic_cast<TextPluginData*>(copy->get_subsystem_graph()->getPluginData("checks"));
    ASSERT_NE(data, nullptr);
    // A different object with the same text, as `TextPluginData::clone` makes it.
    EXPECT_NE(data, ss.graph->getPluginData("checks"));
    EXPECT_EQ(data->text, "kept");
}

TEST_F(SubsystemBlockTest, ACloneFailingInTheContextThrowsItsDiagnostic)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ssContext.rec.failWith("clone", Vantric::General::InternalError("no copy"));
    EXPECT_THROW(subsystemOf(ss).Clone(), vnsv::except::DiagnosticException);
}

TEST_F(SubsystemBlockTest, ACopyThatRunsOutOfMemoryLeavesNothingBehind)
{
    auto ss = b.subsystem(u"S", 1, 1);
    subsystemOf(ss).setMaskPrmPartitionSettings(partitionSettings());
    // Counted once the source block is complete, so any difference at the end comes from the
    // failed copy.
    const std::size_t live = VNSVKRObjectBase::numLiveObjects();

    uttesting::failAllocationsAfter(1); // the first text copies, the second does not
    EXPECT_THROW(std::make_unique<SubsystemBlock>(&subsystemOf(ss)), fl::except::bad_alloc);
    // Lifts the limit straight after the failure, since it would otherwise hit later allocations
    // in this process too.
    uttesting::failAllocationsAfter(-1);
    EXPECT_EQ(VNSVKRObjectBase::numLiveObjects(), live);
}

// ---- destruction -----------------------------------------------------------------------------------

TEST_F(SubsystemBlockTest, DestroyingABlockDestroysItsGraphUnlessTheGraphIsKeptAlive)
{
    auto outer = b.subsystem(u"Outer", 1, 1);
    auto inner = b.subsystem(u"Inner", 1, 1, outer.graph);
    auto kept = b.subsystem(u"Kept", 0, 0);
    kept.graph->setFlagByte(vnGraph::GRAPH_FLAG_KEEP_ALIVE);
    // Handles are taken while the graphs exist. Afterwards the pointers may dangle, but a handle
    // can still be looked up and gives null for a graph that is gone.
    const double outerGraph = outer.graph->getHandle();
    const double innerGraph = inner.graph->getHandle();
    const double keptGraph = kept.graph->getHandle();

    // The outer graph goes with its blocks; the inner subsystem among them takes its own graph along.
    delete b.root().removeBlock(outer.block);
    EXPECT_EQ(vnGraph::getGraphFromHandle(outerGraph), nullptr);
    EXPECT_EQ(vnGraph::getGraphFromHandle(innerGraph), nullptr);

    delete b.root().removeBlock(kept.block);
    vnGraph* survivor = vnGraph::getGraphFromHandle(keptGraph);
    ASSERT_NE(survivor, nullptr);
    // The surviving graph has to forget its destroyed block, or its owner pointer would dangle.
    EXPECT_EQ(survivor->GraphGetOwner(), nullptr);
}

TEST_F(SubsystemBlockTest, DestroyingTheDefaultBlockClearsTheDefaultPointer)
{
    auto first = b.subsystem(u"First", 0, 0);
    auto last = b.subsystem(u"Last", 0, 0);
    // Declared before `loose` so that it is destroyed after the block that refers to it, even if
    // the test ends early.
    vntest::RecordingSubsystemContext otherContext;
    std::unique_ptr<VNBlock> loose(
        static_cast<SubsystemBlock*>(SubsystemBlock::CreateDefaultBlock(&b.blockContext(), &otherContext)));
    EXPECT_EQ(SubsystemBlock::GetDefaultSubsystemBlock(), loose.get());
    // Any block answers with the context of the current default block, here one that `First` was
    // not created with.
    EXPECT_EQ(subsystemOf(first).getDefaultSubsystemContext(), &otherContext);

    loose.reset();
    // The pointer becomes null; neither `Last` nor another living block moves up. Without a
    // default block the query falls back to the fixture's context.
    EXPECT_EQ(SubsystemBlock::GetDefaultSubsystemBlock(), nullptr);
    EXPECT_EQ(subsystemOf(first).getDefaultSubsystemContext(), &ssContext);
    (void)last;
}

TEST(SubsystemBlockDestruction, ReleasesTheInformationRecordAndTheAuxiliaryObjects)
{
    // The counter is global, so it starts from zero here whatever ran before.
    deletedObjects = 0;
    vntest::RecordingSubsystemContext context;
    {
        // Lives on the stack in an inner scope, so the closing brace runs the destructor before
        // the counter is read.
        SubsystemBlock block(SUBSYSTEM_BLOCK, nullptr, &context);
        auto* record = new SubsystemInfoRecord();
        record->entries.push_back({utMalloc(16)});
        record->entries.push_back({utMalloc(32)});
        // The null in the middle checks that releasing a vector copes with gaps. This one adds two
        // deletions and the vector in slot 6 adds one.
        record->availSigs[0] = new VnAvailSigsVector{new CountedAvailSig(), nullptr, new CountedAvailSig()};
        record->availSigs[6] = new VnAvailSigsVector{new CountedAvailSig()};
        record->auxObject = new CountedAux();
        block.setSubsystemInfoRecord(record);
        block.setAuxObject(0, std::make_unique<CountedAux>());
        block.setAuxObject(2, std::make_unique<CountedAux>());
        block.setMaskPrmPartitionSettings(partitionSettings());
    }
    // Three signals, one auxiliary object of the record and two set on the block directly: 3 + 1 +
    // 2 = 6. The record was passed as a raw pointer, so the count also shows that the block took
    // ownership of it.
    EXPECT_EQ(deletedObjects, 6);
}

// ---- the remaining overrides of the block base -----------------------------------------------------

TEST_F(SubsystemBlockTest, ForwardsExecutionBlocksAndCodeConstructsToItsContext)
{
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    ssContext.rec.clearCalls();
    int marker = 0;
    EXPECT_EQ(S.CreateExecutionBlock(), nullptr);
    S.XCGCG(&marker);
    S.EvalDlgPrms(1);
    // Two entries for three calls: evaluating the dialog parameters leaves no trace in the
    // context.
    EXPECT_EQ(ssContext.rec.texts(), (std::vector<std::string>{"createExecutionBlock(S)", "xcgcg(S, ptr)"}));

    EXPECT_TRUE(S.unnamed17());
    ss.graph->setFlagByte(vnGraph::GRAPH_FLAG_0x80);
    EXPECT_FALSE(S.unnamed17());
}

TEST(SubsystemBlockStatics, TheSourceFilesSwitchesAndTestingHook)
{
    struct Row {
        const char* name;
        bool testingHook;
        int reference;
        int initial;
    };
    // Each row gives the name, whether it is a testing hook, the reference number and the default
    // value. The switches are looked up by name, and no block has to exist for that.
    const Row rows[] = {{"TestVantricFunctionCodegen", true, 0, 0},
                        {"SubsysOptIntf", false, 982383, 1},
                        {"SSMaskDataStores", false, 546234, 1},
                        {"ConstSampleTimeCleanup", false, 132410, 1},
                        {"PropagateConditionsOutOfVSS", false, 1317086, 1},
                        {"InsertBufferForVBDirectConnection", false, 1277944, 0},
                        {"AZVCForVSS", false, 1279136, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const VnFeatureBase* feature = vnfeature::find(r.name);
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->isTestingHook(), r.testingHook);
        EXPECT_EQ(feature->source(), "subsys/SubsystemBlock");
        EXPECT_EQ(feature->defaultValue(), r.initial);
        // The reference is compared just for entries of this type; for others the number in the
        // row is not looked at.
        if (const auto* sw = dynamic_cast<const VnFeature*>(feature)) {
            EXPECT_EQ(sw->reference(), r.reference);
        }
    }
    const VnFeatureBase* initTerm = vnfeature::find("InitTermSubsystems");
    ASSERT_NE(initTerm, nullptr);
    EXPECT_EQ(initTerm->defaultValue(), 0);
}
