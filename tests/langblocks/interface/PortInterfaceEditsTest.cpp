// The data-model edits of a graph's port interface through the front end: adding, removing,
// renumbering and renaming ports, the composite placement rules, and the block-diagram side (the
// parent subsystem's ports and the engine's follow-up).

#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/PortInterfaceModifierFactory.hpp"
#include "langblocks/interface/PortInterfaceModifierImpl.hpp"
#include "langblocks/interface/PortInterfaceVantricHelper.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "tests/langblocks/interface/InterfaceTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using lbtest::TestNumberedPort;
using vn::interfaceModel::PortInterfaceModifier;
using vn::interfaceModel::PortInterfaceModifierImpl;
using vn::interfaceModel::PortInterfaceVantricHelper;
using vn::interfaceModel::PortTraits;

using BusOutImpl = PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>>;

// Helpers the edit tests share. A test starts from blocks filed by the graph-add path (added,
// inports) or from an interface laid down port by port with portBlock. It then edits through
// PortInterfaceModifier and reads the outcome from two sides: the number cached in the block
// (numbers) and the position held by the model (indexOf, portOf). An edit is right only when both
// sides agree.
class PortInterfaceEditsTest : public iftest::InterfaceFixture {
protected:
    PortInterfaceEditsTest() { b.diagram().setStrictBusMsg(2); } // bus-element ports need strict buses

    // A port block entered through the graph-add template with the data model on.
    TestNumberedPort& added(InternalBlockTypeEnum type, const std::u16string& name, bool composite = false,
                            vnGraph* graph = nullptr)
    {
        // The feature goes back to its former value when this helper returns, so a test that edits
        // afterwards has to switch the data model on again for itself.
        const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
        auto block = std::make_unique<TestNumberedPort>(type, &b.blockContext());
        // The mark has to be in place before the block is adopted: adopting files the block in the
        // interface, and the mark decides whether it becomes a composite or a scalar port.
        block->setIsComposite(composite);
        // An inport feeds a signal into the graph and so has one output; an outport takes one out
        // of it and has one input.
        if (type == INPORT_BLOCK) {
            block->setGrNumOutputPorts(1);
        } else {
            block->setGrNumInputPorts(1);
        }
        // Ownership passes to the builder, so the returned reference is good as long as the
        // builder keeps the block. Without a graph the block goes into the fixture's subsystem.
        return b.adopt(std::move(block), name, graph == nullptr ? ss.graph : graph);
    }
    std::vector<TestNumberedPort*> inports(int count)
    {
        std::vector<TestNumberedPort*> blocks;
        // Each block takes the first free number, so in a graph without inports the blocks get 1
        // to count in the order of the vector: element i holds port i + 1.
        for (int i = 1; i <= count; ++i) {
            blocks.push_back(&added(INPORT_BLOCK, u"In" + fl::i18n::to_ustring(std::to_string(i))));
        }
        return blocks;
    }
    static std::vector<int> numbers(const std::vector<TestNumberedPort*>& blocks)
    {
        // The cached numbers, in the order of the blocks given and not in port order. After port 2
        // of five has moved to 4, the blocks of the former ports 1 to 5 read 1, 4, 2, 3, 5.
        std::vector<int> result;
        for (const TestNumberedPort* block : blocks) {
            result.push_back(block->getPortNumber());
        }
        return result;
    }
    // The place of the block among the blocks of its port, counted from 1. Like portOf it goes
    // through the modeled block, so the block must be filed in an interface.
    static int indexOf(const NumberedPortBlock& block) { return block.getModeledBlock()->getIndex(); }
    // The port's number as the model holds it, which a test can set against the block's cached
    // getPortNumber.
    static int portOf(const NumberedPortBlock& block) { return block.getModeledBlock()->getPort()->getIndex(); }
};

} // namespace

TEST_F(PortInterfaceEditsTest, RenumberingMovesOnePortAndShiftsThoseBetween)
{
    struct Case {
        int from;
        int to;
        std::vector<int> expected; // the new numbers of the former ports 1 to 5
    };
    // For 2->4 the former port 2 becomes 4 while 3 and 4 step down to 2 and 3; for 4->2 the former
    // 4 becomes 2 while 2 and 3 step up. Ports outside the range keep their numbers in both
    // directions, and 3->3 changes nothing.
    for (const Case& c : {Case{2, 4, {1, 4, 2, 3, 5}}, Case{4, 2, {1, 3, 4, 2, 5}}, Case{3, 3, {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        // Each case gets a subsystem of its own, named R24, R42 or R33, so that no case starts
        // from the order the one before it left.
        auto s = b.subsystem(u"R" + fl::i18n::to_ustring(std::to_string(c.from * 10 + c.to)), 0, 0);
        // The parent block needs the five inputs that match the graph's ports, as the renumbering
        // is passed on to it.
        s.block->setGrNumInputPorts(5);
        std::vector<TestNumberedPort*> blocks;
        for (int i = 1; i <= 5; ++i) {
            blocks.push_back(&added(INPORT_BLOCK, u"In" + fl::i18n::to_ustring(std::to_string(i)), false, s.graph));
        }
        ASSERT_EQ(numbers(blocks), (std::vector<int>{1, 2, 3, 4, 5}));
        // Building the ports may have reached the engine too; from here on the record holds the
        // calls of the renumbering alone.
        ctx.engine.rec.clearCalls();
        const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
        PortInterfaceModifier::renumberPort(s.graph, INTERFACE_ELEMENT_INPORT, c.from, c.to, false);
        EXPECT_EQ(numbers(blocks), c.expected);
        const std::size_t moves = ctx.engine.rec.count("moveSubsystemInputPort");
        EXPECT_EQ(moves, c.from == c.to ? 0U : 1U) << "equal numbers leave the parent alone";
        // The engine's follow-up goes with the move: one of each for a real renumbering, none when
        // the numbers are equal.
        EXPECT_EQ(ctx.engine.rec.count("subsystemPortsRenumbered"), moves);
    }
}

TEST_F(PortInterfaceEditsTest, ARefreshFromAPortWalkTakesTheNumberOnlyForTheBlocksOwnModeledBlock)
{
    const std::vector<TestNumberedPort*> blocks = inports(3);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // Another block's modeled block met under port 3 says nothing of In2: its own port counts.
    const im::PortBlock third = blocks[2]->getModeledBlock();
    // The number offered, 3, is not taken over, because the modeled block passed in belongs to
    // another block.
    blocks[1]->updateParamCachesFromPort(third.get(), 3);
    EXPECT_EQ(blocks[1]->getPortNumber(), 2);
    // Without a modeled block there is nothing to match either, so the offered 7 is ignored and
    // In2 stays at 2.
    blocks[1]->updateParamCachesFromPort(nullptr, 7);
    EXPECT_EQ(blocks[1]->getPortNumber(), 2);
    // Its own modeled block, met under its port's number, keeps it in step.
    blocks[1]->updateParamCachesFromPort(blocks[1]->getModeledBlock().get(), portOf(*blocks[1]));
    EXPECT_EQ(blocks[1]->getPortNumber(), 2);
    EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 2, 3}));
}

TEST_F(PortInterfaceEditsTest, ARenumberingOfAMissingPortIsRefusedBeforeAnythingMoves)
{
    const std::vector<TestNumberedPort*> blocks = inports(2);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // With two ports there is no port 5 to move, and the targets 0 and 3 lie just outside the
    // valid range of 1 to 2.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{5, 1}, {1, 0}, {1, 3}}) {
        SCOPED_TRACE(std::to_string(from) + "->" + std::to_string(to));
        EXPECT_THROW(PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, from, to, true),
                     vnsv::except::DiagnosticException);
        // Checked inside the loop, so that a refusal which had moved something shows up under its
        // own pair of numbers.
        EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 2}));
    }
    // The argument kind ends in the general internal error, even though 1 and 2 would be in range
    // for the inports.
    EXPECT_EQ(iftest::raised([&] { PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_ARG_IN, 1, 2, true); })
                  .id,
              "Vantric:General:InternalError");
}

TEST_F(PortInterfaceEditsTest, AnAddedBlockTakesTheFirstGapAndJoinsANamedPortAtIndexOne)
{
    portBlock(INTERFACE_ELEMENT_INPORT, 1, u"In1");
    TestNumberedPort& two = portBlock(INTERFACE_ELEMENT_INPORT, 2, u"In2");
    // Leaves number 3 free between 2 and 4, the gap the next added block should fill instead of
    // becoming port 5.
    portBlock(INTERFACE_ELEMENT_INPORT, 4, u"In4");
    TestNumberedPort& three = added(INPORT_BLOCK, u"In3");
    EXPECT_EQ(portOf(three), 3);
    // A port made for the block has no other blocks, so the block is its first one, with an empty
    // element.
    EXPECT_EQ(indexOf(three), 1);
    EXPECT_EQ(three.getElement(), u"");
    EXPECT_EQ(three.getPortNumber(), 3);

    // By name and element, outside and while loading.
    for (const bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "loading" : "editing");
        // Read anew in each pass, since the editing pass has already moved this block from index 1
        // to 2 before the loading pass begins.
        const int before = indexOf(two);
        // Set before the block is adopted and cleared after addPart, so the whole entry of the
        // block happens in the one state and the checks run outside loading.
        vnBlockDiagramLoadSave::get(&b.diagram())->flags = loading ? vnBlockDiagramLoadSave::FLAG_LOADING : 0;
        auto extra = std::make_unique<TestNumberedPort>(INPORT_BLOCK, &b.blockContext());
        // Adopted while the data model is still off, so the graph add leaves the block unplaced
        // and the addPart below decides its port.
        TestNumberedPort& joining = b.adopt(std::move(extra), loading ? u"x2" : u"x1", ss.graph);
        const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
        PortInterfaceModifier::addPart(ss.graph, &joining, u"In2", u"");
        vnBlockDiagramLoadSave::get(&b.diagram())->flags = 0;
        EXPECT_EQ(portOf(joining), 2);
        EXPECT_EQ(indexOf(joining), 1);
        // The joining block gets index 1 in both passes, but only an edit moves the blocks already
        // there up by one; while loading they keep their indices.
        EXPECT_EQ(indexOf(two), loading ? before : before + 1);
    }
}

TEST_F(PortInterfaceEditsTest, RemovingAPartAnswersWhatWentAndRenumbersTheRest)
{
    std::vector<TestNumberedPort*> blocks = inports(4);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // Port 2 had this one block, so the port goes with it and the second number is 1. It is 0
    // where the port outlives the block.
    EXPECT_EQ(PortInterfaceModifier::removePart(blocks[1], false), (std::pair<std::int32_t, std::int32_t>{1, 1}));
    EXPECT_EQ(blocks[2]->getPortNumber(), 2) << "caches refreshed";
    EXPECT_EQ(blocks[3]->getPortNumber(), 3);
    // The model itself is down to three ports, so the new numbers of the later blocks are more
    // than a refreshed cache.
    EXPECT_EQ(ss.graph->getComponent()->getNumPorts(INTERFACE_ELEMENT_INPORT), 3);

    // A shadow and a scratch graph take no part.
    TestNumberedPort shadow(INPORTSHADOW_BLOCK, &b.blockContext());
    // The shadow points at the block of port 1 but holds no place of its own in the interface; the
    // answer -1, 0 stands for nothing removed.
    shadow.setMaster(blocks[0]);
    EXPECT_EQ(PortInterfaceModifier::removePart(&shadow, false), (std::pair<std::int32_t, std::int32_t>{-1, 0}));
    vnGraph scratch(&b.diagram(), vnGraph::OWNER_SCRATCH);
    // The static removePart takes no graph, so the modifier for the scratch graph is made through
    // the factory and asked directly.
    auto modifier = vn::interfaceModel::PortInterfaceModifierFactory::createModifier(&scratch, INTERFACE_ELEMENT_INPORT);
    EXPECT_EQ(modifier->removePart(blocks[0], false), (std::pair<std::int32_t, std::int32_t>{-1, 0}));
    // Neither call may touch the real port: the block that was master of the shadow and was handed
    // to the scratch modifier is still port 1.
    EXPECT_EQ(blocks[0]->getPortNumber(), 1);
}

TEST_F(PortInterfaceEditsTest, RemovingOneOfTwoBlocksOfACompositePortKeepsThePortAndClosesTheGap)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"u");
    // Both blocks belong to port 2, at indices 1 and 2, each standing for another element of the
    // bus.
    TestNumberedPort& first = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"bus", u"a");
    TestNumberedPort& second = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"bus", u"b");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // The second number is 0 because block b still holds the port. The port keeps number 2, and
    // only the index of b closes up from 2 to 1.
    EXPECT_EQ(PortInterfaceModifier::removePart(&first, false), (std::pair<std::int32_t, std::int32_t>{1, 0}));
    EXPECT_EQ(portOf(second), 2);
    EXPECT_EQ(indexOf(second), 1);
}

TEST_F(PortInterfaceEditsTest, WithoutTheDataModelCompositeAndKindlessEditsHaveNoModifier)
{
    TestNumberedPort bus(INPORT_BLOCK, &b.blockContext());
    bus.setIsComposite(true);
    // Calling an empty std::function raises bad_function_call, so this exception shows that no
    // modifier was found for the block. The data model is not switched on anywhere in this test.
    EXPECT_THROW(PortInterfaceModifier::addPart(ss.graph, &bus, true), std::bad_function_call);
    // The call fails before anything is filed: the block has no modeled block and the component no
    // port.
    EXPECT_FALSE(bus.hasValidModeledBlock());
    EXPECT_EQ(ss.graph->getComponent()->getNumPorts(INTERFACE_ELEMENT_INPORT), 0);

    vntest::TestBlock& plain = b.block(GROUND_BLOCK, u"G", 1, 0, ss.graph);
    // A ground block has no kind of port at all, so the lookup comes up empty for it as well, here
    // and in the raw insertion below.
    EXPECT_THROW(PortInterfaceModifier::removePart(&plain, false), std::bad_function_call);
    EXPECT_FALSE(PortInterfaceModifier::isInterfaceBlock(&plain));
    // The answer does not depend on being filed: bus counts as an interface block although its add
    // has just failed. A null block is simply not one.
    EXPECT_TRUE(PortInterfaceModifier::isInterfaceBlock(&bus));
    EXPECT_FALSE(PortInterfaceModifier::isInterfaceBlock(nullptr));
    EXPECT_THROW(PortInterfaceModifier::insertRawSynthesizedBlockAt(ss.graph, &plain, 1), std::bad_function_call);
}

TEST_F(PortInterfaceEditsTest, AFailedRenameValidationChangesNothing)
{
    TestNumberedPort& in = added(INPORT_BLOCK, u"In1");
    // The composite block becomes port 2 behind the scalar In1, and its port gets the default name
    // BusIn and not the block's name b.
    TestNumberedPort& bus = added(INPORT_BLOCK, u"b", true);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // The number of model elements gives away a refused rename that had already made or destroyed
    // something, which the names alone would not show.
    const std::size_t edits = ss.graph->getComponent()->getModel()->getNumElements();
    EXPECT_EQ(iftest::raised([&] { PortInterfaceModifier::renamePort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, u"x"); }).id,
              "Vantric:BusElPorts:NotAllowed")
        << "a scalar port is named by its block";
    // The kind is right this time, so it is the name that is refused, as the different identifier
    // shows.
    EXPECT_EQ(iftest::raised([&] {
                  PortInterfaceModifier::renamePort(ss.graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"/x");
              }).id,
              "Vantric:BusElPorts:InvalidName");
    EXPECT_EQ(in.getPortName(), u"In1");
    EXPECT_EQ(bus.getPortName(), u"BusIn");
    EXPECT_EQ(ss.graph->getComponent()->getModel()->getNumElements(), edits);
    // A proper name for the same port goes through, so the refusals above were due to the
    // arguments and not to the port.
    PortInterfaceModifier::renamePort(ss.graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"speed");
    EXPECT_EQ(bus.getPortName(), u"speed");
}

TEST_F(PortInterfaceEditsTest, ARenameWhosePropagationThrowsKeepsTheOldName)
{
    // The composite port of a choice C of the variant subsystem V: its new name goes on to V's port
    // of the old name, which the engine refuses to rename.
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    auto v = b.subsystem(u"V", 1, 0);
    // Block and port of V carry the default name that the composite port in C is about to get. The
    // rename finds its counterpart in V by that old name, so the two have to match.
    v.inport(0)->setGrName(u"BusIn");
    dynamic_cast<NumberedPortBlock&>(*v.inport(0)).setPortName(u"BusIn");
    dynamic_cast<SubsystemBlock&>(*v.block).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    auto c = b.subsystem(u"C", 0, 0, v.graph);
    TestNumberedPort& bus = added(INPORT_BLOCK, u"bus", true, c.graph);
    ASSERT_EQ(bus.getPortName(), u"BusIn");
    // Set only after the blocks and their names are in place, so that the setup itself does not
    // run into the refusal.
    ctx.engine.rec.failWith("renameBlock", Vantric::General::InternalError("refused"));
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_THROW(PortInterfaceModifier::renamePort(c.graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"sig"),
                 fl::except::IException);
    EXPECT_EQ(ctx.engine.rec.count("renameBlock"), 1U) << "the propagation ran and failed";
    // The new name was refused further up, so the port in C must not be left as sig while V still
    // says BusIn.
    EXPECT_EQ(bus.getPortName(), u"BusIn");
}

TEST_F(PortInterfaceEditsTest, CompositeDefaultNamesAvoidBlockNamesAndPorts)
{
    vntest::RecordingObjectFactory objects; // the registry's block finder
    // Takes the plain default name. The first port therefore falls back to BusIn1, and the second,
    // finding that name used by a port, to BusIn2.
    b.block(GROUND_BLOCK, u"BusIn", 1, 0, ss.graph);
    TestNumberedPort& first = added(INPORT_BLOCK, u"b1", true);
    TestNumberedPort& second = added(INPORT_BLOCK, u"b2", true);
    EXPECT_EQ(first.getPortName(), u"BusIn1");
    EXPECT_EQ(second.getPortName(), u"BusIn2");
    EXPECT_EQ(portOf(second), 2);
}

TEST_F(PortInterfaceEditsTest, ACompositeBlockJoinsWhereTheBusElementTreeOrdersIt)
{
    // The blocks of port 1 stand at a = 1, a.b = 2, c = 3 and those of port 2 at a.b = 1, c = 2;
    // the expected places below count from there.
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"a");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"a.b");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"c");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 2, u"other", u"a.b");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 2, u"other", u"c");
    // Asks only for the index and adds no block, so all cases are judged against the same five
    // blocks.
    BusOutImpl modifier(ss.graph);
    struct Case {
        int port;
        const char16_t* element;
        int expected;
    };
    // On port 1 a second a.b and a new a.x both go behind the last block at or below a, which
    // gives 3, and d matches nothing and goes to the end, 4. On port 2 the element a goes ahead of
    // a.b, which lies below it. Port 3 does not exist yet, so its first block gets 1.
    for (const Case& c : {Case{1, u"a.b", 3}, Case{1, u"a.x", 3}, Case{1, u"d", 4}, Case{2, u"a", 1}, Case{3, u"a", 1}}) {
        SCOPED_TRACE(fl::i18n::to_string(c.element));
        EXPECT_EQ(modifier.getPortBlockIndexForAddImpl(c.port, c.element), c.expected);
    }
}

TEST_F(PortInterfaceEditsTest, ChangingTheElementKeepsOrMovesTheBlock)
{
    TestNumberedPort& ab = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"a.b");
    TestNumberedPort& d = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"d");
    TestNumberedPort& e = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"e");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // From a.b to a.c the parent path stays a, so the block is renamed where it stands.
    PortInterfaceModifier::changeElementTo(&ab, u"a.c");
    EXPECT_EQ(ab.getElement(), u"a.c");
    EXPECT_EQ(indexOf(ab), 1) << "same parent path, nothing at or below either element";
    // Blanks around the parts of the path are dropped, giving e.f. The parent changes from a to e,
    // so the block leaves index 1, d and e move up to 1 and 2, and it goes in behind e at 3.
    PortInterfaceModifier::changeElementTo(&ab, u" e . f ");
    EXPECT_EQ(ab.getElement(), u"e.f");
    EXPECT_EQ(indexOf(d), 1) << "the gap closed";
    EXPECT_EQ(indexOf(e), 2);
    EXPECT_EQ(indexOf(ab), 3) << "after the blocks below e";
}

TEST_F(PortInterfaceEditsTest, ThePortBlockOrderFollowsTheListOrIsRefusedWhole)
{
    // Two of the three blocks share the element x, so a list of elements names them only by how
    // often x occurs.
    TestNumberedPort& x1 = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"x");
    TestNumberedPort& y = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"y");
    TestNumberedPort& x3 = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"x");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const auto order = [&](int port, std::vector<std::u16string> list) {
        // Returns the call instead of making it, so that raised can run it and the last use can
        // call it directly. The inner lambda copies port and list, as these parameters are gone by
        // the time it runs.
        return [=, this] {
            PortInterfaceModifier::setPortBlockOrder(ss.graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, port, list);
        };
    };
    // Two names for three blocks are refused. The next list has the right length but names y twice
    // and x once, so comparing lengths would not be enough.
    EXPECT_EQ(iftest::raised(order(1, {u"y", u"x"})).id, "Vantric:BusElPorts:InvalidInput");
    EXPECT_EQ(iftest::raised(order(1, {u"y", u"y", u"x"})).id, "Vantric:BusElPorts:InvalidInput")
        << "the list names the blocks' elements as often as they occur";
    // The port is checked as well: only port 1 exists here.
    EXPECT_EQ(iftest::raised(order(2, {u"x"})).id, "Vantric:BusElPorts:InvalidPort");
    // None of the three refusals has moved a block, not even those whose names did match.
    EXPECT_EQ((std::vector<int>{indexOf(x1), indexOf(y), indexOf(x3)}), (std::vector<int>{1, 2, 3}));
    order(1, {u"y", u"x", u"x"})();
    // y moves to the front, and the two x blocks, which the list cannot tell apart, keep their
    // order: the former index 1 comes before the former 3.
    EXPECT_EQ((std::vector<int>{indexOf(y), indexOf(x1), indexOf(x3)}), (std::vector<int>{1, 2, 3}));
}

TEST_F(PortInterfaceEditsTest, RawSynthesizedBlocksJoinAtTheEndAndLeaveWithoutShifting)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"a");
    TestNumberedPort& second = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"b");
    TestNumberedPort& third = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"c");
    TestNumberedPort raw(INPORT_BLOCK, &b.blockContext());
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    PortInterfaceModifier::insertRawSynthesizedBlockAt(ss.graph, &raw, 1);
    // The port had three blocks, so the raw one becomes the fourth. It gets an empty element and
    // shifts none of the others.
    EXPECT_EQ(indexOf(raw), 4);
    EXPECT_EQ(raw.getElement(), u"");
    PortInterfaceModifier::removeRawSynthesizedBlock(ss.graph, &second);
    EXPECT_FALSE(second.hasValidModeledBlock());
    // Index 2 stays empty: the blocks behind the one removed keep 3 and 4, whereas removePart
    // closes such a gap.
    EXPECT_EQ((std::vector<int>{indexOf(third), indexOf(raw)}), (std::vector<int>{3, 4}));
}

TEST_F(PortInterfaceEditsTest, TheParentSubsystemFollowsARenumbering)
{
    // Five inputs to begin with, to match the count before the edit that is passed in below.
    ss.block->setGrNumInputPorts(5);
    vn::interfaceModel::PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_INPORT>> in;
    in.renumberPortInParentSubsystem(ss.graph, 2, 4, 5, 4, true);
    ASSERT_NE(ctx.engine.rec.last("moveSubsystemInputPort"), nullptr);
    // The engine counts ports from 0, so the move from port 2 to port 4 arrives as 1 and 3.
    EXPECT_EQ(ctx.engine.rec.last("moveSubsystemInputPort")->args.at(1), "1");
    EXPECT_EQ(ctx.engine.rec.last("moveSubsystemInputPort")->args.at(2), "3");
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 4) << "the fifth input went";

    // Function arguments have no subsystem ports, but the follow-up still runs.
    ctx.engine.rec.clearCalls();
    vn::interfaceModel::PortInterfaceVantricHelperBase<PortTraits<INTERFACE_ELEMENT_ARG_IN>> arg;
    const int redraws = ss.graph->getGraphicalInterfaceUpdates();
    arg.renumberPortInParentSubsystem(ss.graph, 1, 2, 2, 2, false);
    // The full list of calls is compared, so a port move sent for the argument kind would fail
    // here too.
    EXPECT_EQ(ctx.engine.rec.ops(), (std::vector<std::string>{"subsystemPortsRenumbered"}));
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 4);
    // The graph's interface is redrawn exactly once, even though no port of the parent changed.
    EXPECT_EQ(ss.graph->getGraphicalInterfaceUpdates(), redraws + 1);
}

TEST_F(PortInterfaceEditsTest, ABlockIsConsistentWithTheKindOfItsCompositeMark)
{
    TestNumberedPort& bus = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus", u"a");
    // Gives the cached number the value of the block's port, so that the composite mark alone
    // decides the two answers below.
    bus.setPortNumber(1);
    EXPECT_FALSE(PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>().isBlockConsistent(&bus));
    EXPECT_TRUE(PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>>().isBlockConsistent(&bus));
    vntest::TestBlock& other = b.block(GROUND_BLOCK, u"G", 1, 0, ss.graph);
    // A ground block is no port block, so there is nothing in it that could disagree with the
    // interface.
    EXPECT_TRUE(PortInterfaceVantricHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>().isBlockConsistent(&other));
}

// ---- a failing edit is rolled back ---------------------------------------------------------------

namespace {

using InportHelper = vn::interfaceModel::PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_INPORT>>;

// Inports whose blocks are filed in the graph's port list (composite ports off), and a way to make
// the block context fail once, when a given block is redrawn in the middle of an edit.
class PortInterfaceRollBackTest : public PortInterfaceEditsTest {
protected:
    // The interface as the tests compare it: per inport its number, name and port-block indices.
    std::vector<std::string> picture() const
    {
        // Built from the model alone, without the numbers cached in the blocks, which the tests
        // compare separately. A port 2 named two with three blocks gives the line "2 two: 1 2 3",
        // so a lost block, a gap or a wrong order each change the text.
        std::vector<std::string> out;
        for (const im::InputPortDefinition& port : component()->getOwnedInputPorts()) {
            std::string line = std::to_string(port->getIndex()) + " " + fl::i18n::to_string(port->getName()) + ":";
            for (const im::PortBlock& pb : port->getPortBlocks()) {
                line += " " + std::to_string(pb->getIndex());
            }
            out.push_back(line);
        }
        return out;
    }
    // The graph's own list of inport blocks, a third record beside the model and the cached
    // numbers that a rollback has to restore.
    std::vector<VNBlock*> filed() const { return ss.graph->getPortMap().inportList(); }
    void failOnceWhenRedrawing(const VNBlock* block)
    {
        // The script sees each redraw but fails only for the given block, which lets an edit get
        // part of the way first. The block is held by pointer and must outlive the script.
        b.blockContext().rec.throwWith("invalidate", [this, block](const vntest::RecordedCall& call) {
            if (call.arg<VNBlock*>(0) == block) {
                // Cleared before the throw, so that redrawing the same block during the rollback,
                // or when the edit is tried again, does not fail a second time.
                b.blockContext().rec.clearScript("invalidate");
                vnsvThrowIExceptionFromDiagnostic(
                    vnsvCreateDiagnostic(Vantric::General::InternalError("redraw failed"), ""));
            }
        });
    }
    bool sorted() const { return InportHelper().isSorted(component()); }

    // A member and not a local, so that composite ports stay off for the whole life of the
    // fixture, including the blocks a test sets up first.
    vnfeature::ScopedValue scalarPorts{*VNFEAT_CompositePorts, 0};
};

} // namespace

TEST_F(PortInterfaceRollBackTest, ARenumberingThatFailsHalfWayLeavesTheInterfaceAsItWas)
{
    const std::vector<TestNumberedPort*> blocks = inports(5);
    const std::vector<std::string> before = picture();
    const std::vector<VNBlock*> list = filed();
    // Makes sure the list is filled at all; two empty lists would compare equal below and prove
    // nothing.
    ASSERT_EQ(list.size(), 5U);
    const std::size_t elements = component()->getModel()->getNumElements();
    ctx.engine.rec.clearCalls();
    // The former port 4 fails to redraw after ports 2 to 4 were renumbered and port 3 refreshed.
    failOnceWhenRedrawing(blocks[3]);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // The order of redraws is what places the failure: the model has its new numbers by then, but
    // only some of the blocks have followed.
    EXPECT_THROW(PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 2, 4, false),
                 fl::except::IException);
    EXPECT_TRUE(sorted());
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 2, 3, 4, 5})) << "the cached numbers follow the interface back";
    EXPECT_EQ(filed(), list) << "each block back in the place of its number";
    EXPECT_EQ(component()->getModel()->getNumElements(), elements);
    EXPECT_EQ(ctx.engine.rec.count("moveSubsystemInputPort"), 0U) << "the parent was not reached";

    // The same edit then succeeds.
    PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 2, 4, false);
    EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 4, 2, 3, 5}));
    EXPECT_TRUE(sorted());
}

TEST_F(PortInterfaceRollBackTest, ARemovalThatFailsHalfWayGivesTheBlockItsPortBack)
{
    const std::vector<TestNumberedPort*> blocks = inports(4);
    const std::vector<std::string> before = picture();
    const std::vector<VNBlock*> list = filed();
    // A handle taken before the removal. Finding it valid and equal afterwards shows that the same
    // port block came back and not a new one that looks alike.
    const im::PortBlock modeled = blocks[1]->getModeledBlock();
    failOnceWhenRedrawing(blocks[3]); // ports 3 and 4 moved down, the former port 4 fails to redraw
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_THROW(PortInterfaceModifier::removePart(blocks[1], false), fl::except::IException);
    EXPECT_TRUE(sorted());
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(modeled.isValid()) << "the destroyed port block lives again";
    EXPECT_EQ(blocks[1]->getModeledBlock(), modeled);
    // The link has to be restored in both directions, from the block to its port block and back.
    EXPECT_EQ(modeled->getVNBlock(), blocks[1]);
    EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(filed(), list);
    EXPECT_EQ(PortInterfaceModifier::removePart(blocks[1], false), (std::pair<std::int32_t, std::int32_t>{1, 1}));
    // The removed block is left out, as it has no port any more; the other three close up to 1, 2,
    // 3.
    EXPECT_EQ(numbers({blocks[0], blocks[2], blocks[3]}), (std::vector<int>{1, 2, 3}));
}

TEST_F(PortInterfaceRollBackTest, AnAddToAPortOfManyBlocksThatFailsGivesTheShiftedBlocksTheirIndicesBack)
{
    portBlock(INTERFACE_ELEMENT_INPORT, 1, u"In1");
    std::vector<TestNumberedPort*> blocks;
    // Six blocks on one port, so that the add has to shift a whole row of indices and the rollback
    // has to bring each of them back.
    for (int i = 0; i < 6; ++i) {
        blocks.push_back(&portBlock(INTERFACE_ELEMENT_INPORT, 2, u"two"));
    }
    const std::vector<std::string> before = picture();
    std::vector<im::PortBlock> modeled;
    for (const TestNumberedPort* block : blocks) {
        modeled.push_back(block->getModeledBlock());
    }
    auto made = std::make_unique<TestNumberedPort>(INPORT_BLOCK, &b.blockContext());
    // These blocks are made by hand because added would place them at once, while here the add
    // itself is what is tested.
    made->setGrNumOutputPorts(1);
    TestNumberedPort& joining = b.adopt(std::move(made), u"x", ss.graph); // data model off: not placed yet
    // The block joins port 2 at index 1, the six move up to 2 to 7, then its caches fail half way.
    failOnceWhenRedrawing(&joining);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_THROW(PortInterfaceModifier::addPart(ss.graph, &joining, u"two", u""), fl::except::IException);
    EXPECT_TRUE(sorted());
    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(joining.hasValidModeledBlock());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The index alone would not do: two port blocks could have changed owners and the numbers
        // would still read 1 to 6.
        EXPECT_EQ(blocks[i]->getModeledBlock(), modeled[i]) << i;
        EXPECT_EQ(indexOf(*blocks[i]), static_cast<int>(i) + 1) << i;
        EXPECT_EQ(blocks[i]->getPortNumber(), 2) << i;
    }

    // The same add then moves them.
    PortInterfaceModifier::addPart(ss.graph, &joining, u"two", u"");
    EXPECT_EQ(indexOf(joining), 1);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Each of the six is one higher than before: the first goes from 1 to 2, the last from 6
        // to 7.
        EXPECT_EQ(indexOf(*blocks[i]), static_cast<int>(i) + 2) << i;
    }
    EXPECT_TRUE(sorted());
}

// A block joining a port of several blocks fails half way: once rolled back, the graph's inport list
// holds each port's block in its place as before, with no empty place left by the joining block.
TEST_F(PortInterfaceRollBackTest, AFailedAddToAPortOfSeveralBlocksLeavesNoEmptyPlaceInTheList)
{
    portBlock(INTERFACE_ELEMENT_INPORT, 1, u"In1");
    for (int i = 0; i < 3; ++i) {
        portBlock(INTERFACE_ELEMENT_INPORT, 2, u"two");
    }
    auto made = std::make_unique<TestNumberedPort>(INPORT_BLOCK, &b.blockContext());
    made->setGrNumOutputPorts(1);
    TestNumberedPort& joining = b.adopt(std::move(made), u"x", ss.graph); // data model off: not placed yet
    const std::vector<VNBlock*> list = filed();
    // The list starts without empty places, so one found after the failure can only come from the
    // joining block.
    ASSERT_EQ(std::count(list.begin(), list.end(), nullptr), 0);
    failOnceWhenRedrawing(&joining);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_THROW(PortInterfaceModifier::addPart(ss.graph, &joining, u"two", u""), fl::except::IException);
    const std::vector<VNBlock*> after = filed();
    // Comparing whole lists covers length and order too, which counting the empty places would
    // miss.
    EXPECT_EQ(after, list);
    EXPECT_EQ(std::count(after.begin(), after.end(), nullptr), 0);
}

TEST_F(PortInterfaceRollBackTest, AnAddThatFailsHalfWayLeavesNothingBehind)
{
    const std::vector<TestNumberedPort*> blocks = inports(3);
    const std::vector<std::string> before = picture();
    const std::size_t elements = component()->getModel()->getNumElements();
    auto made = std::make_unique<TestNumberedPort>(INPORT_BLOCK, &b.blockContext());
    made->setGrNumOutputPorts(1);
    TestNumberedPort& extra = b.adopt(std::move(made), u"In4", ss.graph); // data model off: not placed yet
    // Failing on the new block itself means its port already exists when the error strikes, so
    // there is something to undo.
    failOnceWhenRedrawing(&extra); // filed in the interface, its caches half refreshed
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    EXPECT_THROW(PortInterfaceModifier::addPart(ss.graph, &extra, false), fl::except::IException);
    EXPECT_TRUE(sorted());
    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(extra.hasValidModeledBlock());
    EXPECT_EQ(component()->getModel()->getNumElements(), elements) << "the port and port block made are gone";
    // The second attempt gets number 4, the next after the three inports, so the failed one does
    // not keep that number taken.
    PortInterfaceModifier::addPart(ss.graph, &extra, false);
    EXPECT_EQ(extra.getPortNumber(), 4);
}

TEST_F(PortInterfaceRollBackTest, AFailureOfTheModelItselfIsUndoneToo)
{
    // Port 2 has two blocks; re-adding its first block under the name of a composite port destroys
    // the block's port block before the component refuses a name of another kind, which would leave
    // port 2 with a block at index 2 only.
    portBlock(INTERFACE_ELEMENT_INPORT, 1, u"In1");
    TestNumberedPort& first = portBlock(INTERFACE_ELEMENT_INPORT, 2, u"two");
    portBlock(INTERFACE_ELEMENT_INPORT, 2, u"two");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 3, u"bus", u"a");
    const std::vector<std::string> before = picture();
    const im::PortBlock modeled = first.getModeledBlock();
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    {
        // Held in a scope of its own, so the modifier is gone before the interface is compared.
        PortInterfaceModifierImpl<PortTraits<INTERFACE_ELEMENT_INPORT>> modifier(ss.graph);
        // The exception comes from the model and is no diagnostic, so the rollback has to work
        // whatever type of error ends the edit.
        EXPECT_THROW(modifier.addPart(&first, u"bus", u""), std::invalid_argument);
    }
    EXPECT_TRUE(sorted());
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(first.getModeledBlock(), modeled);
    EXPECT_TRUE(modeled.isValid());
}

TEST_F(PortInterfaceRollBackTest, OnceTheParentHasMovedItsPortTheEditStands)
{
    // The parent needs inputs matching the three ports, or there would be no move for it to
    // refuse.
    ss.block->setGrNumInputPorts(3);
    const std::vector<TestNumberedPort*> blocks = inports(3);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // The parent refuses the move: nothing of the edit is left.
    ctx.engine.rec.throwOn("moveSubsystemInputPort", Vantric::General::InternalError("refused"));
    EXPECT_THROW(PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 3, false),
                 fl::except::IException);
    EXPECT_EQ(numbers(blocks), (std::vector<int>{1, 2, 3}));
    // With the refusal lifted, the second attempt gets past the parent's move and reaches the
    // follow-up that fails next.
    ctx.engine.rec.clearScript("moveSubsystemInputPort");
    // The parent moved, then the engine's follow-up fails: graph and parent agree on the new numbers.
    ctx.engine.rec.throwOn("subsystemPortsRenumbered", Vantric::General::InternalError("follow-up failed"));
    EXPECT_THROW(PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 3, false),
                 fl::except::IException);
    // Port 1 became 3 and the other two stepped down. The call still throws, but undoing the graph
    // now would leave it at odds with a parent that has already moved its port.
    EXPECT_EQ(numbers(blocks), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(sorted());
}
