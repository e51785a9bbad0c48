// The control-port base: insertion checks, compiled members and setters, the icon on the subsystem,
// the default block and dialog registration, and the propagation entry of the enable-like kinds.

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vn_propagation::PropMgr;
using TypesProp = PropMgr::TypesProp;

// Reads the first item only, so a diagnostic must hold at least one. The identifier is returned by
// value and stays usable after the exception is gone.
std::string identifierOf(const vnsv::except::DiagnosticException& e)
{
    return e.diagnostic().items.front().identifier();
}

// Like identifierOf, this needs at least one item. The message is UTF-16, so searches in it take
// u"" literals.
std::u16string textOf(const vnsv::except::DiagnosticException& e)
{
    return e.diagnostic().items.front().text();
}

// Each test gets a new fixture with its own diagram and log. Blocks built through the factories
// write their hook calls to the log, so tests clear it just before the step they check.
class ControlPortBlockTest : public lbtest::LangBlocksTest {
protected:
    ControlPortBlockTest()
    {
        // The factories must be in place before a port is added. port() casts to TestControlPort,
        // and only blocks made by these factories are known to be of that type.
        for (ControlPortType kind : {CONTROLPORT_ENABLE, CONTROLPORT_TRIGGER, CONTROLPORT_ACTION, CONTROLPORT_RESET}) {
            b.factories().set(lbtest::controlPortBlockType(kind), lbtest::controlPortFactory(log));
        }
    }
    // Adds a port of the given kind to the subsystem's graph. The cast is to a reference, so a
    // block of another type throws std::bad_cast and no null comes back. Tests that read or set
    // output attributes pass outputs = 1.
    lbtest::TestControlPort& port(ControlPortType kind, const vntest::DiagramBuilder::Subsystem& ss, int outputs = 0)
    {
        return dynamic_cast<lbtest::TestControlPort&>(b.addControlPort(ss, kind, outputs));
    }
    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
    // Bound to a member of contexts, so it must stay declared after it: members are initialised in
    // declaration order.
    vntest::RecordingVNContext& engine = contexts.engine;
};

// ---- insertion checks ------------------------------------------------------------------------

TEST_F(ControlPortBlockTest, TheInsertionChecksRunInOrderAndTheFirstFailureNamesTheGraph)
{
    // One row of the table. prepare brings the graph into the state that should block or allow the
    // add, then a port of kind adding is put in. With atRoot the port goes to the root graph and
    // not into S.
    struct Case {
        const char* name;
        ControlPortType adding;
        std::function<void(vntest::DiagramBuilder&, vntest::DiagramBuilder::Subsystem&)> prepare;
        bool atRoot;
        const char* expected; // null: accepted
    };
    // The reset-subsystem row captures this manager by reference, so it has to outlive the table
    // and the loop below.
    EventListenerBlockMgr listenerManager;
    // The identifier names what is already there, not what is being added: an enable port beside
    // an action port gives ActionPortExists, the same as a second action port. Enable and trigger
    // may share a graph, and the root takes an enable port but no action port.
    const Case cases[] = {
        {"enable next to an action port", CONTROLPORT_ENABLE,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_ACTION); }, false, "Vantric:blocks:ActionPortExists"},
        {"a second trigger port", CONTROLPORT_TRIGGER,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_TRIGGER); }, false,
         "Vantric:blocks:TriggerPortExists"},
        {"a second action port", CONTROLPORT_ACTION,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_ACTION); }, false, "Vantric:blocks:ActionPortExists"},
        {"a second enable port", CONTROLPORT_ENABLE,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_ENABLE); }, false, "Vantric:blocks:EnablePortExists"},
        {"a second reset port", CONTROLPORT_RESET,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_RESET); }, false, "Vantric:blocks:ResetPortExists"},
        {"an iterator in slot 5", CONTROLPORT_TRIGGER,
         [](auto& d, auto& ss) { ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &d.block(FOREACH_BLOCK, u"It", 0, 0, ss.graph)); },
         false, "Vantric:blocks:IteratorBlockExists"},
        {"a reset subsystem", CONTROLPORT_ENABLE,
         [&listenerManager](auto& d, auto& ss) { sstest::addEventListener(d, ss.graph, listenerManager).configure(9, "r"); },
         false, "Vantric:blocks:InvalidCtrlPortAddedToInitTermOrResetSS"},
        {"an observer graph", CONTROLPORT_ENABLE,
         [](auto&, auto& ss) { ss.graph->setFlagByte(ss.graph->getFlagByte() | vnGraph::GRAPH_FLAG_OBSERVER); }, false,
         "Vantric:Observer:ObserverCannotHaveInOutAndCtrlPorts"},
        {"an action port at the root", CONTROLPORT_ACTION, [](auto&, auto&) {}, true,
         "Vantric:Subsystems:NoRootIfactPorts"},
        {"an enable port at the root", CONTROLPORT_ENABLE, [](auto&, auto&) {}, true, nullptr},
        {"an enable port beside a trigger port", CONTROLPORT_ENABLE,
         [](auto& d, auto& ss) { d.addControlPort(ss, CONTROLPORT_TRIGGER); }, false, nullptr},
    };
    // Every row builds its own host, so ports, flags and listeners left by one row cannot cause
    // the refusal expected in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbtest::LangBlocksHost h;
        vntest::DiagramBuilder& d = h.builder();
        d.factories().set(lbtest::controlPortBlockType(c.adding), lbtest::controlPortFactory(log));
        // prepare may add ports of other kinds than the one under test, so all four need the test
        // factory before it runs.
        for (ControlPortType kind : {CONTROLPORT_ENABLE, CONTROLPORT_TRIGGER, CONTROLPORT_ACTION, CONTROLPORT_RESET}) {
            d.factories().set(lbtest::controlPortBlockType(kind), lbtest::controlPortFactory(log));
        }
        auto ss = d.subsystem(u"S", 1, 1);
        c.prepare(d, ss);
        vnGraph* graph = c.atRoot ? &d.root() : ss.graph;
        // Counted after prepare, so ports added there are already included and only the add under
        // test could change the number.
        const int before = graph->getControlPortCount();
        // The exception is copied out of the handler so that the checks can run after it. It stays
        // empty when the add is accepted, which is what rows with a null expected look for.
        std::optional<vnsv::except::DiagnosticException> raised;
        try {
            d.add(lbtest::controlPortBlockType(c.adding), u"New", 0, 0, graph);
        } catch (const vnsv::except::DiagnosticException& e) {
            raised = e;
        }
        if (c.expected == nullptr) {
            EXPECT_FALSE(raised.has_value());
            continue;
        }
        // A fatal check: if a refusal is missing, the test ends here and the later rows do not
        // run. It also guards the dereference of raised below.
        ASSERT_TRUE(raised.has_value());
        EXPECT_EQ(identifierOf(*raised), c.expected);
        // Only ports added inside S can have its path in the message; the root row checks the
        // identifier alone.
        if (!c.atRoot) {
            EXPECT_NE(textOf(*raised).find(u"model/S"), std::u16string::npos);
        }
        EXPECT_EQ(graph->getControlPortCount(), before); // nothing changed
    }
}

// ---- members and setters ---------------------------------------------------------------------

TEST_F(ControlPortBlockTest, TheMembersStartAtZeroAndEachEvaluationRestartsThem)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss, 1);
    EXPECT_EQ(enable.getSubsysCtrlInputWidth(), 0);
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), 0);
    EXPECT_EQ(enable.getNumZcSignals(), 0);
    EXPECT_EQ(enable.getZcSignalIdx(), 0);
    // Bit 0x100 is set as soon as the block exists, without ConfigureDefaultBlock having run.
    EXPECT_NE(enable.getBlockTypeFlags() & 0x100U, 0U);

    // Values other than the initial zeros, so that the evaluation's reset can be seen. Afterwards
    // counts are 0 but indices are -1, because 0 is itself a usable index and could not mean "not
    // known".
    enable.setNumZcSignals(1);
    enable.setZcSignalIdx(3);
    enable.postSubsysEvalParams(ss.block);
    EXPECT_EQ(enable.getSubsysCtrlInputWidth(), 0);
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), -1);
    EXPECT_EQ(enable.getNumZcSignals(), 0);
    EXPECT_EQ(enable.getZcSignalIdx(), -1);

    // The subsystem's dimension hook records width and index; the block's own dims setter finds
    // the port through the graphical search and hands the dimensions back to the subsystem.
    const VnDims three(std::vector<int>{3});
    // S has data input 0 and enable input 1, so 7 is no port of it. The hook stores the index it
    // is handed without looking it up. The setter below replaces 7 by 1, which shows that it does
    // search.
    enable.postSubsysSetCompInputPortDimsFcn(ss.block, 7, &three);
    EXPECT_EQ(enable.getSubsysCtrlInputWidth(), 3);
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), 7);
    b.compile();
    // Cleared after the compile, so the single setCompInputPortDims counted below belongs to the
    // setter.
    ssContext.rec.clearCalls();
    enable.setCompOutputPortDimsFcn(0, three);
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), 1);
    EXPECT_EQ(enable.getCompOutputPortWidth(0), 3);
    EXPECT_EQ(ssContext.rec.count("setCompInputPortDims"), 1U);
}

TEST_F(ControlPortBlockTest, TheDataTypeGoesToTheSubsystemOnlyForKindsThatShareIt)
{
    // Both subsystems have one data input, so the control input is port 1 in each.
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss, 1);
    auto ts = b.subsystem(u"T", 1, 0);
    auto& trigger = port(CONTROLPORT_TRIGGER, ts, 1);
    b.compile();
    for (lbtest::TestControlPort* p : {&enable, &trigger}) {
        // The evaluation sets the stored index to -1, so the setter on the next line has no
        // subsystem input to write to. The null subsystem is accepted here.
        p->postSubsysEvalParams(nullptr);
        p->setCompOutputPortDataTypeFcn(0, VN_DTYPE_SINGLE); // the port index is not known: output only
        EXPECT_EQ(p->getCompOutputPortDataType(0), VN_DTYPE_SINGLE);
        // Makes index 1 known again, and the setters further down depend on that. Null dimensions
        // are accepted and do not stop the index from being stored.
        p->postSubsysSetCompInputPortDimsFcn(nullptr, 1, nullptr);
    }
    EXPECT_EQ(ss.block->getCompInputPortDataType(1), -1);

    // With the index known, the same setter now reaches the subsystem, but only for the enable
    // port. The trigger port keeps the type on its own output and T's input stays at -1.
    enable.setCompOutputPortDataTypeFcn(0, VN_DTYPE_BOOLEAN);
    trigger.setCompOutputPortDataTypeFcn(0, VN_DTYPE_BOOLEAN);
    EXPECT_EQ(ss.block->getCompInputPortDataType(1), VN_DTYPE_BOOLEAN);
    EXPECT_EQ(ts.block->getCompInputPortDataType(1), -1);
    // The changed-mark rule: a known value replaced by another marks the port.
    EXPECT_TRUE(enable.getCompOutputPortRecord(0).getAttribChanged());
    // The enable output went from single to boolean and is marked. This input went from -1 to
    // boolean, and since -1 is no known value, nothing was replaced.
    EXPECT_FALSE(ss.block->getCompInputPortRecord(1).getAttribChanged());

    // Symbolic dimensions always go to the control input.
    trigger.setCompOutputPortSymbolicDimsFcn(0, 4);
    // The same trigger port that held back its data type does pass on its dimensions, so the
    // sharing rule covers the type only.
    EXPECT_EQ(ts.block->getCompInputPortSymbolicDims(1), 4);

    // Inward: only a kind that shares the type takes it.
    enable.postSubsysSetCompInputPortDataTypeFcn(ss.block, VN_DTYPE_INT8);
    trigger.postSubsysSetCompInputPortDataTypeFcn(ts.block, VN_DTYPE_INT8);
    // The enable output follows the hook from boolean to int8, while the trigger output still has
    // the boolean its own setter gave it.
    EXPECT_EQ(enable.getCompOutputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(trigger.getCompOutputPortDataType(0), VN_DTYPE_BOOLEAN);
}

TEST_F(ControlPortBlockTest, StoredParameterChangesUpdateTheInterfaceOutsideLoadingAndStatus2)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss);
    // Building the diagram may already have updated the interface, so the checks compare with this
    // starting count.
    const int updates = ss.graph->getGraphicalInterfaceUpdates();
    b.blockContext().rec.clearCalls();
    enable.UpdateStoredPrmValues(nullptr);
    EXPECT_EQ(ss.graph->getGraphicalInterfaceUpdates(), updates + 1);
    EXPECT_EQ(b.blockContext().rec.count("invalidate"), 1U);

    // While the diagram loads, the interface is left as it is. The flag is taken back before the
    // next case, otherwise loading would hide whether the simulation status alone is enough to
    // hold the update back.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    enable.UpdateStoredPrmValues(nullptr);
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
    // Answers true only when the second argument is 2, so queries for other settings still get
    // false.
    b.blockContext().rec.answerWith("querySimStatusSetting",
                                    [](const vntest::RecordedCall& call) { return call.arg<int>(1) == 2; });
    enable.UpdateStoredPrmValues(nullptr);
    // Three calls were made and only the first, outside both conditions, added an update.
    EXPECT_EQ(ss.graph->getGraphicalInterfaceUpdates(), updates + 1);
    EXPECT_EQ(b.blockContext().rec.count("invalidate"), 3U); // the redraw is asked for every time
}

TEST_F(ControlPortBlockTest, TheBaseAnswersAndEngineHandOffs)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& reset = port(CONTROLPORT_RESET, ss);
    EXPECT_EQ(reset.getPortBlockInfo().kind, CONTROLPORT_RESET);
    EXPECT_EQ(reset.getPortBlockInfo().number, 0);
    EXPECT_STREQ(reset.getTypeStrForLoopErrMsg(), "Reset");
    EXPECT_FALSE(reset.DisallowConstTsAndPrmTs());
    // Compares pointers: the port colour is the block's own foreground colour object and not
    // another one that looks the same.
    EXPECT_EQ(reset.getPortColor(), reset.getGrForegroundColorPtr());
    EXPECT_NE(reset.getCapabilities(), nullptr);
    EXPECT_EQ(reset.DecorateUpdateTask(nullptr, nullptr, false), nullptr);

    // These two calls only hand on to the engine, which is a recorder here, so null stands in for
    // the checksum and the command.
    reset.AddToStructuralChecksum(nullptr);
    reset.pushSubsystemControlPortInfoToUndoSetCommand(nullptr, ss.block);
    EXPECT_EQ(engine.rec.count("addControlPortToStructuralChecksum"), 1U);
    EXPECT_EQ(engine.rec.count("pushControlPortInfoToUndoSetCommand"), 1U);

    // Source rates count when the subsystem's policy says so, else only rates of kind 6.
    const auto periodic = VNBlock::createRate(0.1, 0.0);
    const auto kind6 = std::make_shared<const vnexec::execspec::sampletime::SampleTime>(6, 0.0, 0.0);
    EXPECT_FALSE(reset.canAddSrcTsToChecksum(periodic));
    EXPECT_TRUE(reset.canAddSrcTsToChecksum(kind6));
    // Only the policy answer changes, so the periodic rate refused above is now accepted because
    // of it. The rate of kind 6 needed no such answer.
    engine.rec.answer("subsystemTsPolicyAllowsSrcTsInChecksum", true);
    EXPECT_TRUE(reset.canAddSrcTsToChecksum(periodic));
}

// ---- default block and dialog registration ---------------------------------------------------

TEST_F(ControlPortBlockTest, ConfigureDefaultBlockSetsNameDialogAndFlags)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss, 1);
    auto& trigger = port(CONTROLPORT_TRIGGER, ss, 1);
    auto& reset = port(CONTROLPORT_RESET, b.subsystem(u"R", 0, 0));
    // This one list is used for all four kinds, so the differences checked below come from the
    // kind of the block and not from its parameters.
    EnablePortBlockPrmDescs* list = EnablePortBlockPrmDescs::getInstance();

    ControlPortBlock::ConfigureDefaultBlock(&enable, "Enable Port", list);
    EXPECT_EQ(enable.getName(), u"Enable Port");
    EXPECT_TRUE(enable.testBlockFlag(ControlPortBlock::BLK_FLAG_CAN_HAVE_OUTPUT));
    // The port was added with one output, yet the default block has none. The flag checked above
    // says that it can have an output, not that it has one.
    EXPECT_EQ(enable.getGrNumInputPorts(), 0);
    EXPECT_EQ(enable.getGrNumOutputPorts(), 0);
    // The mask picks bit 0x2 and the two-bit field at 0x30000. 0x10002 means the bit is set and
    // the field holds 1; the trigger port below gives 0x10000, the same field with the bit clear.
    EXPECT_EQ(enable.getAttribWord() & 0x30002U, 0x10002U); // own output; field 1
    // 0x4102 is three separate bits, 0x4000, 0x100 and 0x2. Comparing with the whole mask requires
    // all of them, where a test for non-zero would pass with one.
    EXPECT_EQ(enable.getBlockTypeFlags() & 0x4102U, 0x4102U);
    ASSERT_NE(enable.getGrDynamicInfo(), nullptr);
    EXPECT_EQ(enable.getGrDynamicInfo()->values.size(), 13U);
    EXPECT_STREQ(enable.getGrParamValue(EnablePortBlockPrmDescs::OUT_DATA_TYPE_STR, false), "double");

    // The subsystem computes the trigger output; a reset port has none.
    ControlPortBlock::ConfigureDefaultBlock(&trigger, "Trigger Port", list);
    EXPECT_EQ(trigger.getAttribWord() & 0x30002U, 0x10000U);
    ControlPortBlock::ConfigureDefaultBlock(&reset, "Reset Port", list);
    EXPECT_FALSE(reset.testBlockFlag(ControlPortBlock::BLK_FLAG_CAN_HAVE_OUTPUT));

    // Without memory for the values record: a warning, and the block goes on without one.
    auto& action = port(CONTROLPORT_ACTION, b.subsystem(u"A", 0, 0));
    vnsv::clearRecordedWarnings();
    // Set up after the action port was added, so the one failing creation is the one inside
    // ConfigureDefaultBlock. The warnings are cleared first for the same reason: the count of 1
    // must belong to this call.
    VNRootBlock::failDynamicInfoCreations(1);
    ControlPortBlock::ConfigureDefaultBlock(&action, "Action Port", list);
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(&vnsv::recordedWarnings().front()));
    EXPECT_EQ(action.getName(), u"Action Port");
    // The parameter still reads "on" although no values record could be created, so reading a
    // parameter must not rely on that record.
    EXPECT_STREQ(action.getGrParamValue(EnablePortBlockPrmDescs::ZERO_CROSS, false), "on");
}

TEST_F(ControlPortBlockTest, UpdateDialogForRootLevelPortReportsOnlyAChange)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss);
    ControlPortBlock::ConfigureDefaultBlock(&enable, "Enable Port", EnablePortBlockPrmDescs::getInstance());
    VNPrmDesc* desc = EnablePortBlockPrmDescs::getInstance()->getPrmDesc(EnablePortBlockPrmDescs::INTERPOLATE);
    bool changed = false;
    // INTERPOLATE is already enabled after the default configuration, so asking for true alters
    // nothing and the flag keeps the false it came with.
    ControlPortBlockPrmDescs::updateDialogForRootLevelPort(&enable, true, desc, changed);
    EXPECT_FALSE(changed);
    ControlPortBlockPrmDescs::updateDialogForRootLevelPort(&enable, false, desc, changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(enable.getGrParamEnabled(EnablePortBlockPrmDescs::INTERPOLATE));
    // The parameter is already disabled, so this call changes nothing, yet changed is still true
    // from the call before. The flag collects over several calls, and the caller has to start it
    // at false.
    ControlPortBlockPrmDescs::updateDialogForRootLevelPort(&enable, false, desc, changed);
    EXPECT_TRUE(changed); // left alone, not reset
}

// ---- the icon on the subsystem ---------------------------------------------------------------

TEST_F(ControlPortBlockTest, TheIconSquareFollowsTheOrientationAndFlip)
{
    auto ss = b.subsystem(u"S", 1, 0);
    port(CONTROLPORT_ENABLE, ss);
    VNBlock& block = *ss.block;
    vnPort& enablePort = *block.getGrInputPort(1);
    block.setGrLocation(krrect{0, 0, 40, 40});
    // The port is not connected, and the expected squares come from the first point. Coordinates
    // here are vertical first: krpoint holds y then x, and krrect holds top, left, bottom, right.
    // The first point is thus y 20, x 10.
    enablePort.setLocationPoints(krpoint{20, 10}, krpoint{30, 35});
    WinRec_tag window;
    window.stringHeight = 10; // square of 16
    const krrect r{100, 200, 140, 240};
    struct Case {
        int orientation;
        bool flipped;
        krrect expected;
    };
    // Block and rectangle are both 40 by 40, so the scale is 1. At orientation 0 the port's x 10
    // maps to 200 + 10 = 210, and a square of 16 centred there spans 202 to 218. It sits on the
    // top edge, 100 to 116, or flipped on the bottom edge, 124 to 140. At orientation 1 the y 20
    // maps to 120, so the square spans 112 to 128 on the left edge; orientation 3 flipped puts it
    // on the right edge, 224 to 240.
    for (const Case& c : {Case{0, false, {100, 202, 116, 218}}, Case{0, true, {124, 202, 140, 218}},
                          Case{2, false, {100, 202, 116, 218}}, Case{1, false, {112, 200, 128, 216}},
                          Case{3, true, {112, 224, 128, 240}}}) {
        // The trace packs both inputs into one number: 31 is orientation 3, flipped.
        SCOPED_TRACE(c.orientation * 10 + c.flipped);
        block.setGrOrientation(c.orientation);
        // Bit 0x4 is the flip. The block is reused, so each round writes both orientation and flag
        // word and nothing is left over from the round before.
        block.setGrFlagWord(c.flipped ? 0x4U : 0U);
        const krrect got = GetRectBasedOnAlternateBlockPlacement(&block, &enablePort, &r, &window);
        EXPECT_EQ(got.bottom - got.top, 16);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.bottom, c.expected.bottom);
        EXPECT_EQ(got.right, c.expected.right);
    }
}

TEST_F(ControlPortBlockTest, AConnectedEnablePortUsesItsSecondPointAndAFlatBlockDividesByNothing)
{
    auto& src = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    port(CONTROLPORT_ENABLE, ss);
    b.connect(src, 0, *ss.block, 1);
    VNBlock& block = *ss.block;
    vnPort& enablePort = *block.getGrInputPort(1);
    block.setGrLocation(krrect{0, 0, 40, 40});
    // The connected port takes the second point, with x 36. The rectangle is twice the block's
    // size, so 36 becomes 72, and half of the 16 square is taken off: 64. The first point would
    // have given 20 - 8 = 12.
    enablePort.setLocationPoints(krpoint{20, 10}, krpoint{30, 36});
    WinRec_tag window;
    const krrect r{0, 0, 80, 80};
    EXPECT_EQ(GetRectBasedOnAlternateBlockPlacement(&block, &enablePort, &r, &window).left, 72 - 8);

    // A block without width or height maps the port to the rectangle's edge; no division by zero.
    block.setGrLocation(krrect{5, 5, 5, 5});
    // With width and height 0 there is no scale, so the port lands on the rectangle's left edge at
    // 0. The square is centred there and may stick out: 0 - 8 = -8.
    const krrect flat = GetRectBasedOnAlternateBlockPlacement(&block, &enablePort, &r, &window);
    EXPECT_EQ(flat.left, -8);
    EXPECT_EQ(flat.top, 0);
}

TEST_F(ControlPortBlockTest, TheSubsystemIconGetsTheGlyphInThePortColourThenItsOwnColourBack)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss);
    // Two different colours, so the recorded calls show which was set first: the port's 2 for the
    // glyph, then the subsystem's 4. Without the second call, whatever is drawn next would come
    // out in the port's colour.
    enable.setGrForegroundColorPtr(vnuGetStandardColor(2));
    ss.block->setGrForegroundColorPtr(vnuGetStandardColor(4));
    ss.block->setGrLocation(krrect{0, 0, 40, 40});
    WinRec_tag window;
    const krrect r{0, 0, 40, 40};
    log.clear();
    enable.postSubsysDrawIcon(ss.block, &window, &r);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetFGColor(2)", "SetFGColor(4)"}));
    EXPECT_EQ(log, (lbtest::HookLog{"enable:drawControlPortIconOnSubsystem"}));

    // No port of the kind: nothing at all.
    auto other = b.subsystem(u"O", 2, 0);
    WinRec_tag untouched;
    // O has two data inputs and no enable input. The search goes by port kind, so input 1 being
    // present is not enough to get an icon.
    enable.postSubsysDrawIcon(other.block, &untouched, &r);
    EXPECT_TRUE(untouched.calls.empty());

    // The block's own icon: framed and filled, then the kind's glyph.
    WinRec_tag own;
    log.clear();
    enable.Draw(&own, &r);
    EXPECT_EQ(own.calls, (std::vector<std::string>{"FrameAndFillIcon(0, 0, 40, 40)"}));
    EXPECT_EQ(log, (lbtest::HookLog{"enable:drawIconInRect"}));
}

// ---- propagation entry -----------------------------------------------------------------------

using PropRun = proptest::ModeRun;

TEST_F(ControlPortBlockTest, AMixedUnitRunGivesUnitZeroAndMixedTypesAreRefused)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, ss, 1);
    // The lists below describe two elements, so the port's output and the subsystem's enable input
    // are both made 2 wide.
    b.setWidth(enable, false, 0, 2);
    b.setWidth(*ss.block, true, 1, 2);
    {
        PropRun r(b, TypesProp::UNIT);
        // Each pair is a run of elements with one value: one element of unit 0, then one of unit
        // 2. Mixed units do not fail; the output simply gets unit 0.
        EXPECT_NO_THROW(enable.SetCompOutputPortTypePropInfoHelper(&enable, 0, r.list({{1, 0}, {1, 2}}),
                                                                   TypesProp::UNIT, r.run.getBlocksQ(), r.run));
        EXPECT_EQ(enable.getCompOutputPortUnit(0), 0);
    }
    struct Case {
        TypesProp::vnPropSignal mode;
        const char* expected;
    };
    for (const Case& c : {Case{TypesProp::DATA_TYPE, "Vantric:DataType:OutputPortCannotAcceptMixedDataType"},
                          Case{TypesProp::COMPLEXITY, "Vantric:DataType:OutputPortCannotAcceptMixedSignal"}}) {
        SCOPED_TRACE(c.expected);
        PropRun r(b, c.mode);
        engine.rec.clearCalls();
        // Two elements with different values for the mode under test: double beside uint8, or
        // complexity 0 beside 1.
        vnTypeInfo* mixed = c.mode == TypesProp::DATA_TYPE ? r.list({{1, VN_DTYPE_DOUBLE}, {1, VN_DTYPE_UINT8}})
                                                           : r.list({{1, 0}, {1, 1}});
        try {
            enable.SetCompOutputPortTypePropInfoHelper(&enable, 0, mixed, c.mode, r.run.getBlocksQ(), r.run);
            // Reached only if the helper returns normally. The catch below handles the expected
            // refusal alone, so an exception of another type also fails the test.
            ADD_FAILURE() << "not refused";
        } catch (const vnsv::except::DiagnosticException& e) {
            EXPECT_EQ(identifierOf(e), c.expected);
        }
        EXPECT_EQ(engine.rec.count("createDiagnosticForBlocks"), 1U); // the engine's maker for one block
    }
}

TEST_F(ControlPortBlockTest, AnUnknownDataTypeRunGoesToTheEnableInputButNotFromATriggerPort)
{
    auto es = b.subsystem(u"E", 1, 0);
    auto& enable = port(CONTROLPORT_ENABLE, es, 1);
    auto ts = b.subsystem(u"T", 1, 0);
    auto& trigger = port(CONTROLPORT_TRIGGER, ts, 1);
    PropRun r(b, TypesProp::DATA_TYPE);
    // Kept as a pointer, so the comparison below shows that the trigger input's type record was
    // not replaced at all, which its values alone could not prove.
    vnTypeInfo* const triggerInputBefore = ts.block->getCompInputPortTypeInfo(1);
    ssContext.rec.clearCalls();

    // A single element of type -1, that is, not yet known. It stops at the trigger port: the
    // output stays at -1 and no setter of the subsystem is called.
    trigger.SetCompOutputPortTypePropInfoHelper(&trigger, 0, r.list({{1, -1}}), TypesProp::DATA_TYPE,
                                                r.run.getBlocksQ(), r.run);
    EXPECT_EQ(trigger.getCompOutputPortDataType(0), -1);
    EXPECT_EQ(ts.block->getCompInputPortTypeInfo(1), triggerInputBefore);
    EXPECT_EQ(ssContext.rec.count("setCompInputPortDataType"), 0U);

    enable.SetCompOutputPortTypePropInfoHelper(&enable, 0, r.list({{1, -1}}), TypesProp::DATA_TYPE,
                                               r.run.getBlocksQ(), r.run);
    EXPECT_EQ(enable.getCompOutputPortDataType(0), -1);
    // For the enable port the same list does arrive. Its type is still -1, so the sign of it is
    // that the input now has a type record and that the setter was called exactly once, with -1
    // for port 1.
    ASSERT_NE(es.block->getCompInputPortTypeInfo(1), nullptr);
    const std::vector<std::string> calls = ssContext.rec.texts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setCompInputPortDataType(E, 1, -1)"), 1);
}

} // namespace
