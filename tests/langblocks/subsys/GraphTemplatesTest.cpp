/*
 * Tests the templates that keep a graph's bookkeeping in step when blocks are added or removed:
 * control port slots and counts, decorators, input ports, block sets, the event calendar and the
 * observer flag. Some tests go through the ordinary add and remove calls and look at the resulting
 * graph and subsystem block. Others call the create functions directly to see which template is
 * chosen for a block kind and flag, or run a template by hand. Both factories can hand out shared
 * do-nothing objects, which the tests recognize by address. Removed blocks are held in
 * unique_ptrs, since removeBlock leaves them to the caller.
 */
#include "langblocks/config/EventDomainConfigBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/subsys/DummyAddBlockTemplate.hpp"
#include "langblocks/subsys/DummyRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GenericAddBlockTemplate.hpp"
#include "langblocks/subsys/GenericRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddArgBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddNumberedPortBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddSubsystemTemplate.hpp"
#include "langblocks/subsys/GraphBlockBookkeeping.hpp"
#include "langblocks/subsys/GraphRemoveArgBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveSubsystemTemplate.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/TriggerPortDecorator.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GraphTemplatesTest : public lbtest::LangBlocksTest {
protected:
    GraphTemplatesTest()
    {
        // Makes trigger ports real TriggerPortBlock objects. It is set in the constructor so that
        // it holds for the trigger ports added by the tests.
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
    }
    // The kinds of the block's input ports.
    static std::vector<int> portKinds(const VNBlock& block)
    {
        // The kinds come in port order, so a comparison also checks where a control port sits
        // among the data ports.
        std::vector<int> kinds;
        for (int i = 0; i < block.getGrNumInputPorts(); ++i) {
            kinds.push_back(block.getGrInputPort(i)->getKind());
        }
        return kinds;
    }
    static std::vector<int> countsOf(const vnGraph* graph)
    {
        // The order is inports, enable, trigger, action, reset. Two inports and a trigger port
        // therefore give {2, 0, 1, 0, 0}.
        const InputPortCounts c = vnGetInputPortCountsUsingGraph(graph);
        return {c.numInports, c.hasEnable, c.hasTrigger, c.hasAction, c.hasReset};
    }
    bool hasTriggerDecorator(const vntest::DiagramBuilder::Subsystem& s)
    {
        const SubsystemDecoratorList& list = sstest::subsystemOf(s).getDecoratorList();
        return list.FindEntry(SUBSYSTEM_DECORATOR_TRIGGER_PORT) != list.end();
    }
};

// A block of type 156 named "ObserverPortBlock".
std::unique_ptr<vntest::TestBlock> observerPort(VnBlockContext* context)
{
    // The type number alone does not make it an observer port: the type record set next supplies
    // the name that goes with it.
    auto block = std::make_unique<vntest::TestBlock>(NAMED_BLOCK, context);
    block->setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(u"ObserverPortBlock")));
    return block;
}

// A remove template the object factory hands out by class name.
class ClassNameRemoveTemplate final : public GraphRemoveBlockTemplate {};

} // namespace

TEST_F(GraphTemplatesTest, ATriggerPortAddedToABuiltSubsystemMakesItTriggeredAndItsRemovalUndoesIt)
{
    auto ss = b.subsystem(u"S", 2, 1);
    // Drops the calls recorded while S was built, so the redraw count below covers the trigger
    // port's add alone.
    b.blockContext().rec.clearCalls();
    const int updates = ss.graph->getGraphicalInterfaceUpdates(); // the port blocks' adds
    VNBlock& trigger = b.add(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, ss.graph);

    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), &trigger);
    EXPECT_EQ(ss.graph->getControlPortCount(), 1);
    EXPECT_TRUE(hasTriggerDecorator(ss));
    // The trigger input is appended after the two data inputs, which keep their positions.
    EXPECT_EQ(portKinds(*ss.block), (std::vector<int>{INPUT_PORT_DATA, INPUT_PORT_DATA, INPUT_PORT_TRIGGER}));
    EXPECT_EQ(countsOf(ss.graph), (std::vector<int>{2, 0, 1, 0, 0}));
    // The bookkeeping and the graphical update each redraw the subsystem.
    EXPECT_EQ(b.blockContext().rec.count("invalidate"), 2U);
    EXPECT_EQ(ss.graph->getGraphicalInterfaceUpdates(), updates + 1);
    // The subsystem type is read after a compile, whereas the slot, decorator and ports above are
    // already right as soon as the add returns.
    b.compile();
    EXPECT_EQ(sstest::subsystemOf(ss).getSubsystemType(), SUBSYSTEM_TRIGGERED);

    // The removed block stays alive in this pointer; the checks below concern what the graph and
    // the subsystem block still hold.
    std::unique_ptr<VNBlock> removed(ss.graph->removeBlock(&trigger));
    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), nullptr);
    EXPECT_EQ(ss.graph->getControlPortCount(), 0);
    EXPECT_FALSE(hasTriggerDecorator(ss));
    EXPECT_EQ(portKinds(*ss.block), (std::vector<int>{INPUT_PORT_DATA, INPUT_PORT_DATA}));
    EXPECT_EQ(ss.block->getGrNumDataInputPorts(), 2);
}

TEST_F(GraphTemplatesTest, WhileTheDiagramLoadsASubsystemWithEnoughPortsIsLeftAlone)
{
    // Switched on before the subsystems are built, so their own port blocks are added in loading
    // mode too.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    auto full = b.subsystem(u"Full", 2, 0);
    // Two inports and one trigger port need 2 + 1 = 3 inputs. Full already has three, so none is
    // added and the third keeps its data kind; Short has two, falls one short and gains a trigger
    // input.
    full.block->setGrNumInputPorts(3);
    auto shorter = b.subsystem(u"Short", 2, 0);
    b.add(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, full.graph);
    b.add(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, shorter.graph);
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);

    EXPECT_EQ(portKinds(*full.block), (std::vector<int>{INPUT_PORT_DATA, INPUT_PORT_DATA, INPUT_PORT_DATA}));
    EXPECT_EQ(portKinds(*shorter.block), (std::vector<int>{INPUT_PORT_DATA, INPUT_PORT_DATA, INPUT_PORT_TRIGGER}));
}

TEST_F(GraphTemplatesTest, ASecondTriggerPortIsRefusedAndAPortOutsideTheSlotLeavesTheCountAlone)
{
    auto ss = b.subsystem(u"S", 2, 0);
    VNBlock& first = b.add(TRIGGERPORT_BLOCK, u"T1", 0, 0, ss.graph);
    // The insertion check refuses a second one before any bookkeeping runs.
    EXPECT_THROW(b.add(TRIGGERPORT_BLOCK, u"T2", 0, 0, ss.graph), vnsv::except::DiagnosticException);
    EXPECT_EQ(ss.graph->getControlPortCount(), 1);
    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), &first);
    // Two data inputs plus the first trigger input; the refused block left no fourth.
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 3);

    // A trigger port that does not hold the slot: its bookkeeping leaves the slot and the count alone.
    TriggerPortBlock loose(static_cast<VnBlockContext*>(nullptr));
    // The call compares the block with the slot's holder. The loose port was never added to this
    // graph, so the slot, the count of 1 and the decorator all stay with the first trigger port.
    RemoveControlPortBlockFromGraph(&loose, ss.graph);
    EXPECT_EQ(ss.graph->getControlPortCount(), 1);
    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), &first);
    EXPECT_TRUE(hasTriggerDecorator(ss));
    // Removing the real holder does clear the slot, which shows that the call above was ignored
    // because of its block and not because of the graph's state.
    std::unique_ptr<VNBlock> a(ss.graph->removeBlock(&first));
    EXPECT_EQ(ss.graph->getControlPortCount(), 0);
    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), nullptr);
    EXPECT_FALSE(hasTriggerDecorator(ss));
}

TEST_F(GraphTemplatesTest, TheRemoveFactoryChoosesByKindAndFlag)
{
    vntest::RecordingObjectFactory objects;
    auto byName = std::make_shared<ClassNameRemoveTemplate>();
    // One class name is answered with the shared template and any other with null. This lets the
    // test tell a template found by name from a name that yields nothing.
    objects.rec.answerWith("createObject", [&byName](const vntest::RecordedCall& c) -> std::shared_ptr<void> {
        return c.arg<std::string>(0) == "Vantric.SystemArchitecture.GraphRemoveNumberedPortBlockTemplate" ? byName
                                                                                                           : nullptr;
    });
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    auto ss = b.subsystem(u"S", 1, 0);
    VNBlock& trigger = b.add(TRIGGERPORT_BLOCK, u"Trigger", 0, 0, ss.graph);
    VNBlock& subref = b.block(INPORTSUBREF_BLOCK, u"Subref", 0, 1, ss.graph);
    VNBlock& argIn = b.block(ARGIN_BLOCK, u"Arg", 0, 1, ss.graph);
    VNBlock* inport = ss.inport(0);
    // The do-nothing template is a single object, so comparing addresses is enough to recognize
    // it.
    auto* dummy = &DummyRemoveBlockTemplate::getInstance();

    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // Cleared in each pass, so the recorded texts below hold just the two lookups of that
        // pass.
        objects.rec.clearCalls();
        const auto forInport = GraphRemoveBlockTemplate::create(ss.graph, inport, flag);
        // Both passes get the same object back. The block and flag checks therefore also show that
        // create writes these fields anew: after the pass with false, the second pass must read
        // true.
        EXPECT_EQ(forInport.get(), byName.get());
        EXPECT_EQ(forInport->getBlock(), inport);
        EXPECT_EQ(forInport->getFlag(), flag);
        // A name the object factory does not know gives a null template, not the do-nothing one,
        // so callers have to tell the two apart.
        EXPECT_EQ(GraphRemoveBlockTemplate::create(ss.graph, &subref, flag), nullptr);
        EXPECT_EQ(objects.rec.texts(),
                  (std::vector<std::string>{
                      "createObject(Vantric.SystemArchitecture.GraphRemoveNumberedPortBlockTemplate, DazidAduv)",
                      "createObject(Vantric.SystemArchitecture.GraphRemoveSubrefTemplate, DazidAduv)"}));
        EXPECT_EQ(GraphRemoveBlockTemplate::create(ss.graph, &argIn, flag).get(), dummy);
    }
    // With the flag true, subsystems and trigger ports get the do-nothing template; the same
    // blocks with false get a working one just below. The inport and argument blocks above are not
    // affected by the flag.
    EXPECT_EQ(GraphRemoveBlockTemplate::create(&b.root(), ss.block, true).get(), dummy);
    EXPECT_EQ(GraphRemoveBlockTemplate::create(ss.graph, &trigger, true).get(), dummy);
    const auto subsystem = GraphRemoveBlockTemplate::create(&b.root(), ss.block, false);
    EXPECT_NE(dynamic_cast<GraphRemoveSubsystemTemplate*>(subsystem.get()), nullptr);
    const auto generic = GraphRemoveBlockTemplate::create(ss.graph, &trigger, false);
    EXPECT_NE(dynamic_cast<GenericRemoveBlockTemplate*>(generic.get()), nullptr);
    // Argument blocks get their templates from the generic factory only, which skips the class-name
    // templates.
    const auto argument = GraphRemoveBlockTemplate::createGenericTemplate(ss.graph, &argIn);
    EXPECT_NE(dynamic_cast<GraphRemoveArgBlockTemplate*>(argument.get()), nullptr);
    // The inport that got a template by class name from create ends up with the do-nothing one
    // here.
    EXPECT_EQ(GraphRemoveBlockTemplate::createGenericTemplate(ss.graph, inport).get(), dummy);

    // The do-nothing template is one object that its pointers never delete, and keeps no block.
    {
        const auto one = GraphRemoveBlockTemplate::create(ss.graph, &argIn, false);
        EXPECT_EQ(one->getBlock(), nullptr);
    }
    EXPECT_EQ(GraphRemoveBlockTemplate::create(ss.graph, &trigger, true).get(), dummy);
}

TEST_F(GraphTemplatesTest, TheAddFactoryChoosesByKindAndFillsEveryTemplate)
{
    vntest::RecordingObjectFactory objects;
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    auto ss = b.subsystem(u"S", 1, 0);
    VNBlock& argIn = b.block(ARGIN_BLOCK, u"Arg", 0, 1, ss.graph);
    VNBlock& plain = b.block(CONSTANT_BLOCK, u"C", 0, 1, ss.graph);
    VNBlock& subref = b.block(OUTPORTSUBREF_BLOCK, u"Subref", 1, 0, ss.graph);
    auto* dummy = &DummyAddBlockTemplate::getInstance();

    // The last two arguments are flag one and flag two. True and false here, then false and true
    // for the subsystem below, so a swap of the two would be noticed.
    const auto port = GraphAddBlockTemplate::create(&b.diagram(), ss.graph, ss.inport(0), true, false);
    ASSERT_NE(dynamic_cast<GraphAddNumberedPortBlockTemplate*>(port.get()), nullptr);
    EXPECT_TRUE(port->getFlagOne());
    objects.rec.clearCalls();
    // No answer is set up on the object factory in this test, so the lookup by name yields null
    // and create passes that on.
    EXPECT_EQ(GraphAddBlockTemplate::create(&b.diagram(), ss.graph, &subref, false, false), nullptr);
    EXPECT_EQ(objects.rec.texts(),
              (std::vector<std::string>{"createObject(Vantric.SystemArchitecture.GraphAddSubrefTemplate, DazidAduv)"}));

    const auto subsystem = GraphAddBlockTemplate::create(&b.diagram(), &b.root(), ss.block, false, true);
    ASSERT_NE(dynamic_cast<GraphAddSubsystemTemplate*>(subsystem.get()), nullptr);
    EXPECT_TRUE(subsystem->getFlagTwo());
    // The generic factory takes no flags, and flag two reads false on the template it returns.
    EXPECT_FALSE(GraphAddBlockTemplate::createGenericTemplate(&b.diagram(), &b.root(), ss.block)->getFlagTwo());

    // An engine-inserted port block for a callable function's I/O is not the numbered-port kind.
    ss.inport(0)->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    // The flag and the reason are set together: the block has to be marked as synthesized and
    // carry the function I/O reason to be treated as another kind.
    ss.inport(0)->setGrSynthesizedInfo(NumberedPortBlock::SYNTH_REASON_VANTRIC_FUNCTION_IO, nullptr, -1);
    EXPECT_EQ(GraphAddBlockTemplate::create(&b.diagram(), ss.graph, ss.inport(0), false, false).get(), dummy);

    // The do-nothing template is one object; every add factory call writes its fields.
    const auto first = GraphAddBlockTemplate::create(&b.diagram(), ss.graph, &plain, true, false);
    // Both results point to the same object, so this call overwrites what the first one wrote: the
    // block changes from the constant to the argument block and flag one from true to false. Code
    // that holds such a template must use it before the next create call.
    const auto second = GraphAddBlockTemplate::create(&b.diagram(), ss.graph, &argIn, false, false);
    EXPECT_EQ(first.get(), dummy);
    EXPECT_EQ(second.get(), dummy);
    EXPECT_EQ(first->getBlock(), &argIn);
    EXPECT_FALSE(first->getFlagOne());
    const auto generic = GraphAddBlockTemplate::createGenericTemplate(&b.diagram(), ss.graph, &argIn);
    EXPECT_NE(dynamic_cast<GraphAddArgBlockTemplate*>(generic.get()), nullptr);
}

TEST_F(GraphTemplatesTest, ArgumentBlocksTellTheGraphicalClassesOutsideScratchGraphs)
{
    vntest::ScopedEngineContexts contexts;
    auto ss = b.subsystem(u"S", 0, 0);
    VNBlock& argIn = b.block(ARGIN_BLOCK, u"Arg", 0, 1, ss.graph);
    // The template is run by hand, once for setup and once for cleanup, and both report the same
    // text; the two expected entries are one of each.
    GraphAddBlockTemplate::createGenericTemplate(&b.diagram(), ss.graph, &argIn)->doSetupAccessToBlock();
    GraphRemoveBlockTemplate::createGenericTemplate(ss.graph, &argIn)->doCleanupAccessToBlock();
    vnGraph scratch(nullptr, vnGraph::OWNER_SCRATCH);
    // A scratch graph has no diagram, so null is passed. The run leaves no third entry in the
    // record.
    GraphAddBlockTemplate::createGenericTemplate(nullptr, &scratch, &argIn)->doSetupAccessToBlock();
    EXPECT_EQ(contexts.graphical.rec.texts(),
              (std::vector<std::string>{"notifyArgumentBlock(Arg, model/S)", "notifyArgumentBlock(Arg, model/S)"}));
}

TEST_F(GraphTemplatesTest, BlockSetsAndTheEventCalendarFollowTheGenericBlocks)
{
    auto ss = b.subsystem(u"S", 0, 0);
    // Adding the block is enough to enter it in the graph's set; the test calls no template
    // itself.
    VNBlock& set = b.block(GRAPH_SET_BLOCK, u"Set", 0, 0, ss.graph);
    VNBlock& visibility = b.block(GOTOTAGVISIBILITY_BLOCK, u"Visibility", 0, 0, ss.graph);
    EXPECT_TRUE(utIsElementInSet(ss.graph->getGraphSetBlocks(), &set));
    EXPECT_TRUE(utIsElementInSet(ss.graph->getGotoTagVisibilityBlocks(), &visibility));
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&visibility));
    EXPECT_FALSE(utIsElementInSet(ss.graph->getGotoTagVisibilityBlocks(), &visibility));
    auto& calendar = b.adopt(std::make_unique<EventDomainConfigBlock>(&b.blockContext()), u"Calendar", ss.graph);
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), &calendar);
    // The calendar slot is emptied by the removal, while the block itself lives on in this
    // pointer.
    std::unique_ptr<VNBlock> noCalendar(ss.graph->removeBlock(&calendar));
    EXPECT_EQ(ss.graph->getEventCalendarBlock(), nullptr);

    // A failed insertion throws the out-of-memory diagnostic; the block is not added.
    auto more = std::make_unique<vntest::TestBlock>(GRAPH_SET_BLOCK, &b.blockContext());
    // With the first set block this makes four entries, so the next insertion has to allocate, and
    // that allocation is the one made to fail.
    for (int i = 0; i < 3; ++i) {
        b.block(GRAPH_SET_BLOCK, u"Filler", 0, 0, ss.graph); // fills the set's first storage
    }
    // Placed directly before the add, after the block has been allocated, so that the failure
    // strikes inside addBlock.
    uttesting::failAllocationsAfter(0);
    try {
        // The raw pointer is passed without a release: the add is expected to fail, so the
        // unique_ptr remains the owner.
        ss.graph->addBlock(more.get());
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(&e.diagnostic()));
    }
    // Switches the forced failures off again before the checks and the teardown, which may
    // allocate.
    uttesting::failAllocationsAfter(-1);
    EXPECT_FALSE(ss.graph->containsBlock(more.get()));
    // The first set block and three fillers, without the block whose insertion failed.
    EXPECT_EQ(utGetSetSize(ss.graph->getGraphSetBlocks()), 4U);
}

TEST_F(GraphTemplatesTest, AnObserverPortLeftDeeperDownKeepsTheObserverFlag)
{
    auto outer = b.subsystem(u"Outer", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    VNBlock& top = b.adopt(observerPort(&b.blockContext()), u"O1", outer.graph);
    VNBlock& deep = b.adopt(observerPort(&b.blockContext()), u"O2", inner.graph);
    EXPECT_TRUE(outer.graph->getHasObserverPort());
    EXPECT_TRUE(inner.graph->getHasObserverPort());

    std::unique_ptr<VNBlock> first(outer.graph->removeBlock(&top));
    // The flag covers the graphs below as well: O2 in Inner still counts for Outer after O1 is
    // gone.
    EXPECT_TRUE(outer.graph->getHasObserverPort());
    std::unique_ptr<VNBlock> second(inner.graph->removeBlock(&deep));
    EXPECT_FALSE(inner.graph->getHasObserverPort());
    // The search starts at Outer and goes down into Inner, so it finds nothing only after both
    // ports have left.
    EXPECT_TRUE(containsNoObserverPortBlock(outer.graph));

    // Inside an observer subsystem the flag is not set.
    auto observer = b.subsystem(u"Observer", 0, 0);
    // Set before the port is added, because the decision about the observer flag is made during
    // that add.
    observer.graph->setFlagByte(vnGraph::GRAPH_FLAG_OBSERVER);
    b.adopt(observerPort(&b.blockContext()), u"O3", observer.graph);
    EXPECT_FALSE(observer.graph->getHasObserverPort());
}

TEST_F(GraphTemplatesTest, IteratorBlocksOfTheRootGraphDecorateTheRootSubsystem)
{
    VNBlock& forIterator = b.block(FORITERATOR_BLOCK, u"For", 0, 0);
    EXPECT_EQ(b.root().getControlPortBlock(GRAPH_SLOT_ITERATOR), &forIterator);
    // A reference to the live list, so the later size and empty checks see the current decorators
    // without fetching it again.
    const SubsystemDecoratorList& list = dynamic_cast<SubsystemBlock&>(b.rootSubsystem()).getDecoratorList();
    EXPECT_EQ(list.size(), 1U);
    std::unique_ptr<VNBlock> gone(b.root().removeBlock(&forIterator));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(b.root().getControlPortBlock(GRAPH_SLOT_ITERATOR), nullptr);

    // Removing a block whose slot holds another changes nothing.
    VNBlock& other = b.block(WHILEITERATOR_BLOCK, u"While", 0, 0);
    // The for iterator is out of the graph but still owned by the pointer above. Since the slot
    // now holds the while iterator, the call must leave both the slot and the single decorator in
    // place.
    RemoveIteratorBlockFromGraph(gone.get(), &b.root());
    EXPECT_EQ(b.root().getControlPortBlock(GRAPH_SLOT_ITERATOR), &other);
    EXPECT_EQ(list.size(), 1U);
}
