/*
 * Exercises numbered port blocks against a recording test host, from the parsing of port-number
 * texts to the template that adds a block to a graph. Tests build a block loose and either keep it
 * or hand it to a graph, which owns it from then on. Outcomes are read from three places: the
 * recorded engine calls, the hook log shared by the loose blocks, and the first item of a thrown
 * diagnostic. Feature switches are set through scoped values that hold for the enclosing block, so
 * the same object can be asked with a switch on and off. Recorder and log are cleared just before
 * the step under test where set-up would add entries of its own.
 */
#include "langblocks/interface/GraphInterfaceModel.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddNumberedPortBlockTemplate.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/Observer.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lbtest::TestNumberedPort;
using vn::interfaceModel::GraphInterfaceModel;

// What a call threw as a diagnostic: its first message and whether a block is attached.
struct Thrown {
    // Copied out of the diagnostic, so it can be compared after the exception object is gone.
    resource_core::BaseMsgID message;
    // True when the first item carries at least one block handle.
    bool hasBlock;
    // The item's own mark, which tells a rethrown listener diagnostic from one raised directly.
    bool fromException;
};

// Turns a thrown diagnostic into a value that a test can inspect afterwards; nullopt means the
// call returned normally. An exception of another type is not caught here and fails the test by
// escaping.
template <class F>
std::optional<Thrown> thrownBy(F&& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        // at() makes a diagnostic without items throw std::out_of_range instead of reading past
        // the end.
        const vnsvDiagnosticItem& item = e.diagnostic().items.at(0);
        return Thrown{*item.message, !item.handles.empty(), item.fromException};
    }
    return std::nullopt;
}

class NumberedPortBlockTest : public lbtest::LangBlocksTest {
protected:
    // The factories are set before a test body runs, so Inport and Outport blocks that the builder
    // makes by type are test blocks too. Shadow blocks get no factory here; tests create them
    // through loosePort().
    NumberedPortBlockTest()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
    }

    // A port block that is in no graph yet (the caller adds it, or keeps it).
    std::unique_ptr<TestNumberedPort> loosePort(InternalBlockTypeEnum type = INPORT_BLOCK)
    {
        // Blocks made here share the name P. A test that puts two of them in one graph has to
        // rename one, or both would serve the same interface port.
        auto port = std::make_unique<TestNumberedPort>(type, &b.blockContext());
        port->setGrName(u"P");
        // All loose blocks write to the one log, so it shows their hooks in the order they ran,
        // without saying which block ran them.
        port->setLog(&log);
        return port;
    }

    // Adds the block to the graph; the graph owns it afterwards.
    TestNumberedPort& addTo(vnGraph& graph, std::unique_ptr<TestNumberedPort> port)
    {
        // Taken before release() empties the pointer; it stays usable because the graph keeps this
        // same object.
        TestNumberedPort& p = *port;
        graph.addBlock(port.release());
        return p;
    }

    // Picks the parameter writes out of the recorded calls, in call order, as
    // block:parameter=value, for instance "Q:Port=1". It sees only what was recorded since the
    // last clearCalls().
    std::vector<std::string> storedPortTexts() const
    {
        std::vector<std::string> out;
        for (const vntest::RecordedCall& call : b.blockContext().rec.calls()) {
            if (call.op == "storeParamText") {
                out.push_back(call.args.at(0) + ":" + call.args.at(1) + "=" + call.args.at(2));
            }
        }
        return out;
    }

    // Lets a test script engine answers, such as the drawn block name used for the icon label.
    vntest::ScopedEngineContexts ctx;
    lbtest::HookLog log;
};

} // namespace

// ---- the port-number parse -------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, PortNumberTextsFromOneTo65535AreValidAndEverythingElseIsRefusedWithThePathAndTheLimit)
{
    // The block sits at model/Out, the path the refusal message has to carry.
    VNBlock& block = b.block(OUTPORT_BLOCK, u"Out", 1, 0);
    struct Case {
        const char* text;
        int number; // 0: refused
    };
    // The edges are tested from both sides: 0 and 1, 65535 and 65536. Surrounding blanks and a
    // plus sign are accepted, while trailing letters, a hex prefix and empty or blank text are
    // refused.
    const Case cases[] = {
        {"1", 1},   {"65535", 65535}, {" 7 ", 7}, {"+3", 3},   {"0", 0},          {"-1", 0},
        {"65536", 0}, {"3a", 0},      {"", 0},    {"0x10", 0}, {"4294967297", 0}, {"   ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No valid port number, so an output that was never written cannot pass for an accepted
        // one.
        int number = -7;
        vnsvDiagnosticImpl* diagnostic = validate_and_evaluate_portnum(&block, c.text, number);
        int bare = -7;
        // The variant without a block must agree with the diagnosing one on each text; it reports
        // by its bool result alone.
        EXPECT_EQ(ObtainAndValidateStrPortNum(c.text, bare), c.number != 0);
        if (c.number != 0) {
            EXPECT_EQ(diagnostic, nullptr);
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(bare, c.number);
            continue;
        }
        ASSERT_NE(diagnostic, nullptr);
        EXPECT_EQ(*diagnostic->items.at(0).message, Vantric::blocks::InvPortNumber(u"model/Out", 65535));
        EXPECT_EQ(diagnostic->items.at(0).handles, (std::vector<double>{block.getHandle()}));
        // The returned diagnostic belongs to the caller, who has to discard it.
        vnsvDiscardDiagnostic(diagnostic);
    }
}

// Callers must decide by the diagnostic and not by the number, because the output is written on
// refusal too. "3a" leaves 3 from its leading digit, "0x10" leaves 0 because conversion stops at
// the x, and 4294967297 leaves 1, which looks like a valid port.
TEST_F(NumberedPortBlockTest, TheConvertedValueIsKeptEvenWhenTheTextIsRefused)
{
    VNBlock& block = b.block(OUTPORT_BLOCK, u"Out", 1, 0);
    struct Case {
        const char* text;
        int kept;
    };
    // 4294967297 is 2^32 + 1: its low 32 bits lie in range, the full value does not.
    for (const Case c : {Case{"65536", 65536}, Case{"-1", -1}, Case{"3a", 3}, Case{"0x10", 0}, Case{"4294967297", 1}}) {
        SCOPED_TRACE(c.text);
        int number = -7;
        vnsvDiscardDiagnostic(validate_and_evaluate_portnum(&block, c.text, number));
        EXPECT_EQ(number, c.kept);
    }
}

// ---- construction, copy, composite mark ----------------------------------------------------------------

TEST_F(NumberedPortBlockTest, ANewPortBlockIsPortOneNotCompositeWithoutModeledBlockAndMarksItsTypeFlags)
{
    // With the switch off getIsComposite() answers false whatever is stored, so only the on state
    // shows that a new block really has no mark.
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    for (InternalBlockTypeEnum type : {INPORT_BLOCK, OUTPORT_BLOCK}) {
        const auto port = loosePort(type);
        EXPECT_EQ(port->getPortNumber(), 1);
        EXPECT_FALSE(port->getIsComposite());
        EXPECT_FALSE(port->getModeledBlock());
        EXPECT_EQ(port->getPortSubIndex(), 0);
        EXPECT_NE(port->getBlockTypeFlags() & NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT, 0U);
        ASSERT_NE(port->getCapabilities(), nullptr);
        EXPECT_EQ(port->getCapabilities()->set, 2);
    }
}

TEST_F(NumberedPortBlockTest, TheCompositeMarkCountsOnlyWhileCompositePortsAreOn)
{
    const auto port = loosePort();
    {
        const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
        port->setIsComposite(true);
    }
    {
        const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
        EXPECT_FALSE(port->getIsComposite()) << "set while off: ignored";
        port->setIsComposite(true);
        EXPECT_TRUE(port->getIsComposite());
    }
    // The mark was stored and read back as true above, so a false here comes from the reader
    // checking the switch, not from a lost mark.
    const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
    EXPECT_FALSE(port->getIsComposite()) << "the switch off hides a set mark";
}

TEST_F(NumberedPortBlockTest, ACopyHasTheNumberAndMarkButNeitherModeledBlockNorSavedInterfaceData)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    ss.graph->setGraphIdentifier(3);
    auto first = loosePort();
    TestNumberedPort& source = addTo(*ss.graph, std::move(first));
    auto second = loosePort();
    second->setGrName(u"Q"); // a port of its own (a block of the same name joins that name's port)
    TestNumberedPort& numbered = addTo(*ss.graph, std::move(second));
    // The copy has to report 2, which a freshly constructed block, starting at 1, could not do by
    // accident.
    ASSERT_EQ(numbered.getPortNumber(), 2);
    // Marked after the add, so the strict-bus and graph checks for composite blocks, which run on
    // adding, do not come into play.
    numbered.setIsComposite(true);
    numbered.setLoadedInterfaceData(matrix::detail::create_struct(1, 1, {"Version"}));

    // A modeled block points back to a single block through getVNBlock(). A copy that shared it
    // would leave two blocks claiming one interface entry, so the copy starts without one.
    const TestNumberedPort copy(&numbered);
    EXPECT_EQ(copy.getPortNumber(), 2);
    EXPECT_TRUE(copy.getIsComposite());
    EXPECT_FALSE(copy.getModeledBlock());
    EXPECT_FALSE(copy.hasLoadedInterfaceData());
    EXPECT_TRUE(numbered.hasValidModeledBlock()) << "the source keeps its own";
    EXPECT_TRUE(source.hasValidModeledBlock());
}

// ---- checkCanAddToGraph ------------------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, ACompositeBlockNeedsStrictBusFirstAndThenAGraphBelowTheTop)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    struct Case {
        int strictBus;
        std::string expected;
    };
    for (const Case& c : {Case{0, "Vantric:BusElPorts:RequiresStrictBus"}, Case{1, "Vantric:BusElPorts:RequiresStrictBus"},
                          Case{2, "Vantric:BusElPorts:RootNotSupported"}}) {
        SCOPED_TRACE(c.strictBus);
        b.diagram().setStrictBusMsg(c.strictBus);
        auto port = loosePort();
        port->setIsComposite(true);
        const int before = b.root().getNumBlocks();
        // Passed with get() and not release(): a refused block is not taken over by the graph, so
        // the unique_ptr must still own and free it.
        const auto thrown = thrownBy([&] { b.root().addBlock(port.get()); });
        ASSERT_TRUE(thrown.has_value());
        EXPECT_EQ(thrown->message.getName(), c.expected);
        EXPECT_FALSE(thrown->hasBlock) << "raised without a block";
        EXPECT_EQ(b.root().getNumBlocks(), before) << "the graph is left as it was";
        EXPECT_EQ(port->getGraph(), nullptr);
    }
}

TEST_F(NumberedPortBlockTest, ACompositeBlockIsRefusedByVariantAndForEachSubsystemsWithTheirMessages)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1); // composite ports live in the data model
    // Level 2 gets past the strict-bus check, which would otherwise answer first and hide the
    // refusals by kind of graph.
    b.diagram().setStrictBusMsg(2);
    auto variant = b.subsystem(u"V", 0, 0);
    sstest::subsystemOf(variant).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    auto forEach = b.subsystem(u"F", 0, 0);
    VNBlock& iterator = b.add(FOREACH_BLOCK, u"ForEach", 0, 0, forEach.graph);
    forEach.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &iterator);
    auto plain = b.subsystem(u"P", 0, 0);

    struct Case {
        vnGraph* graph;
        // Empty when the graph takes the block.
        std::optional<resource_core::BaseMsgID> expected;
    };
    const Case cases[] = {
        {variant.graph, Vantric::Engine::InvBlockAdded(u"model/V")},
        {forEach.graph, Vantric::BusElPorts::ForEachNotSupported()},
        {plain.graph, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graph->getNumBlocks());
        auto port = loosePort();
        // Has to be set before addBlock(), since the checks read the mark while the block is being
        // added.
        port->setIsComposite(true);
        const auto thrown = thrownBy([&] { c.graph->addBlock(port.get()); });
        if (c.expected) {
            ASSERT_TRUE(thrown.has_value());
            EXPECT_EQ(thrown->message, *c.expected);
        } else {
            EXPECT_FALSE(thrown.has_value());
            // Released only on this branch, where the graph has become the owner. Keeping the
            // unique_ptr would delete the block twice, and releasing a refused one would leak it.
            EXPECT_EQ(port.release()->getGraph(), c.graph);
        }
    }
}

// These blocks are not composite. The observer refusal therefore holds for plain ports too, while
// the variant refusal depends on the composite mark.
TEST_F(NumberedPortBlockTest, NoPortBlockGoesIntoAnObserverGraphButAVariantSubsystemTakesAPlainOne)
{
    auto observer = b.subsystem(u"Obs", 0, 0);
    // The flag is added to the byte already there, so the graph's other flags survive.
    observer.graph->setFlagByte(observer.graph->getFlagByte() | vnGraph::GRAPH_FLAG_OBSERVER);
    auto variant = b.subsystem(u"V", 0, 0);
    sstest::subsystemOf(variant).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);

    auto refused = loosePort();
    const auto thrown = thrownBy([&] { observer.graph->addBlock(refused.get()); });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(thrown->message, Vantric::Observer::ObserverCannotHaveInOutAndCtrlPorts(u"model/Obs"));
    EXPECT_FALSE(thrown->hasBlock);
    EXPECT_EQ(observer.graph->getNumBlocks(), 0);

    auto accepted = loosePort();
    EXPECT_FALSE(thrownBy([&] { variant.graph->addBlock(accepted.get()); }).has_value());
    EXPECT_EQ(accepted.release()->getGraph(), variant.graph);
}

// ---- numbering with the data model on -----------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, WithTheDataModelTheCachedNumberFollowsTheModeledPortAndThePortTextOnlyWhenItChanged)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    addTo(*ss.graph, loosePort());
    auto other = loosePort();
    other->setGrName(u"Q"); // a port of its own (a block of the same name joins that name's port)
    TestNumberedPort& second = addTo(*ss.graph, std::move(other));
    ASSERT_EQ(second.getPortNumber(), 2);
    // A handle to the interface port behind the block. Through it the test can renumber the port
    // without going through the block.
    vn::mdfcore::interfaceModel::PortDefinition port = second.getModeledBlock()->getPort();
    ASSERT_TRUE(port.isValid());
    b.blockContext().rec.clearCalls();
    log.clear();

    // Changes the interface only. The block goes on answering its cached number until
    // updateParamCaches() compares it with the port, here 2 against 1, and then stores the new
    // text.
    GraphInterfaceModel::of(*ss.graph).setNumber(port, 1);
    second.updateParamCaches();
    EXPECT_EQ(second.getPortNumber(), 1);
    EXPECT_EQ(storedPortTexts(), (std::vector<std::string>{"Q:Port=1"}));
    EXPECT_EQ(log, (std::vector<std::string>{"postSetPortNumber(1)"}));

    // The second refresh finds cache and port both at 1. No text is stored, yet the hook runs
    // again, so postSetPortNumber is no sign that the number changed.
    b.blockContext().rec.clearCalls();
    log.clear();
    second.updateParamCaches();
    EXPECT_TRUE(storedPortTexts().empty()) << "unchanged: nothing written";
    EXPECT_EQ(log, (std::vector<std::string>{"postSetPortNumber(1)"}));
}

TEST_F(NumberedPortBlockTest, SetPortNumberIsRefusedWhileTheSimulationStatusForbidsItAndTheNumberStays)
{
    auto port = loosePort();
    // Says yes only when the second argument is 2 and the third is true, so the refusal also shows
    // that setPortNumber() asks exactly this question.
    b.blockContext().rec.answerWith("querySimStatusSetting", [](const vntest::RecordedCall& c) {
        return c.arg<int>(1) == 2 && c.arg<bool>(2);
    });
    const auto thrown = thrownBy([&] { port->setPortNumber(4); });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(thrown->message, Vantric::General::InternalError("SetPortNumberParam"));
    EXPECT_TRUE(thrown->hasBlock) << "raised through the block";
    // The status is checked before anything is changed: the initial 1 is still cached and no hook
    // has run.
    EXPECT_EQ(port->getPortNumber(), 1);
    EXPECT_TRUE(log.empty());
}

// No switch is set here, so the test relies on the data model being off by default.
TEST_F(NumberedPortBlockTest, WithoutTheDataModelThePortTextIsAlwaysWrittenAndAShadowTakesItsMastersNumber)
{
    auto master = loosePort();
    master->setPortNumber(3);
    auto shadow = loosePort(INPORTSHADOW_BLOCK);
    shadow->setMaster(master.get());
    // Drops what setting the master to 3 left behind, so the lists below belong to the shadow
    // alone.
    b.blockContext().rec.clearCalls();
    log.clear();

    // The shadow starts at its own 1 and picks up 3 by asking its master during the refresh.
    shadow->updateParamCaches();
    EXPECT_EQ(shadow->getPortNumber(), 3);
    shadow->updateParamCaches();
    // Two refreshes give two equal entries. Unlike with the data model on, there is no comparison
    // that skips writing an unchanged number.
    EXPECT_EQ(storedPortTexts(), (std::vector<std::string>{"P:Port=3", "P:Port=3"}));
    EXPECT_EQ(log, (std::vector<std::string>{"postSetPortNumber(3)", "postSetPortNumber(3)"}));
    // Redraw first, then the dependants.
    const auto& calls = b.blockContext().rec.calls();
    // Must stay an ASSERT, because back() on an empty list is undefined behaviour.
    ASSERT_GE(calls.size(), 2U);
    EXPECT_EQ(calls.back().op, "invalidate");
}

// The interface leaves these open: a shadow that lost its master, a block the interface never placed.
TEST_F(NumberedPortBlockTest, WithoutMasterOrModeledBlockNameAndElementAreEmptyAndTheCachedNumberStands)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto orphan = loosePort(INPORTSHADOW_BLOCK);
    auto unplaced = loosePort();
    // Composite, with both switches on, so the empty element cannot be put down to a missing mark
    // or a switch; what the block lacks is its modeled block.
    unplaced->setIsComposite(true);
    // Differs from the initial 1, so a refresh that reset the number would be noticed.
    unplaced->setPortNumber(5);
    for (TestNumberedPort* port : {orphan.get(), unplaced.get()}) {
        SCOPED_TRACE(port->getBlockType());
        // This is 1 for the orphan and 5 for the unplaced block. With nobody to ask, the refresh
        // must neither change the number nor store a text.
        const int cached = port->getPortNumber();
        b.blockContext().rec.clearCalls();
        port->updateParamCaches();
        EXPECT_EQ(port->getPortNumber(), cached);
        EXPECT_TRUE(storedPortTexts().empty());
        EXPECT_TRUE(port->getPortName().empty());
        EXPECT_TRUE(port->getElement().empty());
    }
}

TEST_F(NumberedPortBlockTest, AShadowAnswersItsMastersPortNameAndElement)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    // A composite block is admitted only at strict-bus level 2 and below the top graph, hence this
    // setting and the subsystem.
    b.diagram().setStrictBusMsg(2);
    auto ss = b.subsystem(u"S", 0, 0);
    auto made = loosePort();
    made->setIsComposite(true);
    TestNumberedPort& master = addTo(*ss.graph, std::move(made));
    // Name and element are set after the add because they need the modeled block, which the block
    // gets when it enters the interface.
    master.setPortName(u"bus");
    master.setElement(u"bus.a.b");
    auto shadow = loosePort(INPORTSHADOW_BLOCK);
    auto middle = loosePort(INPORTSHADOW_BLOCK);
    middle->setMaster(&master);
    shadow->setMaster(middle.get()); // asked on until a block that is no shadow answers

    EXPECT_EQ(master.getModeledBlock()->getPort()->getName(), u"bus") << "the name lives in the interface port";
    EXPECT_EQ(shadow->getPortName(), u"bus");
    EXPECT_EQ(shadow->getElement(), u"bus.a.b");
}

TEST_F(NumberedPortBlockTest, DestroyingABlockWithTheDataModelOnDestroysItsModeledBlock)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    TestNumberedPort& port = addTo(*ss.graph, loosePort());
    // A copy of the handle that outlives the block, so its validity can still be asked after the
    // delete.
    const vn::mdfcore::interfaceModel::PortBlock modeled = port.getModeledBlock();
    ASSERT_TRUE(modeled.isValid());
    EXPECT_EQ(modeled->getVNBlock(), &port);

    // removeBlock() hands ownership back and the delete runs the destructor. From here on port
    // dangles, and only the copied handle may be used.
    delete ss.graph->removeBlock(&port);
    EXPECT_FALSE(modeled.isValid());
    // The interface port goes as well, not just its block entry; it was the graph's only Inport,
    // so the list is empty.
    EXPECT_TRUE(GraphInterfaceModel::of(*ss.graph).ports(INTERFACE_ELEMENT_INPORT).empty());
}

// ---- icon label ---------------------------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, TheIconLabelPutsAPropagatedNameInAngleBracketsOnce)
{
    const auto port = loosePort();
    struct Case {
        std::u16string name;
        bool propagated;
        std::u16string label;
    };
    // A bracket is added only on the side where it is missing: "<x" gains just the closing one and
    // "<x>" stays as it is. A name that was not propagated gets none.
    const Case cases[] = {
        {u"x", true, u"<x>"}, {u"<x>", true, u"<x>"}, {u"x", false, u"x"}, {u"<x", true, u"<x>"},
    };
    for (const Case& c : cases) {
        // A usable name replaces this text. Only the fallback to the drawn block name appends to
        // it.
        vnsvString output(u"old");
        // Stands in for the source of the name and checks what it is handed: this block, an empty
        // name and a cleared propagated mark.
        const auto fill = [&](const VNBlock* block, vnsvString& name, bool* propagated) -> vnsvDiagnosticImpl* {
            EXPECT_EQ(block, port.get());
            EXPECT_TRUE(name.empty());
            EXPECT_FALSE(*propagated);
            name = vnsvString(c.name);
            *propagated = c.propagated;
            return nullptr;
        };
        EXPECT_EQ(port->GetSignalNameFromPortIcon(output, fill), nullptr);
        EXPECT_EQ(output.ustring(), c.label);
    }
}

TEST_F(NumberedPortBlockTest, ABlankNameLeavesTheLabelUnlessTheBlockNameIsShownAndADiagnosticPassesThrough)
{
    const auto port = loosePort();
    // Blanks count as no name, so a name need not be empty to trigger the fallback.
    const auto blank = [](const VNBlock*, vnsvString& name, bool*) -> vnsvDiagnosticImpl* {
        name = vnsvString(u"  ");
        return nullptr;
    };
    vnsvString output(u"old");
    EXPECT_EQ(port->GetSignalNameFromPortIcon(output, blank), nullptr);
    EXPECT_EQ(output.ustring(), u"old") << "name hidden: unchanged";

    // Showing the block name is what turns the fallback on; the other bits of the flag word are
    // kept.
    port->setGrFlagWord(port->getGrFlagWord() | VNRootBlock::GR_FLAG_NAME_SHOWN);
    ctx.engine.rec.answer<std::u16string>("getBlockNameText", u"In 1");
    EXPECT_EQ(port->GetSignalNameFromPortIcon(output, blank), nullptr);
    EXPECT_EQ(output.ustring(), u"oldIn 1") << "the drawn name is appended";

    // One diagnostic object is followed through the call. The same pointer must come back, and the
    // test discards it once at the end.
    vnsvDiagnosticImpl* failure = vnsvCreateDiagnostic(Vantric::General::InternalError("label"), "");
    const auto failing = [&](const VNBlock*, vnsvString& name, bool*) -> vnsvDiagnosticImpl* {
        // A name is filled in along with the failure to show that the diagnostic wins and the
        // output is left alone.
        name = vnsvString(u"x");
        return failure;
    };
    vnsvString untouched(u"kept");
    EXPECT_EQ(port->GetSignalNameFromPortIcon(untouched, failing), failure);
    EXPECT_EQ(untouched.ustring(), u"kept");
    vnsvDiscardDiagnostic(failure);
}

// ---- the signal-label event ------------------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, TheSignalLabelEventReachesItsListenerWithTheOldNameAndReasonOne)
{
    auto port = loosePort();
    NumberedPortBlock::notifySignalLabelChange(&b.diagram(), port.get(), vnsvString(u"a")); // no listener: nothing

    // Declared before the connection, so the scoped connection is cut first on leaving the test
    // and the listener never writes to a destroyed list.
    std::vector<std::u16string> heard;
    const boost::signals2::scoped_connection connection = b.diagram().getSignalsManager().connect<VNGraphicalEvent, 25, VNBlock*, const vnsvString&,
                                                                    SignalLabelPropReason>(
        [&](VNBlock* block, const vnsvString& old, SignalLabelPropReason reason) {
            EXPECT_EQ(block, port.get());
            EXPECT_EQ(reason, 1);
            heard.push_back(old.ustring());
        });
    NumberedPortBlock::notifySignalLabelChange(&b.diagram(), port.get(), vnsvString(u"a"));
    // Exactly one entry: the notification sent before the listener existed is not kept and
    // delivered later.
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"a"}));
}

TEST_F(NumberedPortBlockTest, AListenersDiagnosticIsRethrownMarkedAndAnyOtherFailureIsDropped)
{
    auto port = loosePort();
    // Captured by reference, so changing it later switches the connected listener from throwing a
    // diagnostic to throwing an ordinary exception.
    bool diagnose = true;
    const boost::signals2::scoped_connection connection = b.diagram().getSignalsManager().connect<VNGraphicalEvent, 25, VNBlock*, const vnsvString&,
                                                                    SignalLabelPropReason>(
        [&](VNBlock*, const vnsvString&, SignalLabelPropReason) {
            if (diagnose) {
                vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError("heard"), ""));
            }
            // Reached only with diagnose false, since the call above leaves by throwing.
            throw std::runtime_error("not a diagnostic");
        });
    const auto thrown = thrownBy([&] { NumberedPortBlock::notifySignalLabelChange(&b.diagram(), port.get(), vnsvString()); });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(thrown->message, Vantric::General::InternalError("heard"));
    // The message arrives unchanged, but the item is now marked as coming from an exception.
    EXPECT_TRUE(thrown->fromException);

    diagnose = false;
    // The notifier swallows the runtime_error, so a listener failing in this way does not stop the
    // caller.
    EXPECT_NO_THROW(NumberedPortBlock::notifySignalLabelChange(&b.diagram(), port.get(), vnsvString()));
}

// ---- copy information and sub-index --------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, CopyInformationComesOnlyFromACompositeBlockAndTheSubIndexFollowsModeledBlockOrCopy)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    auto source = loosePort();
    EXPECT_EQ(source->createCopyInfo(), nullptr) << "not composite";
    source->setIsComposite(true);
    EXPECT_EQ(source->createCopyInfo(), nullptr) << "composite without a modeled block";

    // Created straight in a model of its own, so neither a graph nor an interface takes part in
    // this test.
    auto modeled = vn::mdfcore::interfaceModel::PortBlock::create(model, boost::uuids::nil_uuid());
    // An index other than 0, because 0 is also the answer when there is no sub-index to report.
    modeled->setIndex(2);
    source->setModeledBlock(modeled);
    EXPECT_EQ(modeled->getVNBlock(), source.get()) << "the modeled block records its block";
    EXPECT_EQ(source->getPortSubIndex(), 2);
    const std::shared_ptr<BlockCopyInfo> info = source->createCopyInfo();
    ASSERT_NE(info, nullptr);

    auto pasted = loosePort();
    pasted->setIsComposite(true);
    // This block has no modeled block, so the sub-index falls back to the copy information, which
    // holds the 2 taken from the source.
    pasted->setCopyInfo(info);
    EXPECT_EQ(pasted->getPortSubIndex(), 2) << "from the stored copy information";
    EXPECT_EQ(pasted->createCopyInfo(), info) << "the stored copy information is handed on";
    {
        // With the switch off the answer is 0, although the modeled block is still attached with
        // index 2.
        const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
        EXPECT_EQ(source->getPortSubIndex(), 0);
    }
    // The source keeps its handle to the destroyed object. getPortSubIndex() has to test the
    // handle for validity before reading the index through it.
    modeled->destroyRecursively(true);
    EXPECT_EQ(source->getPortSubIndex(), 0) << "a destroyed modeled block is no longer valid";
}

// ---- the add template ------------------------------------------------------------------------------------------

TEST_F(NumberedPortBlockTest, TheAddTemplateLeavesALoadingBlockToItsSavedDataAndOtherwiseEntersTheInterface)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    struct Case {
        bool loading;
        bool entered;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.loading);
        auto port = loosePort();
        // Kept because release() empties port, while the checks below still need the block.
        TestNumberedPort* raw = port.get();
        ss.graph->addBlock_internal(port.release()); // in the graph, no template run yet
        vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(c.loading);
        // The factory picks the template by the kind of block; the casts below confirm that a
        // numbered port gets its own.
        const auto add = GraphAddBlockTemplate::create(&b.diagram(), ss.graph, raw, false, false);
        ASSERT_NE(dynamic_cast<GraphAddNumberedPortBlockTemplate*>(add.get()), nullptr);
        EXPECT_EQ(dynamic_cast<GraphAddNumberedPortBlockTemplate*>(add.get())->getNumberedPortBlock(), raw);
        // Only this step is run. It enters the block into the interface unless the diagram is
        // loading, when the saved data is to supply the modeled block.
        add->doSetupAccessToBlock();
        // Switched off again before the check, so the loading state does not outlast the
        // iteration.
        vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
        EXPECT_EQ(raw->hasValidModeledBlock(), c.entered);
    }
}
