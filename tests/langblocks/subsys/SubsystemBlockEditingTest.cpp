/*
 * Checks the editing side of a subsystem block: its callbacks, renaming, and the requests it hands
 * on to others. A callback may consult the block base, through the block context, and the
 * subsystem context, through a numbered dispatch. Both are replaced by recorders that write to one
 * shared log and answer with a diagnostic of the kind the test chose. The tests compare the log
 * for the order of the calls and the returned diagnostic for how the two answers were merged. The
 * later tests cover drawing, opening and copying, the graph's domain type object, and the
 * expansion state.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlockExpansion.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/testing/RecordingGraphDomainType.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;

// A diagnostic with one item naming `what`, or none at all (null), or one without items.
enum class Answer { None, Item, Empty };

// Makes a new diagnostic on each call, which the receiver then owns. The text in `what` becomes
// the first argument of the message, where itemsOf() finds it again.
vnsvDiagnosticImpl* make(Answer answer, const char* what)
{
    switch (answer) {
    case Answer::Item:
        return vnsvCreateDiagnostic(Vantric::General::InternalError(what), "");
    case Answer::Empty:
        return new vnsvDiagnosticImpl();
    default:
        return nullptr;
    }
}

// The subsystem's editing callbacks with one log of what the block base's callback (through the
// block context) and the subsystem context's dispatch were asked, in the order they were asked.
class SubsystemEditingTest : public lbtest::LangBlocksTest {
protected:
    // The two handlers capture this and read baseAnswer and contextAnswer when they are called, so
    // a test can change the answers at any time after SetUp.
    void SetUp() override
    {
        ss = b.subsystem(u"S", 1, 1);
        block = &subsystemOf(ss);
        // Argument 1 of the recorded call is the name of the callback. The text logged and the
        // text put into the diagnostic are the same, which lets tests compare returned items with
        // the log directly.
        b.blockContext().rec.answerWith("runBlockCallback", [this](const vntest::RecordedCall& c) {
            const std::string name = c.arg<std::string>(1);
            log.push_back("base " + name);
            return make(baseAnswer, ("base " + name).c_str());
        });
        ssContext.rec.answerWith("dispatchCallback", [this](const vntest::RecordedCall& c) {
            const int code = c.arg<int>(1);
            log.push_back("context " + std::to_string(code));
            return make(contextAnswer, ("context " + std::to_string(code)).c_str());
        });
    }

    vntest::DiagramBuilder::Subsystem ss;
    SubsystemBlock* block = nullptr;
    std::vector<std::string> log;
    Answer baseAnswer = Answer::None;
    Answer contextAnswer = Answer::None;
};

// One callback and the log it must produce. The log is the same whatever the answers are, except
// for pre delete, which stops after a base that gave a diagnostic.
struct CallbackCase {
    const char* name;
    std::function<vnsvDiagnosticImpl*(SubsystemBlock&)> run;
    std::vector<std::string> calls; // in order
};

// The list of callbacks with the dispatch code of each. It is shared by the test without
// diagnostics and the one where both sides answer, so a new callback added here is checked for its
// order and for its merging.
std::vector<CallbackCase> callbackCases()
{
    // Builds the usual expectation, base first and context second:
    // baseThen("InitCallbackExternal", 7) gives "base InitCallbackExternal", "context 7". Copy,
    // which skips the base, and pre copy, which asks the context first, are written out instead.
    auto baseThen = [](const char* base, int code) {
        return std::vector<std::string>{std::string("base ") + base, "context " + std::to_string(code)};
    };
    return {
        {"copy", [](SubsystemBlock& s) { return s.CopyCallbackExternal(); }, {"context 0"}},
        {"undo delete", [](SubsystemBlock& s) { return s.UndoDeleteCallbackExternal(); },
         baseThen("UndoDeleteCallbackExternal", 2)},
        {"model close", [](SubsystemBlock& s) { return s.ModelCloseCallbackExternal(); },
         baseThen("ModelCloseCallbackExternal", 4)},
        {"post save", [](SubsystemBlock& s) { return s.PostSaveCallbackExternal(); },
         baseThen("PostSaveCallbackExternal", 6)},
        {"init", [](SubsystemBlock& s) { return s.InitCallbackExternal(); }, baseThen("InitCallbackExternal", 7)},
        {"start", [](SubsystemBlock& s) { return s.StartCallbackExternal(); }, baseThen("StartCallbackExternal", 8)},
        {"pause", [](SubsystemBlock& s) { return s.PauseCallbackExternal(); }, baseThen("PauseCallbackExternal", 9)},
        {"continue", [](SubsystemBlock& s) { return s.ContinueCallbackExternal(); },
         baseThen("ContinueCallbackExternal", 10)},
        {"stop", [](SubsystemBlock& s) { return s.StopCallbackExternal(); }, baseThen("StopCallbackExternal", 11)},
        {"path change", [](SubsystemBlock& s) { return s.PathChangeCallbackExternal(); },
         baseThen("PathChangeCallbackExternal", 13)},
        {"clipboard", [](SubsystemBlock& s) { return s.ClipboardCallbackExternal(); },
         baseThen("ClipboardCallbackExternal", 14)},
        {"pre copy", [](SubsystemBlock& s) { return s.PreCopyCallbackExternal(); },
         {"context 16", "base PreCopyCallbackExternal"}},
        {"pre delete", [](SubsystemBlock& s) { return s.PreDeleteCallbackExternal(); },
         baseThen("PreDeleteCallbackExternal", 17)},
        // These keep the block base's behaviour.
        {"delete", [](SubsystemBlock& s) { return s.DeleteCallbackExternal(); }, {"base DeleteCallbackExternal"}},
        {"load", [](SubsystemBlock& s) { return s.LoadCallbackExternal(); }, {"base LoadCallbackExternal"}},
        {"pre save", [](SubsystemBlock& s) { return s.PreSaveCallbackExternal(); }, {"base PreSaveCallbackExternal"}},
        {"name change", [](SubsystemBlock& s) { return s.NameChangeCallbackExternal(); },
         {"base NameChangeCallbackExternal"}},
        {"destroy", [](SubsystemBlock& s) { return s.DestroyCallbackExternal(); }, {"base DestroyCallbackExternal"}},
    };
}

// The message texts of the diagnostic's items, in order.
std::vector<std::string> itemsOf(const vnsvDiagnosticImpl* diagnostic)
{
    // A null diagnostic and one without items both give an empty list, so a test that cares about
    // the difference has to check the pointer as well. Each message must have a string as its
    // first argument; at() and std::get throw otherwise.
    std::vector<std::string> out;
    if (diagnostic != nullptr) {
        for (const vnsvDiagnosticItem& item : diagnostic->items) {
            out.push_back(std::get<std::string>(item.message->getArguments().at(0)));
        }
    }
    return out;
}

} // namespace

TEST_F(SubsystemEditingTest, EachCallbackAsksTheBaseAndTheContextWithItsCodeInItsOrder)
{
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases of the loop and has to start empty for each.
        log.clear();
        vnsvDiagnosticImpl* result = c.run(*block);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(result, nullptr);
        VNBlock::DiscardDiagnostic(result);
    }
}

TEST_F(SubsystemEditingTest, BothDiagnosticsAreJoinedInCallOrder)
{
    // With both sides giving an item, the merged diagnostic must list them in the order of the
    // calls. For pre copy this means the context's item comes first.
    baseAnswer = Answer::Item;
    contextAnswer = Answer::Item;
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.name);
        log.clear();
        vnsvDiagnosticImpl* result = c.run(*block);
        // A pre delete whose base gave a diagnostic does not ask the context.
        const std::vector<std::string> expected = std::string(c.name) == "pre delete" ? std::vector<std::string>{log[0]} : log;
        EXPECT_EQ(itemsOf(result), expected);
        VNBlock::DiscardDiagnostic(result);
    }
}

TEST_F(SubsystemEditingTest, DiagnosticsWithoutItemsAreDropped)
{
    struct MergeCase {
        Answer base, context;
        std::vector<std::string> items;
    };
    // Init stands for the callbacks that ask both sides; its dispatch code is 7. An answer without
    // items must neither hide the other side's item nor come back itself.
    const std::vector<MergeCase> cases = {
        {Answer::Empty, Answer::Item, {"context 7"}},
        {Answer::Item, Answer::Empty, {"base InitCallbackExternal"}},
        {Answer::Empty, Answer::Empty, {}},
        {Answer::None, Answer::Item, {"context 7"}},
    };
    for (const MergeCase& c : cases) {
        baseAnswer = c.base;
        contextAnswer = c.context;
        vnsvDiagnosticImpl* result = block->InitCallbackExternal();
        EXPECT_EQ(itemsOf(result), c.items);
        // Needed beside the comparison of items, which would accept an empty diagnostic where null
        // is expected.
        EXPECT_EQ(result == nullptr, c.items.empty());
        VNBlock::DiscardDiagnostic(result);
    }
}

TEST_F(SubsystemEditingTest, PreDeleteSkipsTheContextWhenTheBaseGaveAnyDiagnosticEvenAnEmptyOne)
{
    // The context is set to answer with an item so that a wrongly made dispatch would show in the
    // result as well as in the log.
    baseAnswer = Answer::Empty;
    contextAnswer = Answer::Item;
    vnsvDiagnosticImpl* result = block->PreDeleteCallbackExternal();
    EXPECT_EQ(log, (std::vector<std::string>{"base PreDeleteCallbackExternal"}));
    EXPECT_EQ(result, nullptr);
}

TEST_F(SubsystemEditingTest, CopyReturnsTheContextsDiagnosticAsItComes)
{
    // Copy has a single source and no merging, so a diagnostic without items reaches the caller,
    // where the callbacks that merge would return null.
    contextAnswer = Answer::Empty;
    vnsvDiagnosticImpl* result = block->CopyCallbackExternal();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->empty());
    VNBlock::DiscardDiagnostic(result);
}

TEST_F(SubsystemEditingTest, PostSaveDispatchesForTheBlockOnlyWhenTheBlockContextWantsIt)
{
    vnsvDiagnosticImpl* result = block->PostSaveCallbackExternal();
    EXPECT_EQ(result, nullptr);
    // The last recorded call shows that the dispatch was made for this block, which the shared log
    // does not tell.
    EXPECT_EQ(ssContext.rec.texts().back(), "dispatchCallback(S, 6)");

    b.blockContext().rec.answer("isPostSaveDispatchUnwanted", true);
    log.clear();
    result = block->PostSaveCallbackExternal();
    EXPECT_EQ(log, (std::vector<std::string>{"base PostSaveCallbackExternal"}));
    EXPECT_EQ(result, nullptr);
}

TEST_F(SubsystemEditingTest, InternalDeleteThrowsTheContextsDiagnostic)
{
    // The internal delete dispatches code 1 and leaves the base out.
    EXPECT_NO_THROW(block->DeleteCallbackInternal());
    EXPECT_EQ(log, (std::vector<std::string>{"context 1"}));

    contextAnswer = Answer::Item;
    // The call has no diagnostic to return here, so the context's item must arrive inside the
    // exception. FAIL() covers the case that nothing is thrown.
    try {
        block->DeleteCallbackInternal();
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(itemsOf(&e.diagnostic()), (std::vector<std::string>{"context 1"}));
    }
}

TEST_F(SubsystemEditingTest, ARenameNamesTheGraphOnlyWhenItSucceeds)
{
    EXPECT_EQ(block->NameChange(vnsvString(u"Renamed")), nullptr);
    EXPECT_EQ(block->getName(), u"Renamed");
    EXPECT_EQ(ss.graph->getName(), u"Renamed");

    // An empty name is refused with a diagnostic, and the graph must then keep the name from the
    // rename before.
    vnsvDiagnosticImpl* refused = block->NameChange(vnsvString(u""));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(ss.graph->getName(), u"Renamed");
    VNBlock::DiscardDiagnostic(refused);
}

TEST_F(SubsystemEditingTest, DrawingOpeningAndCopyingGoToTheContextWithTheBlock)
{
    // Forgets the calls recorded while the diagram was set up, so that the comparison at the end
    // covers just the eight requests below.
    ssContext.rec.clearCalls();
    krrect rect{1, 2, 3, 4};
    krrect labels;
    bool flag = false;
    VNBlock* copy = nullptr;
    // The labels are drawn for a block given as an argument. A second block shows that this one is
    // passed on, not the subsystem itself.
    auto& other = b.block(GROUND_BLOCK, u"Other", 0, 0);
    EXPECT_EQ(block->CopyToGraph(&b.root(), u"Copy", 1, 2, 3, 4, &copy), nullptr);
    EXPECT_EQ(block->Open(nullptr), nullptr);
    EXPECT_EQ(block->Close(), nullptr);
    block->CloseChildren();
    block->DrawPorts();
    block->Draw(nullptr, &rect);
    block->PrepareIconData(nullptr);
    block->DrawInputOutputPortLabels(&other, nullptr, &rect, flag, labels);
    EXPECT_EQ(ssContext.rec.texts(),
              (std::vector<std::string>{"copyToGraph(S, model, Copy, 1, 2, 3, 4, ptr)", "open(S, null)", "close(S)",
                                        "closeChildren(S)", "drawPorts(S)", "draw(S, null, ptr)",
                                        "prepareIconData(S, null)", "drawPortLabels(Other, null, ptr, false, ptr)"}));
}

TEST_F(SubsystemEditingTest, TheDomainTypeObjectAnswersWhenTheGraphHasOne)
{
    // The recorder prints this point as (6, 5), the second member first, which is why the expected
    // texts look swapped.
    const krpoint point{5, 6};
    const DomainPortType type{"electrical", 1};
    vnSnapPoint snap;
    // Without one: the block base's answers, no snap point, no port.
    EXPECT_EQ(block->getDomainType(), nullptr);
    // Cursor shape 3 is asked for with and without a domain object: 0 is the base's answer here, 7
    // the object's answer below.
    EXPECT_EQ(block->HandleToCursorShape(3), 0);
    EXPECT_FALSE(block->IsPointOnBlock(point));
    EXPECT_FALSE(block->LocateSegmentSnapPoint(point, type, snap));
    EXPECT_EQ(block->CreatePortAtPoint(point, type), nullptr);
    block->DrawHandles();

    vntest::RecordingGraphDomainType domain;
    ss.graph->setDomainType(&domain);
    domain.rec.answer("handleToCursorShape", 7);
    domain.rec.answer("isPointOnBlock", true);
    domain.rec.answer("locateSegmentSnapPoint", true);
    EXPECT_EQ(block->getDomainType(), &domain);
    EXPECT_EQ(block->HandleToCursorShape(3), 7);
    EXPECT_TRUE(block->IsPointOnBlock(point));
    EXPECT_TRUE(block->LocateSegmentSnapPoint(point, type, snap));
    // The recorder was given no answer for this request and returns null. That the request was
    // forwarded at all shows in the recorded texts.
    EXPECT_EQ(block->CreatePortAtPoint(point, type), nullptr);
    block->DrawHandles();
    EXPECT_EQ(domain.rec.texts(),
              (std::vector<std::string>{"handleToCursorShape(S, 3)", "isPointOnBlock(S, (6, 5))",
                                        "locateSegmentSnapPoint(S, (6, 5), electrical, ptr)",
                                        "createPortAtPoint(S, (6, 5), electrical)", "drawHandles(S)"}));
    // The graph belongs to the fixture and outlives the local domain object, so its pointer is
    // taken back before that object is destroyed.
    ss.graph->setDomainType(nullptr);
}

TEST_F(SubsystemEditingTest, ExpandedOnlyWhenTheExpansionObjectSaysSo)
{
    EXPECT_FALSE(block->IsExpanded());
    block->setGrExpansion(std::make_unique<VNBlockExpansion>());
    // An expansion object alone is not enough: a default one still means not expanded.
    EXPECT_FALSE(block->IsExpanded());
    block->setGrExpansion(std::make_unique<VNBlockExpansion>(VNBlockExpansion{true}));
    EXPECT_TRUE(block->IsExpanded());
}
