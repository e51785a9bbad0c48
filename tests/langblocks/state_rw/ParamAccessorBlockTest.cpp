/*
 * Checks the Parameter Reader and Parameter Writer blocks from their factories to code
 * construction, mostly through the base class they share. The central rule is how an owner is
 * found: by the stored path while the diagram loads or when the block is an implicit link, and by
 * the bound handle otherwise. Evaluating the parameters ties the two together, because it stores
 * the lookup's result as the handle that decides after loading. At run time the execution blocks
 * pass the work to an attached access object, and code construction goes through XCG::SFunLayer,
 * whose call log is static and shared by all tests.
 */
#include "langblocks/state_rw/ParamAccessorBlock.hpp"

#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/codegen/cg/Var.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The one is widened to 64 bits before the shift because bits 32 and 33 are used below; shifting a
// 32-bit int that far is undefined. n must lie between 0 and 63.
std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

// Records which operation an execution block asked for, and for which execution block.
class RecordingParamAccess : public vnRunTimeParamAccess {
public:
    // One object can serve a reader and a writer, so a single list also shows the order between
    // the two. The pointers are only compared, never followed.
    std::vector<std::pair<std::string, VNExecBlock*>> calls;
    void read(VNExecBlock* exec) override { calls.emplace_back("read", exec); }
    void write(VNExecBlock* exec) override { calls.emplace_back("write", exec); }
};

// Gives the message key of a DiagnosticException, or an empty string when f returns normally, so
// comparing with a key also fails if nothing was raised. Exceptions of other types pass through to
// the test framework.
std::string raisedKey(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.get_message_id().getKey();
    }
    return {};
}

// Subsystem A holding the owner O; a Reader R and a Writer W at the top.
class ParamAccessorBlockTest : public lbtest::LangBlocksTest {
protected:
    // The layer's call log and the failure set by failNext are static. Resetting before and after
    // each test keeps one test's calls or failure out of the next.
    void SetUp() override { XCG::SFunLayer::reset(); }
    void TearDown() override { XCG::SFunLayer::reset(); }

    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 0, 0);
    VNBlock& O = b.block(NAMED_BLOCK, u"O", 1, 1, A.graph);
    // The cast to a reference throws std::bad_cast if the factory made another class, so a wrong
    // registration stops the fixture at once.
    ParamReadBlock& R = dynamic_cast<ParamReadBlock&>(b.add(PARAMREADER_BLOCK, u"R", 0, 1));
    ParamWriteBlock& W = dynamic_cast<ParamWriteBlock&>(b.add(PARAMWRITER_BLOCK, u"W", 1, 0));

    // A null result from setUStringValue means that the text was accepted. A failed ASSERT leaves
    // only this function, not the test that called it.
    static void store(ParamAccessorBlock& block, const std::u16string& path)
    {
        ASSERT_EQ(block.getPrmDescs()->getParamOwnerPrmDesc()->setUStringValue(
                      &block, ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK, path, false),
                  nullptr);
    }
    // The flag belongs to the diagram and stays as set, so tests that turn it on turn it off again
    // before checking behaviour outside loading.
    void setLoading(bool on) { b.diagram().getLoadSave().setLoading(on); }
};

TEST_F(ParamAccessorBlockTest, FactoriesMakeTheTwoKindsWithTheirPortsNamesFlagsDialogAndIcon)
{
    // The count is kept per key for the whole process, so only its growth is compared: two factory
    // calls add two registrations.
    const int before = VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.ParamAccessIcon");
    std::unique_ptr<VNBlock> r(ParamReadBlock::CreateDefaultBlock(&b.blockContext()));
    std::unique_ptr<VNBlock> w(ParamWriteBlock::CreateDefaultBlock(&b.blockContext()));

    EXPECT_EQ(r->getBlockType(), PARAMREADER_BLOCK);
    EXPECT_EQ(r->getName(), u"Parameter Reader");
    EXPECT_EQ(r->getGrNumInputPorts(), 0);
    EXPECT_EQ(r->getGrNumOutputPorts(), 1);
    EXPECT_EQ(w->getBlockType(), PARAMWRITER_BLOCK);
    EXPECT_EQ(w->getName(), u"Parameter Writer");
    EXPECT_EQ(w->getGrNumInputPorts(), 1);
    EXPECT_EQ(w->getGrNumOutputPorts(), 0);

    for (const VNBlock* block : {r.get(), w.get()}) {
        // Three bits are looked at: 1 and 16 must be set and 17 clear, which is 0x10002 under the
        // mask 0x30002. Other bits are left open.
        EXPECT_EQ(block->getAttribWord() & (bit(1) | bit(16) | bit(17)), bit(1) | bit(16));
        EXPECT_STREQ(block->getDialogController(), "Vantric.UIFSource_ParamRW");
        EXPECT_EQ(block->getBlockIconKey(), "BlockIcon.ParamAccessIcon");
        // Handle 0.0 stands for no owner throughout these tests.
        EXPECT_EQ(static_cast<const ParamAccessorBlock*>(block)->getParamOwnerBlockHandle(), 0.0);
        EXPECT_NE(block->getGrParamStoredText(0), nullptr);
        EXPECT_STREQ(block->getGrParamStoredText(0), "");
    }
    // Under the mask 0x4002 both kinds have 0x4000, and only the writer also has 0x2.
    EXPECT_EQ(r->getBlockTypeFlags() & 0x4002U, 0x4000U);
    EXPECT_EQ(w->getBlockTypeFlags() & 0x4002U, 0x4002U);

    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.ParamAccessIcon"), before + 2);
    const auto* icon = VNBlockIcon::findBlockIcon("BlockIcon.ParamAccessIcon");
    ASSERT_NE(icon, nullptr);
    // Only the end of the path is compared, so the test does not depend on the folder the program
    // runs from.
    EXPECT_TRUE(icon->path.ends_with(u"/toolbox/vantric/vantric/resources/ParamAccessIcon.svg"));

    // One list per kind, made once; one string parameter with the accessors' prompt.
    EXPECT_EQ(ParamReadBlkPrmDescs::getInstance(), ParamReadBlkPrmDescs::mpParamReadBlkPrmDescs);
    EXPECT_EQ(ParamWriteBlkPrmDescs::getInstance(), ParamWriteBlkPrmDescs::mpParamWriteBlkPrmDescs);
    // The two lists have different static types; as plain addresses they can be compared, which
    // shows that the kinds do not share one list.
    EXPECT_NE(static_cast<void*>(ParamReadBlkPrmDescs::getInstance()),
              static_cast<void*>(ParamWriteBlkPrmDescs::getInstance()));
    const ParamAccessorBlkPrmDescs* list = ParamWriteBlkPrmDescs::getInstance();
    ASSERT_EQ(list->getNumPrmDescs(), 1);
    const VNPrmDesc* prm = list->getPrmDescs()[0];
    EXPECT_EQ(prm->getName(), "ParameterOwnerBlock");
    EXPECT_EQ(prm->getID(), 0);
    EXPECT_EQ(prm->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
    // The whole word is compared, so an extra bit fails as well as a missing one. The six bits add
    // up to 0x304000015.
    EXPECT_EQ(prm->getAttribs().word(), bit(0) | bit(2) | bit(4) | bit(26) | bit(32) | bit(33));
    EXPECT_STREQ(list->getHelpKey(), "");

    const struct {
        const VNBlock* block;
        const char* description;
    } dialogs[] = {{r.get(), "Vantric:dialog:VN_DSCPT_PARAM_READ"}, {w.get(), "Vantric:dialog:VN_DSCPT_PARAM_WRITE"}};
    for (const auto& d : dialogs) {
        const vnDialogInfo* dialog = d.block->getDialogInfo();
        ASSERT_NE(dialog->description, nullptr);
        // Both pointers are checked with ASSERT because the next line follows them; an EXPECT
        // would go on and dereference null.
        ASSERT_NE(dialog->description->getID(), nullptr);
        EXPECT_EQ((*dialog->description->getID())->getName(), d.description);
        ASSERT_EQ(dialog->prmDescs.size(), 1U);
        EXPECT_EQ(dialog->prmDescs[0]->getName(), "ParameterOwnerBlock");
    }
}

// The part before the first slash is replaced by the name of the diagram being asked. "other/A/O"
// is thus looked up as "m/A/O" and found, while "other/A/Nothing" becomes "m/A/Nothing" and gives
// 0.0.
TEST_F(ParamAccessorBlockTest, WhileLoadingTheStoredPathIsLookedUpUnderTheCurrentDiagram)
{
    setLoading(true);
    const struct {
        const char16_t* stored;
        double expected;
    } cases[] = {
        {u"m/A/O", O.getHandle()},
        {u"other/A/O", O.getHandle()}, // saved under another diagram name
        {u"other/A/Nothing", 0.0},     // names no block: no owner, nothing raised
        {u"O", 0.0},                   // no "/": looked up unchanged, and no top-level block O
        {u"", 0.0},
    };
    for (ParamAccessorBlock* block : {static_cast<ParamAccessorBlock*>(&R), static_cast<ParamAccessorBlock*>(&W)}) {
        for (const auto& c : cases) {
            // Storing a new path needs no other call before the lookup: while loading, the text is
            // read afresh each time.
            store(*block, c.stored);
            EXPECT_EQ(block->findParamOwnerBlock(&b.diagram()), c.expected) << fl::i18n::to_string(c.stored);
        }
    }
    setLoading(false);
}

TEST_F(ParamAccessorBlockTest, OutsideLoadingTheBoundHandleIsUsedAndNewOrClonedBlocksHaveNone)
{
    // The same path would find O while loading; here no handle is bound yet, so the result is 0.0.
    store(R, u"m/A/O");
    EXPECT_EQ(R.findParamOwnerBlock(&b.diagram()), 0.0); // the path is not consulted
    EXPECT_EQ(R.findParamOwnerBlock(nullptr), 0.0);

    R.setParamOwnerBlockHandle(O.getHandle());
    EXPECT_EQ(R.findParamOwnerBlock(&b.diagram()), O.getHandle());
    R.getGrFont()->setName(u"Courier");
    const VNPrmDesc* ownerPrm = R.getPrmDescs()->getParamOwnerPrmDesc();
    // An evaluation result is planted in the original so that its absence from the copy means
    // something.
    R.setGrEDP(ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK, std::make_shared<vnEvaledDlgPrm>());
    ASSERT_NE(R.getGrEDP(ownerPrm), nullptr);
    std::unique_ptr<VNBlock> copy(R.Clone());
    // The copy keeps the font and the stored path, but no evaluation result.
    EXPECT_EQ(copy->getGrFont()->name, u"Courier");
    // Different addresses: the copy has a font of its own, so a change to one block's font does
    // not reach the other.
    EXPECT_NE(copy->getGrFont(), R.getGrFont());
    EXPECT_EQ(copy->getGrEDP(ownerPrm), nullptr);
    EXPECT_STREQ(copy->getGrParamStoredText(0), "m/A/O");
    auto* clone = dynamic_cast<ParamReadBlock*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The original is bound to O, yet the handle is not copied. Since the path is not consulted
    // outside loading, the clone has no owner although it kept the text.
    EXPECT_EQ(clone->getParamOwnerBlockHandle(), 0.0);
    EXPECT_EQ(clone->findParamOwnerBlock(&b.diagram()), 0.0);
    std::unique_ptr<VNBlock> writerCopy(W.Clone());
    EXPECT_NE(dynamic_cast<ParamWriteBlock*>(writerCopy.get()), nullptr);

    // A handle whose block is gone resolves to nothing.
    std::unique_ptr<VNBlock> gone(ParamReadBlock::CreateDefaultBlock(&b.blockContext()));
    // The handle has to be taken while the block is alive. After the reset it names nothing, and
    // the lookup answers 0.0 instead of returning the stale number.
    W.setParamOwnerBlockHandle(gone->getHandle());
    gone.reset();
    EXPECT_EQ(W.findParamOwnerBlock(&b.diagram()), 0.0);
}

TEST_F(ParamAccessorBlockTest, AnImplicitLinkIsResolvedByPathInTheDiagramItIsAskedAbout)
{
    // A second diagram with the same inner layout, A holding O, so one stored path can lead to two
    // different owners.
    vntest::DiagramBuilder n(u"n");
    auto nA = n.subsystem(u"A", 0, 0);
    auto& nO = n.block(NAMED_BLOCK, u"O", 1, 1, nA.graph);
    auto& linked = dynamic_cast<ParamWriteBlock&>(b.add(PARAMWRITER_BLOCK, u"L", 1, 0, A.graph));
    // No diagram here is called lib. The first part is replaced by the asked diagram's name,
    // giving "m/A/O" for b and an O under n for the other, although the block itself lives in b.
    store(linked, u"lib/A/O");
    VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(&linked, A.block);
    linked.setParamOwnerBlockHandle(12345.0); // not consulted for a link
    EXPECT_EQ(linked.findParamOwnerBlock(&b.diagram()), O.getHandle());
    EXPECT_EQ(linked.findParamOwnerBlock(&n.diagram()), nO.getHandle());
    // No diagram: the path is looked up as stored.
    EXPECT_EQ(linked.findParamOwnerBlock(nullptr), 0.0);
    store(linked, b.diagram().getName() + u"/A/O");
    // With the real diagram name in front, the path finds O without a diagram being passed, so the
    // lookup by full path does not need one.
    EXPECT_EQ(linked.findParamOwnerBlock(nullptr), O.getHandle());
}

TEST_F(ParamAccessorBlockTest, EvaluatingParametersKeepsTheOwnerFoundAndAcceptsNone)
{
    // The mode is passed as 0 and then as 1, and both store the lookup's result. Loading is turned
    // on inside the loop because each pass ends with it off.
    for (ParamAccessorBlock* block : {static_cast<ParamAccessorBlock*>(&R), static_cast<ParamAccessorBlock*>(&W)}) {
        setLoading(true);
        store(*block, u"m/NoSuchBlock");
        // Bound to O on purpose: evaluation must overwrite the handle with 0.0 when the path finds
        // nothing, not just leave it alone.
        block->setParamOwnerBlockHandle(O.getHandle());
        EXPECT_NO_THROW(block->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0)));
        EXPECT_EQ(block->getParamOwnerBlockHandle(), 0.0);
        store(*block, u"m/A/O");
        EXPECT_NO_THROW(block->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(1)));
        EXPECT_EQ(block->getParamOwnerBlockHandle(), O.getHandle());
        // Loaded: the kept handle now decides, whatever the stored path says.
        setLoading(false);
        store(*block, u"m/NoSuchBlock");
        // A third evaluation, now outside loading, looks up by handle and stores the same handle
        // again. The path that names no block therefore cannot unbind the owner.
        block->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        EXPECT_EQ(block->findParamOwnerBlock(&b.diagram()), O.getHandle());
    }
}

TEST_F(ParamAccessorBlockTest, PreCompileSettingsLeaveTheAccessedPortToPropagation)
{
    R.InitOrCheckPreCompileData();
    W.InitOrCheckPreCompileData();
    // Dynamic dimensions and -1 for type and complexity leave the port open, so propagation can
    // settle them from the parameter or the connected signal.
    EXPECT_TRUE(R.getPreCompOutputPortDims(0).isDynamic());
    EXPECT_EQ(R.getPreCompOutputPortDataType(0), -1);
    EXPECT_EQ(R.getPreCompOutputPortComplexSignal(0), -1);
    EXPECT_FALSE(R.getPreCompDirectFeedthrough());
    EXPECT_TRUE(W.getPreCompInputPortDims(0).isDynamic());
    EXPECT_EQ(W.getPreCompInputPortDataType(0), -1);
    EXPECT_EQ(W.getPreCompInputPortComplexSignal(0), -1);
    // The writer needs its input during the same output step, so it must run after the block that
    // feeds it. The reader has no input and reports no feedthrough.
    EXPECT_TRUE(W.getPreCompDirectFeedthrough());
    EXPECT_TRUE(W.getPreCompDisableInputScalarExpansion());
    EXPECT_TRUE(R.getPreCompNDSignalCompliant());
    EXPECT_TRUE(W.getPreCompNDSignalCompliant());
}

TEST_F(ParamAccessorBlockTest, AfterPropagationBothReportNoJacobianWithTheAccessorsReason)
{
    for (ParamAccessorBlock* block : {static_cast<ParamAccessorBlock*>(&R), static_cast<ParamAccessorBlock*>(&W)}) {
        // Called without compiling the diagram: the flag and its text do not depend on propagated
        // values.
        block->DoPostPropagationTasks();
        EXPECT_EQ(block->getJacobianFlag(), 5);
        // Only this phrase is required, so the wording around it may change; the full text is
        // printed on failure.
        EXPECT_NE(block->getJacobianFlagText().find("do not support Jacobians"), std::string::npos)
            << block->getJacobianFlagText();
    }
}

TEST_F(ParamAccessorBlockTest, DrawingShowsAPAndLeavesTheBlocksOwnFontSet)
{
    WinRec_tag window;
    const krrect rect{0, 0, 20, 40};
    R.Draw(&window, &rect);
    const std::vector<std::string> expected = {"FrameAndFillIcon(0, 0, 20, 40)", "MoveTo(20, 9)",
                                               "SetTextAlignment(1, 2)", "SetFont(10)", "DrawString(p)"};
    // Comparing the whole list fixes the order too: position, alignment and font have to be set
    // before the string is drawn.
    EXPECT_EQ(window.calls, expected);
    EXPECT_EQ(window.font.name, u"Times New Roman");
    // Drawing changes the block as well as the window: the font set for the letter stays in the
    // block's own font afterwards.
    const dxFont* font = R.getGrFont();
    EXPECT_EQ(font->name, u"Times New Roman");
    EXPECT_EQ(font->angle, 1.0);
    EXPECT_EQ(font->weight, 1);
    // The writer's font is its own: untouched until it draws.
    EXPECT_EQ(W.getGrFont()->name, dxFont{}.name);
}

TEST_F(ParamAccessorBlockTest, OutputHandsTheReadOrWriteToTheAttachedAccessObject)
{
    auto access = std::make_shared<RecordingParamAccess>();
    std::unique_ptr<VNExecBlock> readExec(R.CreateExecutionBlock());
    std::unique_ptr<VNExecBlock> writeExec(W.CreateExecutionBlock());
    auto* reader = dynamic_cast<ParamReadExecBlock*>(readExec.get());
    auto* writer = dynamic_cast<ParamWriteExecBlock*>(writeExec.get());
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);
    // Execution blocks start without an access object; the caller has to attach one before the
    // first Output.
    EXPECT_EQ(reader->getRunTimeParamAccess(), nullptr);
    EXPECT_EQ(writer->getRunTimeParamAccess(), nullptr);

    // Output before the engine attached an object is a clear internal error, not a crash.
    EXPECT_EQ(raisedKey([&] { readExec->Output(0); }), "InternalError");
    EXPECT_EQ(raisedKey([&] { writeExec->Output(0); }), "InternalError");

    reader->setRunTimeParamAccess(access);
    writer->setRunTimeParamAccess(access);
    // Three holders: the test's own pointer, the reader and the writer. The execution blocks share
    // ownership, so the object cannot disappear while one of them still uses it.
    EXPECT_EQ(access.use_count(), 3);
    readExec->Output(0);
    writeExec->Output(0);
    // Each call must carry the execution block that made it, because the access object reaches the
    // block's signals through that pointer.
    const std::vector<std::pair<std::string, VNExecBlock*>> expected = {{"read", reader}, {"write", writer}};
    EXPECT_EQ(access->calls, expected);
    readExec.reset();
    writeExec.reset();
    EXPECT_EQ(access.use_count(), 1); // released with the execution blocks
}

// The code constructors over a code-generation interface whose input 0 is the variable "u".
class ParamAccessorCodeTest : public ParamAccessorBlockTest {
protected:
    // The members are declared in the order they build on each other: param points to cgVar,
    // blockIf to input, and cg to blockIf. They hold plain addresses, so all of them have to live
    // as long as the context is used.
    CG::Var input{"u"};
    CG::Var connectorVar{"p_dc"};
    CG::Var cgVar{"p"};
    // Starts with a code variable and no data connector variable; the writer test changes the
    // latter for each case.
    vnParam_tag param{u"p", nullptr, &cgVar, {}, false};
    XCGCG::CGIR_Block_IF blockIf{{&input}, {}};
    XCGCG::XCGCGCtx cg{&blockIf};

    // Puts an evaluation result straight into the block without running the evaluator. A null
    // terminal stands for an expression that does not end in a workspace parameter. The parameter
    // is held by address only and must outlive its use.
    void evaluate(ParamAccessorBlock& block, vnParam_tag* terminal)
    {
        block.setGrEDP(ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK,
                       std::make_shared<vnEvaledDlgPrm>(vnEvaledDlgPrm{u"p", terminal}));
    }
    // Nodes go into the fixture's one context and add up over several calls, so a test that counts
    // them per call needs a context of its own.
    void construct(ParamAccessorBlock& block)
    {
        XCG::BuilderContext context{&block, &cg};
        block.XCGCG(&context);
    }
    // The pointers returned belong to cg and are good only while it keeps its nodes.
    std::vector<const XCGCG::IRNode*> assignments() const
    {
        std::vector<const XCGCG::IRNode*> found;
        for (const auto& node : cg.getNodes()) {
            if (node->getKind() == XCGCG::XCGCGCtx::NODE_ASSIGN) {
                found.push_back(node.get());
            }
        }
        return found;
    }
};

TEST_F(ParamAccessorCodeTest, TheWriterAssignsItsInputToTheDataConnectorVariableElseToTheCodeVariable)
{
    const struct {
        CG::Var* dataConnector;
        // In the first case both variables exist and the data connector's wins; in the second it
        // is null, and the code variable is used.
        const CG::Var* target;
    } cases[] = {{&connectorVar, &connectorVar}, {nullptr, &cgVar}};
    for (const auto& c : cases) {
        // A new context for each case, so the count of one assignment is not mixed with the case
        // before.
        XCGCG::XCGCGCtx fresh{&blockIf};
        param.dataConnectorVar = c.dataConnector;
        evaluate(W, &param);
        XCG::BuilderContext context{&W, &fresh};
        W.XCGCG(&context);
        std::vector<const XCGCG::IRNode*> assigns;
        for (const auto& node : fresh.getNodes()) {
            if (node->getKind() == XCGCG::XCGCGCtx::NODE_ASSIGN) {
                assigns.push_back(node.get());
            }
        }
        ASSERT_EQ(assigns.size(), 1U);
        const auto& operands = assigns[0]->getOperands();
        // An assignment has two operands: the target first, then the value.
        ASSERT_EQ(operands.size(), 2U);
        EXPECT_EQ(operands[0], c.target);
        // The right side reads the input's variable.
        ASSERT_NE(operands[1], nullptr);
        EXPECT_EQ(operands[1]->getKind(), XCGCG::XCGCGCtx::NODE_READ);
        ASSERT_EQ(operands[1]->getOperands().size(), 1U);
        EXPECT_EQ(operands[1]->getOperands()[0], &input);
    }
    const std::vector<std::string> once = {"create(builtin, 1, 2)", "setOuter", "constructCode", "getBlock", "dtor"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // The log is not cleared between the two cases, so it must hold the full sequence twice, with
    // the first implementation released before the second is created.
    EXPECT_EQ(XCG::SFunLayer::calls(), twice);
}

TEST_F(ParamAccessorCodeTest, TheReaderEmitsNothing)
{
    evaluate(R, &param);
    // The reader emits no node even though the interface offers an input and its owner is
    // evaluated. It still goes through the whole layer sequence, as the log below shows.
    construct(R);
    EXPECT_TRUE(cg.getNodes().empty());
    const std::vector<std::string> once = {"create(builtin, 1, 2)", "setOuter", "constructCode", "getBlock", "dtor"};
    EXPECT_EQ(XCG::SFunLayer::calls(), once);
}

TEST_F(ParamAccessorCodeTest, LayerFailuresRaiseTheLastErrorAndTheImplementationIsAlwaysReleased)
{
    evaluate(W, &param);
    // Each case fails one step. The failing step is logged and later ones are not reached. The
    // release follows in every case but the first, where Create failed and there is no
    // implementation to release.
    const struct {
        XCG::SFunLayer::Op op;
        std::vector<std::string> calls;
    } cases[] = {
        {XCG::SFunLayer::Op::Create, {"create(builtin, 1, 2)"}},
        {XCG::SFunLayer::Op::SetOuter, {"create(builtin, 1, 2)", "setOuter", "dtor"}},
        {XCG::SFunLayer::Op::ConstructCode, {"create(builtin, 1, 2)", "setOuter", "constructCode", "dtor"}},
        {XCG::SFunLayer::Op::GetBlock, {"create(builtin, 1, 2)", "setOuter", "constructCode", "getBlock", "dtor"}},
    };
    for (ParamAccessorBlock* block : {static_cast<ParamAccessorBlock*>(&R), static_cast<ParamAccessorBlock*>(&W)}) {
        for (const auto& c : cases) {
            // The reset comes before failNext, since it clears earlier calls and would otherwise
            // also undo the failure just requested.
            XCG::SFunLayer::reset();
            XCG::SFunLayer::failNext(c.op);
            EXPECT_THROW(construct(*block), std::runtime_error);
            EXPECT_EQ(XCG::SFunLayer::calls(), c.calls);
        }
    }
    // Checked once for all eight runs, two blocks with four failures each, because they share cg.
    // Even when GetBlock fails, after constructCode has succeeded, nothing is assigned, so the
    // writer emits its node only after that step.
    EXPECT_TRUE(assignments().empty());
}

TEST_F(ParamAccessorCodeTest, AWriterWhoseOwnerParameterHasNoVariableRaisesAndEmitsNothing)
{
    // Not evaluated, or evaluated to an expression that ends in no workspace parameter, or a
    // parameter without any variable.
    vnParam_tag bare{u"q", nullptr, nullptr, {}, false};
    // This has to come first: once evaluate has run, the block has a result, and the case without
    // one is no longer covered.
    EXPECT_EQ(raisedKey([&] { construct(W); }), "InternalError");
    evaluate(W, nullptr);
    EXPECT_EQ(raisedKey([&] { construct(W); }), "InternalError");
    // The parameter exists this time but has neither a data connector variable nor a code
    // variable, so there is no target to assign to.
    evaluate(W, &bare);
    EXPECT_EQ(raisedKey([&] { construct(W); }), "InternalError");
    EXPECT_TRUE(assignments().empty());
    // The last entry belongs to the third attempt: the implementation is released although the
    // construction ended in an error.
    EXPECT_EQ(XCG::SFunLayer::calls().back(), "dtor");
}

} // namespace
