// Variant and configurable subsystems on real subsystem blocks in built diagrams: S is a variant
// subsystem (one input, one output) whose graph holds the choices the tests add.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/VariantChangeTransaction.hpp"
#include "platform/blockdiagram/modelservices/SmartEnumValuesDeleter.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;
using CT = ConnectivityTransaction;

// Parameter slots differ by block type: model blocks keep their variant control in this slot and
// not in the subsystem's, so `control` has to be given this index for them.
constexpr int MODEL_BLOCK_VARIANT_CONTROL = 28;
// The event listener's "Variant" and "GeneratePreprocessorConditionals".
constexpr int LISTENER_VARIANT = 3;
constexpr int LISTENER_GENERATE_PREPROCESSOR_CONDITIONALS = 5;

// Reduces the recorded calls to their names, in call order, for tests where the arguments do not
// matter or are checked separately.
std::vector<std::string> ops(const vntest::CallRecorder& rec)
{
    std::vector<std::string> out;
    for (const vntest::RecordedCall& c : rec.calls()) {
        out.push_back(c.op);
    }
    return out;
}

// Gives an empty text for null or an empty diagnostic, so a missing error fails a comparison
// instead of crashing. It does not take over the diagnostic; a caller that owns one still has to
// discard it.
std::string firstIdentifier(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->items.empty() ? std::string() : d->items[0].identifier();
}

// Sets up S as a variant subsystem without choices. Each test adds its own, because their number,
// order and controls decide the results.
class VariantSubsystemTest : public lbtest::LangBlocksTest {
public:
    // Public, since the condition setters in the default control test receive the fixture as a
    // parameter and reach the diagram through it.
    vntest::DiagramBuilder& builder() { return b; }
    vnBlockDiagramLoadSave& loadSave() { return *vnBlockDiagramLoadSave::get(&b.diagram()); }
    VariantSubsystemTest()
    {
        Sss = b.subsystem(u"S", 1, 1);
        S().setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
        // The transaction recording is static, so events from building S or from an earlier test
        // would otherwise show up in the first comparison. The destructor clears it again for the
        // next test.
        CT::clearRecording();
    }
    ~VariantSubsystemTest() override { CT::clearRecording(); }

    SubsystemBlock& S() { return subsystemOf(Sss); }
    // A subsystem choice of S with the control.
    SubsystemBlock& choice(const std::u16string& name, const char* control, vnGraph* graph = nullptr)
    {
        // Without a graph the choice goes into S. Nested cases pass the graph of another
        // subsystem.
        Subsystem c = b.subsystem(name, 0, 0, graph == nullptr ? Sss.graph : graph);
        // The control also decides whether the choice counts: an empty text or one starting with
        // "%" is treated as commented out by the tests below.
        c.block->setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, control);
        return subsystemOf(c);
    }
    VNBlock& modelChoice(const std::u16string& name, const char* control)
    {
        VNBlock& m = b.add(MODELREFERENCE_BLOCK, name, 0, 0, Sss.graph);
        m.setGrParamValue(MODEL_BLOCK_VARIANT_CONTROL, control);
        return m;
    }
    static std::string control(const VNBlock& block, int index = SubsystemBlock::PRM_VARIANT_CONTROL)
    {
        // A missing text reads as empty, so tests can compare with "" without handling null.
        const char* text = block.getGrParamStoredText(index);
        return text == nullptr ? std::string() : std::string(text);
    }

    vntest::ScopedEngineContexts ctx;
    Subsystem Sss;
};

} // namespace

// ---- end to end ---------------------------------------------------------------------------------

TEST_F(VariantSubsystemTest, TheEngineRecordsTheActiveChoiceAndTheCompiledDiagramSeesIt)
{
    SubsystemBlock& A = choice(u"A", "A");
    SubsystemBlock& B = choice(u"B", "B");
    // Stands in for the engine, which answers the check by setting the active choice itself. The
    // lookup then has to return what was set during this call, B, and not its own default, which
    // would be A as the first choice.
    ssContext.rec.answerWith("evaluationStartCheck", [&](const vntest::RecordedCall& call) {
        EXPECT_EQ(call.arg<VNBlock*>(0), &S());
        EXPECT_EQ(call.arg<int>(1), 1);
        // Nothing is announced while the lookup's scope is open.
        EXPECT_TRUE(CT::recordedEvents().empty());
        S().setActiveVariantBlock(&B);
        EXPECT_TRUE(CT::recordedEvents().empty());
        // Null means that the evaluation succeeded.
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });

    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, false), &B);
    // S had no active choice before, so the new choice B alone follows the subsystem. A change
    // between two choices would list the old one first, as in "S", "A", "B".
    EXPECT_EQ(CT::recordedTexts(), (std::vector<std::string>{"open", "S", "B", "close"}));
    EXPECT_EQ(CT::openCount(), 0);
    // The lookup opened a scope of its own, and both the scope counter and the pending changes
    // have to be back to nothing after it.
    EXPECT_EQ(VariantChangeTransaction::getCounter(), 0);
    EXPECT_TRUE(VariantChangeTransaction::getPendingChanges().empty());

    b.compile();
    EXPECT_TRUE(BlockIsInactiveVariant(&A, false));
    EXPECT_FALSE(BlockIsInactiveVariant(&B, false));
    EXPECT_FALSE(S().determineIsAtomicUnit());

    // Generating preprocessor conditionals for two choices makes the subsystem atomic, and then
    // only commented-out choices count as inactive for code variants.
    S().setGrBooleanParamValue(SubsystemBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    // Compiled again so that the results below reflect the changed parameter.
    b.compile();
    EXPECT_TRUE(S().IsVariantSubsystemConfigForCodeVariants());
    EXPECT_TRUE(S().determineIsAtomicUnit());
    EXPECT_EQ(S().getSubsystemType(), SUBSYSTEM_ATOMIC);
    // With the code variant question, A is still in play because its control is not commented out.
    // The plain question on the next line calls it inactive because B is the active choice.
    EXPECT_FALSE(BlockIsInactiveVariant(&A, true));
    EXPECT_TRUE(BlockIsInactiveVariant(&A, false));
}

// ---- the transaction ----------------------------------------------------------------------------

TEST_F(VariantSubsystemTest, AChoiceSwitchedBackWithinOneScopeAnnouncesNothing)
{
    SubsystemBlock& A = choice(u"A", "A");
    SubsystemBlock& B = choice(u"B", "B");
    // Writes the handle directly, past the transaction, so that the starting point A is not itself
    // recorded as a change.
    SubsystemBlockTestAccess::setActiveVariantHandle(S(), A.getHandle());
    {
        const VariantChangeTransaction scope;
        S().setActiveVariantBlock(&A);
        S().setActiveVariantBlock(&B);
        // Start and end are both A, so the net change is nothing even though B was active in
        // between.
        S().setActiveVariantBlock(&A);
        EXPECT_TRUE(CT::recordedEvents().empty());
    }
    // The scope itself is still opened and closed; what is missing is an entry for S.
    EXPECT_EQ(CT::recordedTexts(), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(S().getActiveVariantBlock(), &A);

    CT::clearRecording();
    {
        const VariantChangeTransaction scope;
        S().setActiveVariantBlock(&B);
    }
    // Now a net change remains, and it is announced as the subsystem, the old choice and the new
    // choice.
    EXPECT_EQ(CT::recordedTexts(), (std::vector<std::string>{"open", "S", "A", "B", "close"}));
}

// Changes are collected per subsystem across nested scopes. Each entry keeps the choice from
// before the first change and the latest one after it.
TEST_F(VariantSubsystemTest, NestedScopesAnnounceOnlyWhenTheOutermostCloses)
{
    SubsystemBlock& A = choice(u"A", "A");
    SubsystemBlock& B = choice(u"B", "B");
    auto other = b.subsystem(u"T", 0, 0);
    SubsystemBlock& T = subsystemOf(other);
    SubsystemBlock& C = choice(u"C", "C", other.graph);
    SubsystemBlockTestAccess::setActiveVariantHandle(S(), A.getHandle());
    {
        const VariantChangeTransaction outer;
        {
            const VariantChangeTransaction inner;
            S().setActiveVariantBlock(&B);
            T.setActiveVariantBlock(&C);
        }
        // Closing the inner scope takes the counter from 2 to 1. The changes to S and T stay
        // pending, since announcing starts when it reaches 0.
        EXPECT_EQ(VariantChangeTransaction::getCounter(), 1);
        EXPECT_TRUE(CT::recordedEvents().empty());
        EXPECT_EQ(VariantChangeTransaction::getPendingChanges().size(), 2U);
        S().setActiveVariantBlock(nullptr); // the latest only: the change stays A -> none
    }
    // Announced in the order of the subsystems' handles; a choice that is gone is left out.
    std::vector<std::string> expected = S().getHandle() < T.getHandle()
                                            ? std::vector<std::string>{"open", "S", "A", "T", "C", "close"}
                                            : std::vector<std::string>{"open", "T", "C", "S", "A", "close"};
    // S went from A to none and lists A alone, while T went from none to C and lists C alone.
    // Which handle is smaller is not fixed by the test, so both orders are prepared and the right
    // one is picked at run time.
    EXPECT_EQ(CT::recordedTexts(), expected);
    EXPECT_EQ(S().getActiveVariantHandle(), -1.0);
    EXPECT_TRUE(VariantChangeTransaction::getPendingChanges().empty());
}

// ---- finding the active choice ------------------------------------------------------------------

TEST_F(VariantSubsystemTest, FindingTheActiveChoiceAsksTheEngineOnlyWhenItShould)
{
    // Added first on purpose: the "%" comments it out, so the default has to skip it and take A.
    VNBlock& commented = choice(u"Off", "%Off");
    SubsystemBlock& A = choice(u"A", "A");
    choice(u"B", "B");
    (void)commented;
    ssContext.rec.clearCalls();

    // No engine answer: the first choice that is not commented out becomes the default.
    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, false), &A);
    EXPECT_EQ(ops(ssContext.rec), (std::vector<std::string>{"evaluationStartCheck"}));

    // With an active choice and onlyWithoutActive the engine is not asked.
    ssContext.rec.clearCalls();
    // This works because the lookup above stored its default: A is the active choice by now.
    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, true, false), &A);
    EXPECT_TRUE(ssContext.rec.calls().empty());

    // A diagram counter above 0, or a paused evaluation at status 3, asks nothing either.
    b.diagram().setDiagramCounter(2);
    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, false), &A);
    // Back to 0 before the next condition is set, so that the paused status alone is what keeps
    // the engine from being asked.
    b.diagram().setDiagramCounter(0);
    b.diagram().setSimulationStatus(3);
    b.diagram().setStatusWord(0x1);
    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, false), &A);
    // Covers both lookups above, as the recorder was not cleared between them.
    EXPECT_TRUE(ssContext.rec.calls().empty());
}

// Covers the three switches of the lookup: the first throws on a failed evaluation, the second
// skips the engine if a choice is active, and the third forbids falling back to a default.
TEST_F(VariantSubsystemTest, AnEvaluationFailureIsThrownOnlyWhenAskedAndNoDefaultMeansNone)
{
    SubsystemBlock& A = choice(u"A", "A");
    ssContext.rec.failWith("evaluationStartCheck", Vantric::General::InternalError("no controls"));

    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, true), nullptr);
    // Without the ban on defaults the failure is swallowed and the first usable choice is taken.
    EXPECT_EQ(S().GetVSSActiveVariantBlock(false, false, false), &A);

    // The previous lookup left A active. Clearing it lets the last check show that a throwing
    // lookup stores no default.
    SubsystemBlockTestAccess::setActiveVariantHandle(S(), -1.0);
    try {
        S().GetVSSActiveVariantBlock(true, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(firstIdentifier(&e.diagnostic()), "Vantric:General:InternalError");
    }
    // The exception left through the lookup's scope, and the scope must have closed on the way
    // out. A counter stuck at 1 would hold back all later announcements.
    EXPECT_EQ(VariantChangeTransaction::getCounter(), 0);
    EXPECT_EQ(S().getActiveVariantBlock(), nullptr);
}

TEST_F(VariantSubsystemTest, TheSubsystemToVisitFollowsActiveChoicesDown)
{
    // S -> V (a variant subsystem) -> C: C is visited.
    SubsystemBlock& V = choice(u"V", "V");
    V.setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    SubsystemBlock& C = choice(u"C", "C", V.get_subsystem_graph());
    // No choice has been set at either level, so each step down uses the default, first V in S and
    // then C in V.
    EXPECT_EQ(S().GetSubsystemOrActiveVariantToVisit(), &C);

    // An active model block gives none.
    VNBlock& M = modelChoice(u"M", "M");
    // A model block has no subsystem behind it to visit, so the walk ends with null instead of
    // returning S.
    S().setActiveVariantBlock(&M);
    EXPECT_EQ(S().GetSubsystemOrActiveVariantToVisit(), nullptr);

    // A subsystem configured for code variants is visited itself; one that is no variant subsystem
    // too.
    S().setGrBooleanParamValue(SubsystemBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    // V and M make two usable choices, which together with the parameter turns S into a code
    // variant. The active model block no longer matters then.
    EXPECT_EQ(S().GetSubsystemOrActiveVariantToVisit(), &S());
    EXPECT_EQ(C.GetSubsystemOrActiveVariantToVisit(), &C);
}

// Adds one condition at a time, so each check shows which condition is still unmet.
TEST_F(VariantSubsystemTest, CodeVariantsNeedPreprocessorConditionalsNoOverrideAndTwoChoices)
{
    choice(u"A", "A");
    EXPECT_FALSE(S().IsVariantSubsystemConfigForCodeVariants());
    S().setGrBooleanParamValue(SubsystemBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    EXPECT_FALSE(S().IsVariantSubsystemConfigForCodeVariants()); // one choice
    choice(u"Off", "");                                        // commented out: not counted
    EXPECT_FALSE(S().IsVariantSubsystemConfigForCodeVariants());
    modelChoice(u"M", "M");
    EXPECT_TRUE(S().IsVariantSubsystemConfigForCodeVariants());
    // Three counts A, Off and M, so this call includes the commented-out choice. The code variant
    // test above it does not, which is why it needed M to get from one to two.
    EXPECT_EQ(S().NumChildrenInVariantSubsystem(VSS_CHOICE_ALL, false, true), 3);
    EXPECT_EQ(S().NumChildrenInVariantSubsystem(VSS_CHOICE_MODEL_BLOCKS, false, false), 1);
    // An override fixes a single choice, so S stops being a code variant although both choices are
    // still there.
    S().setOverrideUsingVariant("A");
    EXPECT_FALSE(S().IsVariantSubsystemConfigForCodeVariants());
}

// ---- controls ------------------------------------------------------------------------------------

TEST_F(VariantSubsystemTest, ANewChoiceGetsTheFirstUnusedDefaultControl)
{
    choice(u"X", "Variant");
    choice(u"Y", "Variant2");
    SubsystemBlock& C = choice(u"C", "");
    S().createDummyVariantObject(&C);
    // "Variant" and "Variant2" are taken, so the search fills the gap at 1 instead of continuing
    // after the highest number.
    EXPECT_EQ(control(C), "Variant1");

    VNBlock& M = modelChoice(u"M", "");
    S().createDummyVariantObject(&M);
    // With "Variant", 1 and 2 in use, the next free name is "Variant3". Subsystem and model
    // choices share one set of names, though they store them in different slots.
    EXPECT_EQ(control(M, MODEL_BLOCK_VARIANT_CONTROL), "Variant3");

    // A choice that has a control keeps it.
    S().createDummyVariantObject(&C);
    EXPECT_EQ(control(C), "Variant1");
}

TEST_F(VariantSubsystemTest, WithoutAChoiceUsingVariantTheNewChoiceGetsVariant)
{
    // A numbered control alone does not start the numbering: the plain name is tried first and is
    // still free.
    choice(u"X", "Variant1");
    SubsystemBlock& C = choice(u"C", "");
    S().createDummyVariantObject(&C);
    EXPECT_EQ(control(C), "Variant");
}

TEST_F(VariantSubsystemTest, NoDefaultControlWhileLoadingCompilingInACallbackOrHidden)
{
    // Pairs a name for failure messages with a function that turns one condition on or off in the
    // fixture.
    struct Case {
        const char* name;
        std::function<void(VariantSubsystemTest&, bool)> set;
    };
    const std::vector<Case> cases = {
        {"loading", [](auto& t, bool on) { t.loadSave().flags = on ? 0x1 : 0; }},
        {"load-save bit 1", [](auto& t, bool on) { t.loadSave().flags = on ? 0x2 : 0; }},
        {"simulation status 3", [](auto& t, bool on) { t.builder().diagram().setSimulationStatus(on ? 3 : 0); }},
        {"in a callback", [](auto& t, bool on) { t.S().setGrInCallback(on); }},
        {"hidden graph", [](auto& t, bool on) { t.Sss.graph->setVisible(!on); }},
    };
    SubsystemBlock& C = choice(u"C", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*this, true);
        S().createDummyVariantObject(&C);
        EXPECT_EQ(control(C), "");
        // Turns the condition off again, so each round tests one reason alone.
        c.set(*this, false);
    }
    // With every condition off the same call does assign a control. The empty results above
    // therefore came from the conditions and not from C itself.
    S().createDummyVariantObject(&C);
    EXPECT_EQ(control(C), "Variant");
}

TEST_F(VariantSubsystemTest, DefaultControlsForAllChoicesFollowTheGraphicalOrder)
{
    SubsystemBlock& A = choice(u"A", "");
    // A model choice between A and B takes no number: B gets "Variant2" and not "Variant3".
    modelChoice(u"M", "");
    SubsystemBlock& B = choice(u"B", "Kept");
    SubsystemBlock& C = choice(u"C", "");
    // An empty list of names means numbered defaults for all subsystem choices, and these replace
    // existing controls too: "Kept" is lost here.
    S().createVariantControl({});
    EXPECT_EQ(control(A), "Variant1");
    EXPECT_EQ(control(B), "Variant2");
    EXPECT_EQ(control(C), "Variant3");

    for (SubsystemBlock* s : {&A, &B, &C}) {
        s->setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, "");
    }
    B.setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, "Kept");
    // With names given, an existing control survives but still uses up its position. A takes "p",
    // B skips "q", and C in third place finds no name left; had B not counted, C would have
    // received "q".
    S().createVariantControl({"p", "q"});
    EXPECT_EQ(control(A), "p");
    EXPECT_EQ(control(B), "Kept");
    EXPECT_EQ(control(C), ""); // beyond the names
}

TEST_F(VariantSubsystemTest, ARefusedDefaultControlIsThrownAndEarlierOnesStay)
{
    SubsystemBlock& A = choice(u"A", "");
    SubsystemBlock& B = choice(u"B", "");
    // Refuses B alone, so the failure strikes after A has already been handled.
    ssContext.rec.answerWith("checkVariantControl", [&](const vntest::RecordedCall& call) {
        return call.arg<VNBlock*>(0) == &B ? vnsvCreateDiagnostic(Vantric::General::InternalError("refused"), "")
                                           : static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    EXPECT_THROW(S().createVariantControl({}), vnsv::except::DiagnosticException);
    // Choices are handled one by one without a rollback, so a caller that catches the exception
    // has to expect some controls to be changed.
    EXPECT_EQ(control(A), "Variant1");
    EXPECT_EQ(control(B), "");
}

// The order is trim, compare with the stored text, ask the context, store, and then report the
// change.
TEST_F(VariantSubsystemTest, SettingAChoicesControlVetsStoresAndTellsTheEnclosingSubsystem)
{
    SubsystemBlock& A = choice(u"A", "Alpha");
    ssContext.rec.clearCalls();

    // The current value with blanks around it: nothing asked, nothing changed.
    EXPECT_EQ(A.setVariantControl(u"  Alpha \t"), nullptr);
    EXPECT_TRUE(ssContext.rec.calls().empty());

    EXPECT_EQ(A.setVariantControl(u" Beta "), nullptr);
    EXPECT_EQ(control(A), "Beta");
    EXPECT_EQ(ops(ssContext.rec), (std::vector<std::string>{"checkVariantControl", "variantOverrideChanged"}));
    // The context gets the trimmed text, the same one that is stored. The notification goes to S,
    // the subsystem around the choice, and not to A.
    EXPECT_EQ(ssContext.rec.calls()[0].arg<std::u16string>(1), u"Beta");
    EXPECT_EQ(ssContext.rec.calls()[1].arg<VNBlock*>(0), &S());

    // A refused control is returned and not stored.
    ssContext.rec.clearCalls();
    ssContext.rec.failWith("checkVariantControl", Vantric::General::InternalError("refused"));
    vnsvDiagnosticImpl* refusal = A.setVariantControl(u"Gamma");
    EXPECT_EQ(firstIdentifier(refusal), "Vantric:General:InternalError");
    // The returned diagnostic belongs to the caller, so the test has to discard it.
    vnsvDiscardDiagnostic(refusal);
    EXPECT_EQ(control(A), "Beta");
    // The refusal comes before storing, so no change is reported either.
    EXPECT_EQ(ops(ssContext.rec), (std::vector<std::string>{"checkVariantControl"}));
}

// ---- overrides ------------------------------------------------------------------------------------

TEST_F(VariantSubsystemTest, AnOverrideMustBeTheControlOfAChoice)
{
    choice(u"A", "Alpha");
    modelChoice(u"M", "Mu");
    // Blank and null both mean no override, which is acceptable whatever the choices are.
    EXPECT_EQ(S().checkValidChoiceToOverride("   "), nullptr);
    EXPECT_EQ(S().checkValidChoiceToOverride(nullptr), nullptr);
    EXPECT_EQ(S().checkValidChoiceToOverride(" Alpha "), nullptr);
    EXPECT_EQ(S().checkValidChoiceToOverride("Mu"), nullptr);

    // "Al" is only the start of "Alpha": after trimming, the whole control has to match.
    vnsvDiagnosticImpl* d = S().checkValidChoiceToOverride("  Al ");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(firstIdentifier(d), "Vantric:Variants:CannotOverrideVariant");
    const auto& args = d->items[0].message->getArguments();
    ASSERT_EQ(args.size(), 2U);
    EXPECT_EQ(std::get<std::u16string>(args[0]), S().getFullPath(false));
    EXPECT_EQ(std::get<std::string>(args[1]), "Al");
    // Discarded after the argument checks, because `args` refers to data inside the diagnostic.
    vnsvDiscardDiagnostic(d);
    for (const std::string& op : ops(b.blockContext().rec)) {
        EXPECT_NE(op, "checkVariantOverride"); // the choices decide
    }
}

TEST_F(VariantSubsystemTest, WithoutChoicesTheBlockContextJudgesTheOverride)
{
    // Removes calls made while S was being set up, so that the question found below comes from
    // this check.
    b.blockContext().rec.clearCalls();
    EXPECT_EQ(S().checkValidChoiceToOverride(" x "), nullptr);
    bool asked = false;
    for (const vntest::RecordedCall& call : b.blockContext().rec.calls()) {
        if (call.op == "checkVariantOverride") {
            asked = true;
            // The blanks are trimmed before the context is asked, just as they are before
            // comparing with choices.
            EXPECT_EQ(call.arg<std::u16string>(0), u"x");
        }
    }
    EXPECT_TRUE(asked);
}

TEST_F(VariantSubsystemTest, TheActiveControlIsFoundByTheChoicesName)
{
    choice(u"First", "");
    choice(u"Fir st", "One"); // the same name ignoring white space, with a control: this one counts
    choice(u"Second", "Two");
    // Looks up a choice by block name, ignoring white space on both sides, and stores that
    // choice's control as the override: "Second" leads to "Two".
    S().setActiveVariantControl(u" Sec ond ");
    EXPECT_STREQ(S().getOverrideUsingVariant(), "Two");
    S().setActiveVariantControl(u"First");
    EXPECT_STREQ(S().getOverrideUsingVariant(), "One");
    S().setActiveVariantControl(u"Nobody");
    // An unknown name changes nothing; the earlier override stays.
    EXPECT_STREQ(S().getOverrideUsingVariant(), "One");
    // Null clears the override, which then reads as an empty text and not as null.
    EXPECT_EQ(S().setOverrideUsingVariant(nullptr), 0);
    EXPECT_STREQ(S().getOverrideUsingVariant(), "");
}

// ---- variant switch, list, names -----------------------------------------------------------------

TEST_F(VariantSubsystemTest, VariantCanOnlyBeSwitchedWhileLoading)
{
    vnsvDiagnosticImpl* d = S().setVariant(false);
    EXPECT_EQ(firstIdentifier(d), "Vantric:blocks:VariantInvalidSet");
    vnsvDiscardDiagnostic(d);
    EXPECT_TRUE(S().IsVariantSubsystem());

    // The same request passes while the diagram is loading, because a stored model has to be able
    // to restore either value.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(S().setVariant(false), nullptr);
    EXPECT_FALSE(S().IsVariantSubsystem());
}

// S holds five blocks: its two ports, A, M and G. The ports are left out by kind and G by the
// context's answer, which leaves two entries.
TEST_F(VariantSubsystemTest, TheVariantListNamesEveryChoiceButPortsAndExcludedBlocks)
{
    choice(u"A", "Alpha");
    VNBlock& M = modelChoice(u"M", "Mu");
    VNBlock& hidden = b.add(GROUND_BLOCK, u"G", 0, 0, Sss.graph);
    b.blockContext().rec.answerWith("isBlockExcluded", [&](const vntest::RecordedCall& call) {
        return call.arg<const VNBlock*>(0) == &hidden;
    });
    // The marked names show that the list takes "BlockName" from the context and not from the
    // block. "Name" holds the control.
    b.blockContext().rec.answerWith("getBlockName", [&](const vntest::RecordedCall& call) {
        return u"<" + call.arg<const VNBlock*>(0)->getName() + u">";
    });
    (void)M;
    // The caller owns the array; the deleter frees it even when an assertion ends the test.
    std::unique_ptr<dxArray, void (*)(dxArray*)> list(S().getSubsystemVariants(), dxDestroyArray);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(dxGetNumberOfElements(list.get()), 2U);
    EXPECT_EQ(dxArrayToStdString(dxGetField(list.get(), 0, "Name")), "Alpha");
    EXPECT_EQ(dxArrayToStdString(dxGetField(list.get(), 0, "BlockName")), "<A>");
    EXPECT_EQ(dxArrayToStdString(dxGetField(list.get(), 1, "Name")), "Mu");
    EXPECT_EQ(dxArrayToStdString(dxGetField(list.get(), 1, "BlockName")), "<M>");

    // No list for a subsystem that is not a variant subsystem.
    auto plain = b.subsystem(u"P", 0, 0);
    EXPECT_EQ(subsystemOf(plain).getSubsystemVariants(), nullptr);
}

TEST_F(VariantSubsystemTest, TheActiveChoicesNameNeedsAnActiveVariantValue)
{
    SubsystemBlock& A = choice(u"A", "Alpha");
    // A choice exists, but the parameter is still empty, so there is no name to give and the
    // context's answer is not needed.
    EXPECT_EQ(S().getActiveVariantBlockName(), u"");
    S().setGrParamValue(SubsystemBlock::PRM_ACTIVE_VARIANT, "Alpha");
    b.blockContext().rec.answer<std::u16string>("getBlockName", u"named A");
    EXPECT_EQ(S().getActiveVariantBlockName(), u"named A");
    // A is the active block after the name lookup, although the test never sets it.
    EXPECT_EQ(S().getActiveVariantBlock(), &A);
}

// ---- variant callable functions and event listeners -----------------------------------------------

TEST_F(VariantSubsystemTest, AVariantCallableFunctionIsTheTriggerPortsSetting)
{
    auto fs = b.subsystem(u"F", 0, 0);
    auto& t = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", fs.graph);
    // Placing the block in the graph is separate from registering it; the graph has to know it as
    // its trigger port.
    fs.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &t);
    t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    // Both variant parameters are switched on first, so the false results below show that they
    // have no effect until the port is marked as a callable function.
    t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::VARIANT, true);
    t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::GENERATE_PREPROCESSOR_CONDITIONALS, true);
    // Not yet a callable function.
    EXPECT_FALSE(SubsystemBlock::getIsVariantVantricFunction(fs.block));
    EXPECT_FALSE(SubsystemBlock::getVariantVantricFunctionGeneratePreprocessorConditionals(fs.block));

    t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    EXPECT_TRUE(SubsystemBlock::getIsVariantVantricFunction(fs.block));
    EXPECT_TRUE(SubsystemBlock::getVariantVantricFunctionGeneratePreprocessorConditionals(fs.block));
    t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::GENERATE_PREPROCESSOR_CONDITIONALS, false);
    EXPECT_FALSE(SubsystemBlock::getVariantVantricFunctionGeneratePreprocessorConditionals(fs.block));
    // A callable function is no variant subsystem even with "Variant" on.
    subsystemOf(fs).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    EXPECT_FALSE(subsystemOf(fs).IsVariantSubsystem());
    EXPECT_EQ(subsystemOf(fs).getSubsystemVariants(), nullptr);

    // The static queries accept null and blocks of other types, here the trigger port itself, and
    // answer false.
    EXPECT_FALSE(SubsystemBlock::getIsVariantVantricFunction(nullptr));
    EXPECT_FALSE(SubsystemBlock::getIsVariantVantricFunction(&t));
}

// The settings live in the listener block and reach the subsystem through the graph's listener
// manager, so the queries depend on that link as well as on the two parameters.
TEST_F(VariantSubsystemTest, AVariantInitializeSubsystemIsItsListenersSetting)
{
    auto irt = b.subsystem(u"Init", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, irt.graph);
    EventListenerBlockMgr manager;
    auto& listener = b.adopt(std::unique_ptr<EventListenerBlock>(
                                 EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext())),
                             u"Listener", irt.graph);
    manager.mConfiguratorBlock = &listener;
    irt.graph->setConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER, &manager);
    listener.setEventType(EventListenerBlock::EVENT_INITIALIZE);
    // Inner shares the manager although the listener sits in the outer graph. This is what
    // separates the general query, true for both, from the one limited to the immediate graph,
    // false for Inner.
    inner.graph->setConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER, &manager); // inherited below

    EXPECT_FALSE(SubsystemBlock::getIsVariantIRTSubsystem(irt.block));
    listener.setGrBooleanParamValue(LISTENER_VARIANT, true);
    listener.setGrBooleanParamValue(LISTENER_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    EXPECT_TRUE(SubsystemBlock::getIsVariantIRTSubsystem(irt.block));
    EXPECT_TRUE(SubsystemBlock::getHasVariantEventListenerBlockInImmediateGraph(irt.block));
    EXPECT_TRUE(SubsystemBlock::getVariantIRTSubsystemGeneratePreprocessorConditionals(irt.block));
    EXPECT_TRUE(SubsystemBlock::getIsVariantIRTSubsystem(inner.block));
    EXPECT_FALSE(SubsystemBlock::getHasVariantEventListenerBlockInImmediateGraph(inner.block));
    // Block types are told apart in both directions: a listener is no subsystem, and a subsystem
    // is no listener.
    EXPECT_FALSE(SubsystemBlock::getIsVariantIRTSubsystem(&listener));
    EXPECT_FALSE(EventListenerBlockMgr::IsVariantEventListenerBlock(irt.block));
}

// ---- configurable subsystems ---------------------------------------------------------------------

TEST_F(VariantSubsystemTest, TheTemplateTextTellsTheConfigurableKind)
{
    struct Case {
        const char* text;
        bool configurable, isTemplate, master, instance;
    };
    // "self" and "master" are reserved words, an empty text means not configurable, and other text
    // such as a library path makes an instance. At most one of the three kinds is true in a row.
    const Case cases[] = {
        {"", false, false, false, false},
        {"self", true, true, false, false},
        {"master", true, false, true, false},
        {"lib/Choice", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(S().setTemplateBlock(c.text), nullptr);
        EXPECT_EQ(S().getTemplateBlock(), c.text);
        EXPECT_EQ(S().IsConfigurableSubsystem(), c.configurable);
        // Each member query has a static twin taking a block; both have to agree for every text.
        EXPECT_EQ(SubsystemBlock::IsConfigurableSubsystem(&S()), c.configurable);
        EXPECT_EQ(S().IsConfigurableSubsystemTemplate(), c.isTemplate);
        EXPECT_EQ(SubsystemBlock::IsConfigurableSubsystemTemplate(&S()), c.isTemplate);
        EXPECT_EQ(S().IsConfigurableSubsystemMaster(), c.master);
        EXPECT_EQ(SubsystemBlock::IsConfigurableSubsystemMaster(&S()), c.master);
        EXPECT_EQ(S().IsConfigurableSubsystemInstance(), c.instance);
        EXPECT_EQ(SubsystemBlock::IsConfigurableSubsystemInstance(&S()), c.instance);
    }
    VNBlock& gain = b.add(GROUND_BLOCK, u"G", 0, 0);
    // The same slot holds "self" here, but the block is no subsystem. The static queries must
    // check the type before reading the parameter.
    gain.setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, "self");
    EXPECT_FALSE(SubsystemBlock::IsConfigurableSubsystem(&gain));
    EXPECT_FALSE(SubsystemBlock::IsConfigurableSubsystemTemplate(nullptr));
}

// Goes through an instance, the template and a master in turn; the master would be refused as well
// if the diagram were not loading.
TEST_F(VariantSubsystemTest, OnlyTheTemplateTakesMembersOutsideLoading)
{
    S().setTemplateBlock("lib/Choice");
    vnsvDiagnosticImpl* d = S().setMemberBlocks(u"a,b");
    EXPECT_EQ(firstIdentifier(d), "Vantric:blocks:ConfigSubInvMembers");
    vnsvDiscardDiagnostic(d);
    // The refused list is not stored, so the members are still empty.
    EXPECT_EQ(S().getMemberBlocks(), "");

    S().setTemplateBlock(u"self");
    EXPECT_EQ(S().setMemberBlocks(u"a,b"), nullptr);
    EXPECT_EQ(S().getMemberBlocksU(), u"a,b");

    S().setTemplateBlock("master");
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(S().setMemberBlocks(u"c"), nullptr);
    EXPECT_EQ(S().getMemberBlocks(), "c");
}

TEST_F(VariantSubsystemTest, TheChoiceTableKeepsEmptyPiecesAndZeroesTheRest)
{
    // Without members there is no table at all, not an empty one.
    EXPECT_EQ(S().getChoiceEnums(), nullptr);
    // Two commas give three pieces, and the empty middle one keeps its place, so the values stay
    // equal to the positions: a is 0, the empty text is 1 and b is 2.
    S().setGrParamValue(SubsystemBlock::PRM_MEMBER_BLOCKS, "a,,b");
    // The table and its texts belong to the caller and have to go through the matching free
    // function.
    std::unique_ptr<EnumStrs, void (*)(EnumStrs*)> table(S().getChoiceEnums(), SmartEnumValuesDeleter::freeEnumStrs);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numEntries, 3);
    const char* texts[] = {"a", "", "b"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(table->entries[i].text, texts[i]);
        EXPECT_EQ(table->entries[i].value, i);
        EXPECT_EQ(table->entries[i].visibility, 0);
        EXPECT_EQ(table->entries[i].noticeId, nullptr);
        EXPECT_EQ(table->entries[i].noticeText, nullptr);
    }
}

TEST_F(VariantSubsystemTest, TheChoiceTableIsNullWhenMemoryRunsOutAndLeavesNothingBehind)
{
    S().setGrParamValue(SubsystemBlock::PRM_MEMBER_BLOCKS, "a,b,c");
    // Fails at a later allocation in each round, from the first to the fifth, so cleanup is tried
    // with none, some and most of the table built. Null even at n = 4 shows that three members
    // take at least five allocations.
    for (long n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        uttesting::failAllocationsAfter(n);
        EnumStrs* table = S().getChoiceEnums();
        // Lifted before the check, so that a failing expectation can still allocate its message.
        uttesting::failAllocationsAfter(-1);
        EXPECT_EQ(table, nullptr); // leak checks catch what a failure would leave
    }
}

TEST_F(VariantSubsystemTest, TheChoiceBlockIsFoundByNameAndAMissingOneWarns)
{
    SubsystemBlock& A = choice(u"Choice A", "");
    VNBlock& ref = b.add(REFERENCE_BLOCK, u"Linked", 0, 0, Sss.graph);
    // Written without the blank in "Choice A": the names are compared ignoring white space.
    S().setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, "ChoiceA");
    EXPECT_EQ(S().getBlockChoice(), "ChoiceA");
    EXPECT_EQ(S().getConfigSubsysChoiceBlock(true, UPDATE_REFERENCE_DEFAULT), &A);
    // A link that does not resolve is answered as it is.
    S().setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, u"Linked");
    EXPECT_EQ(S().getConfigSubsysChoiceBlock(false, UPDATE_REFERENCE_DEFAULT), &ref);

    // The warnings are recorded globally, so older ones are removed before counting.
    vnsv::clearRecordedWarnings();
    S().setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, "Missing");
    EXPECT_EQ(S().getConfigSubsysChoiceBlock(false, UPDATE_REFERENCE_DEFAULT), nullptr);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    // The first argument decides whether a missing choice is reported. The result is null either
    // way, and the call before this one with false added no warning.
    EXPECT_EQ(S().getConfigSubsysChoiceBlock(true, UPDATE_REFERENCE_DEFAULT), nullptr);
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(firstIdentifier(&vnsv::recordedWarnings()[0]), "Vantric:blocks:ConfigSubMissingChoice");
    vnsv::clearRecordedWarnings();
}

TEST_F(VariantSubsystemTest, AConfigurableSubsystemBecomesAVariantSubsystem)
{
    auto css = b.subsystem(u"C", 0, 0);
    SubsystemBlock& C = subsystemOf(css);
    C.setTemplateBlock("self");
    C.setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, "A");
    C.setGrParamValue(SubsystemBlock::PRM_MEMBER_BLOCKS, "A,B");
    // Empties the choice and the member list. The conversion itself is a separate step, done
    // afterwards.
    C.markCSSParamsEmpty();
    EXPECT_EQ(C.getBlockChoice(), "");
    EXPECT_EQ(C.getChoiceUnicode(), u"");
    EXPECT_EQ(C.getMemberBlocks(), "");
    C.configureFromCSSToVSS();
    // Both sides are checked, as the block must not stay configurable while it is a variant
    // subsystem.
    EXPECT_FALSE(C.IsConfigurableSubsystem());
    EXPECT_TRUE(C.IsVariantSubsystem());
}

// Checks the defaults first and then turns every switch to its opposite, so a getter that ignored
// its parameter would fail one of the two rounds.
TEST_F(VariantSubsystemTest, TheVariantSwitchesAreTheirParameters)
{
    EXPECT_TRUE(S().canBeTreatedAsGroupedVirtualSubsystem()); // on by default
    EXPECT_FALSE(S().isPropagatingConditionsOut());
    EXPECT_FALSE(S().isAZVCOn());
    S().setGrBooleanParamValue(SubsystemBlock::PRM_TREAT_AS_GROUPED_WHEN_PROPAGATING_VARIANT_CONDITIONS, false);
    S().setGrBooleanParamValue(SubsystemBlock::PRM_PROPAGATE_VARIANT_CONDITIONS, true);
    S().setGrBooleanParamValue(SubsystemBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, true);
    EXPECT_FALSE(S().canBeTreatedAsGroupedVirtualSubsystem());
    EXPECT_TRUE(S().isPropagatingConditionsOut());
    EXPECT_TRUE(S().isAZVCOn());
}
