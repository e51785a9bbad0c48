/*
 * Checks how a subsystem block finds its data, control and connection ports, its state owners, the
 * source of its action port and its proxy blocks, and how it finishes a loaded function's trigger
 * port. The tests build small diagrams, put blocks into graph slots or links by hand, then ask the
 * subsystem and compare the pointers it returns. Control ports are read from two places: the
 * graph's slots, and a compiled record that a test lends by address and takes back before the
 * record goes out of scope. Where a test needs particular port classes, it sets the block
 * factories before it builds the subsystem, since the ports are made along with it. A block taken
 * out of a graph belongs to the test, which deletes it.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

class SubsystemPortLookupTest : public lbtest::LangBlocksTest {
protected:
    VNBlock& addIterator(const Subsystem& s)
    {
        // A test block of the For Iterator's type code, filed in the slot directly: the real block
        // refuses a graph that holds a control port.
        VNBlock& it = b.block(FORITERATOR_BLOCK, u"Iterator", 0, 0, s.graph);
        s.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
        return it;
    }
    // A state owner whose owned state has the name.
    VNBlock& addStateOwner(vnGraph* graph, const std::u16string& blockName, const std::string& stateName)
    {
        // A test block of the integrator's type code (the block kind's factory is not wanted here).
        vntest::TestBlock& owner = b.block(DISCRETEINTEGRATOR_BLOCK, blockName, 0, 0, graph);
        // The lookup by state name needs both halves: the block must answer that it owns a state,
        // and its state index must lead to a named DWork entry. Here entry 0 is the only one, so
        // index 0 leads to the given name.
        owner.answers.isStateOwner = true;
        owner.setCompNumDWork(1);
        owner.setCompDWorkName(0, stateName);
        owner.setCompStateDWorkIdx(0);
        return owner;
    }
};

} // namespace

TEST_F(SubsystemPortLookupTest, InportsByIndexFallBackToTheControlPortPastTheDataInports)
{
    const sstest::RegistryWithResettable registry(2);
    auto ss = b.subsystem(u"S", 2, 1);
    // Control ports are numbered after the data inports. With data inports 0 and 1, the enable
    // port answers to input index 2, and index 3 is past the end and gives null.
    VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE);
    const SubsystemBlock& S = subsystemOf(ss);
    EXPECT_EQ(S.getInportBlock(0), ss.inport(0));
    EXPECT_EQ(S.getInportBlock(1), ss.inport(1));
    EXPECT_EQ(S.getInportBlock(2), &enable);
    EXPECT_EQ(S.getInportBlock(3), nullptr);
    // Unlike getInportBlock, this lookup answers for control ports alone, so an index that belongs
    // to a data port gives null.
    EXPECT_EQ(S.getCtrlPortBlkGivenInputPortIndex(2), &enable);
    EXPECT_EQ(S.getCtrlPortBlkGivenInputPortIndex(0), nullptr); // a data port
    EXPECT_EQ(S.getOutportBlock(0), ss.outport(0));
    EXPECT_EQ(S.getOutportBlock(1), nullptr);

    // A data inport missing from the port map is missing: no fallback below the data-inport count.
    ss.graph->getPortMap().setInport(1, nullptr);
    EXPECT_EQ(S.getInportBlock(1), nullptr);
}

TEST_F(SubsystemPortLookupTest, ConnectionPortsByIndex)
{
    auto ss = b.subsystem(u"S", 0, 0);
    VNBlock& left = b.add(CONNECTIONPORT_BLOCK, u"L", 0, 0, ss.graph);
    // The port is listed with the graph by hand, as its first connection port, so it answers to
    // index 0. Indexes past the end and negative ones give null.
    ss.graph->addConnectionPortBlock(&left);
    const SubsystemBlock& S = subsystemOf(ss);
    EXPECT_EQ(S.getConnportBlock(0), &left);
    EXPECT_EQ(S.getConnportBlock(1), nullptr);
    EXPECT_EQ(S.getConnportBlock(-1), nullptr);
    // removeBlock hands the block over to the caller, hence the delete. Removal must also drop it
    // from the connection port list, or index 0 would still lead to freed memory.
    delete ss.graph->removeBlock(&left);
    EXPECT_EQ(S.getConnportBlock(0), nullptr);
}

TEST_F(SubsystemPortLookupTest, ControlPortBlocksComeInPairsOnlyWithAnEnablePort)
{
    const sstest::RegistryWithResettable registry(2);
    // The pairs are about what the slots hold: a real trigger or action port would refuse to join an
    // action port or a reset port, so the slots get plain blocks.
    b.factories().set(TRIGGERPORT_BLOCK, {});
    b.factories().set(ACTIONPORT_BLOCK, {});
    b.factories().set(ENABLEPORT_BLOCK, {});
    // One row of the table: the blocks to create, in creation order, and which of them are
    // expected in the two output places.
    struct PairCase {
        const char* name;
        std::vector<int> kinds; // -1: an iterator
        int first;              // index into kinds, -1 none
        int second;
    };
    // Only enable with trigger fills both places. In the other rows one block wins: trigger over
    // action, iterator over action, action over reset. The winner is often listed second, so
    // creation order cannot explain the result. For example, in "trigger and action" the action
    // port is made[0] and the trigger made[1], and first is 1.
    const std::vector<PairCase> cases = {
        {"nothing", {}, -1, -1},
        {"enable and trigger", {CONTROLPORT_ENABLE, CONTROLPORT_TRIGGER}, 0, 1},
        {"enable alone", {CONTROLPORT_ENABLE}, 0, -1},
        {"trigger and action", {CONTROLPORT_ACTION, CONTROLPORT_TRIGGER}, 1, -1},
        {"iterator and action", {CONTROLPORT_ACTION, -1}, 1, -1},
        {"action and reset", {CONTROLPORT_RESET, CONTROLPORT_ACTION}, 1, -1},
        {"reset", {CONTROLPORT_RESET}, 0, -1},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ss = b.subsystem(u"S", 1, 1);
        std::vector<VNBlock*> made;
        for (int kind : c.kinds) {
            // The iterator has no control port kind to pass to addControlPort, so -1 sends it
            // through the helper that files it in its slot directly.
            made.push_back(kind < 0 ? &addIterator(ss) : &b.addControlPort(ss, kind));
        }
        VNBlock* out[2] = {ss.block, ss.block}; // anything before: both are set
        subsystemOf(ss).getCtrlPortBlocks(out);
        EXPECT_EQ(out[0], c.first < 0 ? nullptr : made[static_cast<std::size_t>(c.first)]);
        EXPECT_EQ(out[1], c.second < 0 ? nullptr : made[static_cast<std::size_t>(c.second)]);
        // Each round frees its subsystem, so the next one starts without an S left in the root
        // graph.
        delete b.root().removeBlock(ss.block);
    }
}

TEST_F(SubsystemPortLookupTest, TheEnablePortSplitsByHardwareEnableModeAlsoWhenCompiled)
{
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    SubsystemBlock& S = subsystemOf(ss);
    // The same port is reported by exactly one of the two getters, depending on its hardware flag;
    // the other one gives null.
    EXPECT_EQ(S.getEnablePortBlock(), &enable);
    EXPECT_EQ(S.getEnablePortBlockInHardwareEnableMode(), nullptr);

    VnCompCtrlPortRecord record;
    EXPECT_EQ(S.getCompEnablePortBlock(), nullptr); // not compiled
    // The subsystem keeps the address and does not copy the record: slots filled in afterwards are
    // seen through it. A record with empty slots gives null, just as having no record does.
    S.setCompCtrlPortRecord(&record);
    EXPECT_EQ(S.getCompEnablePortBlock(), nullptr);
    record.blocks[GRAPH_SLOT_ENABLE] = &enable;
    record.blocks[GRAPH_SLOT_TRIGGER] = &trigger;
    EXPECT_EQ(S.getCompEnablePortBlock(), &enable);
    EXPECT_EQ(S.getCompTriggerPortBlock(), &trigger);
    EXPECT_EQ(S.getCompActionPortBlock(), nullptr);
    EXPECT_EQ(S.getCompResetPortBlock(), nullptr);

    // The flag sits on the port block itself, so the graph lookup and the compiled lookup both
    // switch over at once, with no change to the record.
    enable.setIsInHardwareEnvironment(true);
    EXPECT_EQ(S.getEnablePortBlock(), nullptr);
    EXPECT_EQ(S.getEnablePortBlockInHardwareEnableMode(), &enable);
    EXPECT_EQ(S.getCompEnablePortBlock(), nullptr);
    EXPECT_EQ(S.getCompEnablePortBlockInHardwareEnableMode(), &enable);
    // The record is a local variable, so the subsystem must let go of its address before the test
    // returns.
    S.setCompCtrlPortRecord(nullptr);
}

TEST_F(SubsystemPortLookupTest, TheCompiledIteratorTellsAForEachSubsystem)
{
    auto ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& S = subsystemOf(ss);
    VNBlock& forEach = b.add(FOREACH_BLOCK, u"ForEach", 0, 0, ss.graph);
    // Beside the For Each block only as a test block (a second real iterator block is refused).
    VNBlock& forIterator = b.block(FORITERATOR_BLOCK, u"For", 0, 0, ss.graph);
    VnCompCtrlPortRecord record;
    S.setCompCtrlPortRecord(&record);
    // An empty iterator slot counts as not For Each, so the question may be asked before the slot
    // is filled.
    EXPECT_FALSE(S.getCompIsForEachSS());
    record.blocks[GRAPH_SLOT_ITERATOR] = &forIterator;
    EXPECT_EQ(S.getCompIteratorBlock(), &forIterator);
    EXPECT_FALSE(S.getCompIsForEachSS());
    // The answer follows the type of the block in the slot, not the mere presence of an iterator:
    // the For Iterator gave false just above.
    record.blocks[GRAPH_SLOT_ITERATOR] = &forEach;
    EXPECT_TRUE(S.getCompIsForEachSS());
    S.setCompCtrlPortRecord(nullptr);
}

TEST_F(SubsystemPortLookupTest, DataPortsByNameTrimmedWhiteSpaceIgnoredPrefixUpTo62Characters)
{
    auto ss = b.subsystem(u"S", 3, 2);
    const std::u16string common(62, u'a');
    ss.inport(0)->setGrName(u"  Speed in ");
    ss.inport(1)->setGrName(common + u"XYZ");
    // This name leaves the shared run of letters at its 62nd character, the last one a prefix
    // match looks at. It therefore must not be mistaken for inport 1, whose first 62 characters
    // are all the same letter.
    ss.inport(2)->setGrName(std::u16string(61, u'a') + u"b");
    ss.outport(0)->setGrName(u"Out 1");
    ss.outport(1)->setGrName(common + u"OUT");
    const SubsystemBlock& S = subsystemOf(ss);

    // White space is dropped from the stored name and from the one asked for, inside as well as at
    // the ends: "  Speed in " and " Speed   in" both compare as "Speedin". "Speed" alone is only
    // part of that name and finds nothing.
    EXPECT_EQ(S.getDataInportBlock(u"Speedin", false), ss.inport(0));
    EXPECT_EQ(S.getDataInportBlock(u" Speed   in", false), ss.inport(0));
    EXPECT_EQ(S.getDataInportBlock(u"Speed", false), nullptr);
    // Differs only after character 62: a prefix match, not a whole one.
    EXPECT_EQ(S.getDataInportBlock(common + u"QQQ", true), ss.inport(1));
    EXPECT_EQ(S.getDataInportBlock(common + u"QQQ", false), nullptr);
    EXPECT_EQ(S.getDataInportBlock(common + u"XYZ", false), ss.inport(1));
    // Differs at character 62: no match even by prefix.
    EXPECT_EQ(S.getDataInportBlock(std::u16string(61, u'a') + u"c", true), nullptr);
    EXPECT_EQ(S.getDataInportBlock(u"missing", true), nullptr);

    EXPECT_EQ(S.getDataOutportBlock(u"Out1", false), ss.outport(0));
    EXPECT_EQ(S.getDataOutportBlock(common + u"---", true), ss.outport(1));
    EXPECT_EQ(S.getDataOutportBlock(common + u"---", false), nullptr);
}

TEST_F(SubsystemPortLookupTest, WithCompositePortsTheBlocksAreFoundByTheirPortNames)
{
    // The factories must be set before the subsystem is built, because its ports are created then.
    // With another port class the reference casts below would throw.
    b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
    b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
    auto ss = b.subsystem(u"S", 1, 1);
    auto& in = dynamic_cast<NumberedPortBlock&>(*ss.inport(0));
    auto& out = dynamic_cast<NumberedPortBlock&>(*ss.outport(0));
    in.setGrName(u"InBlock");
    in.setPortName(u"speed");
    out.setGrName(u"OutBlock");
    out.setPortName(u"torque");
    const SubsystemBlock& S = subsystemOf(ss);

    {
        // The feature value holds for this inner scope only. While it is on, ports are found by
        // port name and the block name finds nothing.
        const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
        EXPECT_EQ(S.getDataInportBlock(u" speed", false), &in);
        EXPECT_EQ(S.getDataInportBlock(u"InBlock", false), nullptr);
        EXPECT_EQ(S.getDataOutportBlock(u"torque", true), &out);
    }
    // With the feature off the roles swap: the block name finds the port and the port name does
    // not.
    const vnfeature::ScopedValue plain(*VNFEAT_CompositePorts, 0);
    EXPECT_EQ(S.getDataInportBlock(u"InBlock", false), &in);
    EXPECT_EQ(S.getDataInportBlock(u"speed", false), nullptr);
    EXPECT_EQ(S.getDataOutportBlock(u"OutBlock", false), &out);
}

TEST_F(SubsystemPortLookupTest, StateOwnersByNameInSetOrderDepthFirst)
{
    auto ss = b.subsystem(u"S", 0, 0);
    VNBlock& first = addStateOwner(ss.graph, u"A", "x");
    // The inner subsystem sits between A and C, so a depth-first walk must report its block B
    // after A and before E.
    auto inner = b.subsystem(u"Inner", 0, 0, ss.graph);
    VNBlock& nested = addStateOwner(inner.graph, u"B", "x");
    addStateOwner(ss.graph, u"C", "y");
    VNBlock& hidden = addStateOwner(ss.graph, u"D", "x");
    // This flag alone keeps D out of the result, although its state name matches.
    hidden.setGrFlagWord(VNRootBlock::GR_FLAG_TOP);
    VNBlock& last = addStateOwner(ss.graph, u"E", "x");
    // F has the same DWork settings as a real match but does not answer that it owns a state, so
    // it must be passed over.
    vntest::TestBlock& notOwner = b.block(DISCRETEINTEGRATOR_BLOCK, u"F", 0, 0, ss.graph);
    notOwner.setCompNumDWork(1);
    notOwner.setCompDWorkName(0, "x");
    notOwner.setCompStateDWorkIdx(0);

    const SubsystemBlock& S = subsystemOf(ss);
    // Several blocks may share a state name, so all matches come back, in walk order: A, then B
    // from the inner graph, then E. The comparison is case-sensitive, and a name without a match
    // gives an empty list.
    EXPECT_EQ(S.getStateOwnerBlockWithStateName(u"x"), (std::vector<VNBlock*>{&first, &nested, &last}));
    EXPECT_TRUE(S.getStateOwnerBlockWithStateName(u"X").empty());
    EXPECT_TRUE(S.getStateOwnerBlockWithStateName(u"z").empty());
}

TEST_F(SubsystemPortLookupTest, TheActionPortRecordsItsActiveIfOrSwitchCaseSource)
{
    b.factories().set(ACTIONPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::make_unique<ActionPortBlock>(r.context);
    });
    struct SourceCase {
        InternalBlockTypeEnum type;
        bool recorded;
    };
    // If and Switch Case blocks count as action sources. The constant is wired in the same way but
    // must not be recorded.
    for (const SourceCase& c : {SourceCase{IF_BLOCK, true}, SourceCase{SWITCHCASE_BLOCK, true},
                                SourceCase{CONSTANT_BLOCK, false}}) {
        SCOPED_TRACE(c.type);
        // Each case gets a diagram of its own, because it is compiled with a different source. The
        // factories are shared, so the action port is the real class and the cast below holds.
        vntest::DiagramBuilder d(u"m", b.factories());
        auto& source = d.block(c.type, u"Src", 0, 2);
        auto ss = d.subsystem(u"S", 1, 1);
        auto& port = dynamic_cast<ActionPortBlock&>(d.addControlPort(ss, CONTROLPORT_ACTION));
        auto& data = d.block(CONSTANT_BLOCK, u"Data", 0, 1);
        d.connect(data, 0, *ss.block, 0);
        // The subsystem has one data inport at index 0, so its input 1 is the action port.
        d.connect(source, 1, *ss.block, 1);
        d.compile();
        // Old values are planted so that the constant case proves something: setActionBlock has to
        // reset the block to null and the port to -1, not just leave them alone.
        port.setActionBlock(&data, 5); // anything from before
        SubsystemBlock& S = subsystemOf(ss);
        S.setActionBlock();
        EXPECT_EQ(S.getActionBlock(), c.recorded ? &source : nullptr);
        EXPECT_EQ(port.getActionBlockPort(), c.recorded ? 1 : -1);
    }
}

TEST_F(SubsystemPortLookupTest, ProxyHandlesMustBeNoneOrASubsystems)
{
    auto a = b.subsystem(u"A", 0, 0);
    auto other = b.subsystem(u"B", 0, 0);
    auto& gain = b.block(GROUND_BLOCK, u"Gain", 1, 1);
    SubsystemBlock& A = subsystemOf(a);
    // The value -1.0 means that there is no proxy. It is the initial value, and setting it again
    // removes a link.
    EXPECT_EQ(A.getProxyParentHandle(), -1.0);

    // The setters return null when they accept a handle, and otherwise a diagnostic that the
    // caller must discard.
    EXPECT_EQ(A.setProxyParentHandle(other.block->getHandle()), nullptr);
    EXPECT_EQ(A.getProxyParentHandle(), other.block->getHandle());
    EXPECT_EQ(A.setProxyChildHandle(other.block->getHandle()), nullptr);
    EXPECT_EQ(A.getProxyChildHandle(), other.block->getHandle());

    // The first value is the handle of an existing block that is not a subsystem; the others name
    // no subsystem either. Note that -2.0 is refused while -1.0 is accepted, so not every negative
    // number means none.
    for (double bad : {gain.getHandle(), 12345.5, 0.0, -2.0}) {
        SCOPED_TRACE(bad);
        // Both setters have the same signature, so one loop over member pointers puts them through
        // the same checks.
        for (auto set : {&SubsystemBlock::setProxyParentHandle, &SubsystemBlock::setProxyChildHandle}) {
            vnsvDiagnosticImpl* refused = (A.*set)(bad);
            // A fatal check, since the lines below dereference the pointer.
            ASSERT_NE(refused, nullptr);
            ASSERT_EQ(refused->size(), 1U);
            EXPECT_EQ(*refused->items[0].message, Vantric::blocks::SSProxyInvalid());
            VNBlock::DiscardDiagnostic(refused);
        }
        EXPECT_EQ(A.getProxyParentHandle(), other.block->getHandle()); // nothing stored
        EXPECT_EQ(A.getProxyChildHandle(), other.block->getHandle());
    }

    EXPECT_EQ(A.setProxyParentHandle(-1.0), nullptr);
    EXPECT_EQ(A.getProxyParentHandle(), -1.0);
    EXPECT_EQ(A.setProxyChildHandle(-1.0), nullptr);
    EXPECT_EQ(A.getProxyChildHandle(), -1.0);
}

TEST_F(SubsystemPortLookupTest, ProxyLinksAreFollowedToTheirEnd)
{
    auto a = b.subsystem(u"A", 0, 0);
    auto bb = b.subsystem(u"B", 0, 0);
    auto c = b.subsystem(u"C", 0, 0);
    SubsystemBlock& A = subsystemOf(a);
    SubsystemBlock& B = subsystemOf(bb);
    auto& gain = b.block(GROUND_BLOCK, u"Gain", 1, 1);

    // Without a link: the block itself, whether followed or not; a block that is no subsystem too.
    for (bool follow : {false, true}) {
        // These lookups are static and take any block or null, so callers need not check first
        // whether they hold a subsystem.
        EXPECT_EQ(SubsystemBlock::getProxyParent(&A, follow), &A);
        EXPECT_EQ(SubsystemBlock::getProxyChild(&A, follow), &A);
        EXPECT_EQ(SubsystemBlock::getProxyParent(&gain, follow), &gain);
        EXPECT_EQ(SubsystemBlock::getProxyParent(nullptr, follow), nullptr);
    }

    // The parent links run A to B to C, while the child links stop at B. Without following, one
    // step is taken from A and gives B; with following, the parent walk goes on to C.
    ASSERT_EQ(A.setProxyParentHandle(B.getHandle()), nullptr);
    ASSERT_EQ(B.setProxyParentHandle(c.block->getHandle()), nullptr);
    ASSERT_EQ(A.setProxyChildHandle(B.getHandle()), nullptr);
    EXPECT_EQ(SubsystemBlock::getProxyParent(&A, false), &B);
    EXPECT_EQ(SubsystemBlock::getProxyParent(&A, true), c.block);
    EXPECT_EQ(SubsystemBlock::getProxyChild(&A, true), &B);

    // A link to a block that has gone ends the walk at the block that holds it.
    delete b.root().removeBlock(c.block);
    EXPECT_EQ(SubsystemBlock::getProxyParent(&A, true), &B);
    EXPECT_EQ(SubsystemBlock::getProxyParent(&B, false), &B);
}

TEST_F(SubsystemPortLookupTest, ACyclicProxyLinkEndsAtTheFirstBlockReachedAgain)
{
    auto a = b.subsystem(u"A", 0, 0);
    auto bb = b.subsystem(u"B", 0, 0);
    auto c = b.subsystem(u"C", 0, 0);
    SubsystemBlock& A = subsystemOf(a);
    SubsystemBlock& B = subsystemOf(bb);
    SubsystemBlock& C = subsystemOf(c);
    ASSERT_EQ(A.setProxyParentHandle(B.getHandle()), nullptr);
    ASSERT_EQ(B.setProxyParentHandle(A.getHandle()), nullptr);
    ASSERT_EQ(A.setProxyChildHandle(B.getHandle()), nullptr);
    ASSERT_EQ(B.setProxyChildHandle(A.getHandle()), nullptr);
    // The walk goes from A to B and back to A, the first block met twice, and returns it. Without
    // such a stop the loop would never end.
    EXPECT_EQ(SubsystemBlock::getProxyParent(&A, true), &A);
    EXPECT_EQ(SubsystemBlock::getProxyChild(&B, true), &B);
    // A single step does not care about the loop and gives B.
    EXPECT_EQ(SubsystemBlock::getProxyParent(&A, false), &B);

    // A chain that runs into a loop further on: C -> A -> B -> A.
    ASSERT_EQ(C.setProxyParentHandle(A.getHandle()), nullptr);
    // The start block C is not part of the loop, so the answer is A, where the loop is entered,
    // and not C.
    EXPECT_EQ(SubsystemBlock::getProxyParent(&C, true), &A);
    // A subsystem its own proxy.
    ASSERT_EQ(C.setProxyChildHandle(C.getHandle()), nullptr);
    EXPECT_EQ(SubsystemBlock::getProxyChild(&C, true), &C);
}

TEST_F(SubsystemPortLookupTest, FinishingALoadedCallableFunction)
{
    vntest::ScopedEngineContexts contexts;
    auto ss = b.subsystem(u"F", 0, 0);
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"fcn", ss.graph);
    // The port is filed in the trigger slot by hand, because adopt only receives the finished
    // block and its graph.
    ss.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    SubsystemBlock& S = subsystemOf(ss);
    S.setPendingIsVantricFunction(true);
    S.setPendingFunctionPrototype(u"y = fcn(u)");
    // Calls recorded during the setup are dropped, so the comparison below sees only what
    // finishing the block causes.
    ssContext.rec.clearCalls();

    // Finishing moves the pending state on: the flag is cleared on the subsystem and set on its
    // trigger port, the stored prototype is passed to the context, an empty function name is
    // filled in, and the trigger is handed off.
    S.vnModelConstructorDoFinishBlock();
    EXPECT_FALSE(S.getPendingIsVantricFunction());
    EXPECT_TRUE(trigger.getIsVantricFunction());
    EXPECT_EQ(ssContext.rec.texts(), (std::vector<std::string>{"setFunctionPrototype(F, y = fcn(u))"}));
    EXPECT_EQ(trigger.getFunctionName(), "fcn");
    EXPECT_EQ(contexts.graphical.rec.texts(), (std::vector<std::string>{"handOffLoadedTrigger(fcn, model/F)"}));

    // Again, with a name of its own and nothing pending: only the hand-off.
    trigger.setFunctionName("g");
    ssContext.rec.clearCalls();
    contexts.graphical.rec.clearCalls();
    // The port already counts as a function, so it is handed off again even with nothing pending.
    // The name "g" must survive, and the prototype must not be sent a second time.
    S.vnModelConstructorDoFinishBlock();
    EXPECT_EQ(trigger.getFunctionName(), "g");
    EXPECT_TRUE(ssContext.rec.texts().empty());
    EXPECT_EQ(contexts.graphical.rec.texts(), (std::vector<std::string>{"handOffLoadedTrigger(fcn, model/F)"}));
}

TEST_F(SubsystemPortLookupTest, FinishingWithoutATriggerPortOnlyClearsThePendingFlag)
{
    vntest::ScopedEngineContexts contexts;
    auto ss = b.subsystem(u"S", 0, 0);
    SubsystemBlock& S = subsystemOf(ss);
    S.setPendingIsVantricFunction(true);
    // The pending flag is used up even though there is no trigger port to pass it to.
    S.vnModelConstructorDoFinishBlock();
    EXPECT_FALSE(S.getPendingIsVantricFunction());
    EXPECT_TRUE(contexts.graphical.rec.texts().empty());

    // An ordinary trigger port is not handed over.
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"t", ss.graph);
    ss.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    // The earlier call cleared the flag, so a trigger port that arrives later is not turned into a
    // function: it gets no name and no hand-off.
    S.vnModelConstructorDoFinishBlock();
    EXPECT_FALSE(trigger.getIsVantricFunction());
    EXPECT_TRUE(trigger.getFunctionName().empty());
    EXPECT_TRUE(contexts.graphical.rec.texts().empty());
}
