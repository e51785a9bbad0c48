// The port interface utilities: element paths, the queries of a graph's interface component, name
// uniqueness through the block finder, the parameter values composite port blocks support, the
// composite-port dialogs through the interpreter and the highlight trace through a composite outport.

#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/BlockFinder.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnHighlightData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/topology/VNTopo.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "tests/langblocks/interface/InterfaceTestSupport.hpp"

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace utils = vn::interfaceModel::utils;
using Strings = std::vector<std::u16string>;

class InterfaceModelUtilsTest : public iftest::InterfaceFixture {};

} // namespace

TEST(InterfaceModelElementPaths, SplitKeepsEmptyComponentsAndJoinPutsThemBack)
{
    struct Case {
        std::u16string path;
        Strings components;
    };
    // Every full stop separates, even at the ends or next to another: "a..b" gives three
    // components with an empty one in the middle. An empty path gives one empty component, not an
    // empty list.
    const Case cases[] = {
        {u"a..b", {u"a", u"", u"b"}}, {u"", {u""}},         {u"a", {u"a"}},
        {u".a", {u"", u"a"}},         {u"a.", {u"a", u""}}, {u"bus.sig.x", {u"bus", u"sig", u"x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::splitDotStr(c.path), c.components) << fl::i18n::to_string(c.path);
        // Joining reverses the split exactly, which works only because the empty components are
        // kept.
        EXPECT_EQ(utils::joinDotStr(c.components), c.path) << fl::i18n::to_string(c.path);
    }
    // No components and one empty component both join to an empty path, so the list can't always
    // be told from the joined text.
    EXPECT_EQ(utils::joinDotStr({}), u"");
    EXPECT_EQ(std::u16string(utils::getSepChar()), u".");
    EXPECT_EQ(utils::getSepStr(), u".");
}

TEST(InterfaceModelElementPaths, TrimRemovesWhiteSpaceAroundEachComponentAndKeepsTheFullStops)
{
    struct Case {
        std::u16string path;
        std::u16string trimmed;
    };
    // Trimming works per component: " a . b" splits into " a " and " b", which become "a" and "b"
    // before they are joined again. A component of white space alone becomes empty but keeps its
    // full stop if it has one.
    const Case cases[] = {
        {u" a . b", u"a.b"},
        {u"a..b", u"a..b"}, // no white space: unchanged, doubled full stops and all
        {u"a . b..c ", u"a.b..c"},
        {u"\ta\n.b", u"a.b"},
        {u"top", u"top"},
        {u"a b.c", u"a b.c"}, // inside a component white space stays
        {u" ", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::trimDotStr(c.path), c.trimmed) << fl::i18n::to_string(c.path);
    }
}

TEST(InterfaceModelParameterValues, OnlyTheListedParametersRestrictTheirValues)
{
    struct Case {
        const char* parameter;
        std::u16string value;
        bool notSupported;
    };
    // A parameter that is not listed takes any value, even one with an empty name. For a listed
    // one the text has to match to the letter, so "port number" is refused where "Port number" is
    // supported.
    const Case cases[] = {
        {"Gain", u"anything", false},
        {"", u"", false},
        {"SampleTime", u"-1", false},
        {"SampleTime", u"2", true},
        {"SampleTime", u" -1", true}, // compared character for character
        {"IconDisplay", u"Port number", false},
        {"IconDisplay", u"port number", true},
        {"InputConnect", u"", false},
        {"InputConnect", u"x", true},
        {"OutDataTypeStr", u"Inherit: auto", false},
        {"OutDataTypeStr", u"double", true},
        {"OutputWhenDisabled", u"held", false},
        {"OutputWhenDisabled", u"reset", true},
        {"VarSizeSig", u"Inherit", false},
        {"Unit", u"inherit", false},
        {"StorageClass", u"auto", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::isNonSupportedValueForParam(c.parameter, c.value), c.notSupported)
            << c.parameter << " = '" << fl::i18n::to_string(c.value) << "'";
    }
}

TEST_F(InterfaceModelUtilsTest, TheQueriesReadThePortsOfTheInterfaceComponentByZeroBasedIndex)
{
    // Blocks are made with port numbers counted from 1, while the queries below count from 0: port
    // 1 is index 0. The first two blocks share port 1 and therefore count as one port with two
    // elements.
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"b");
    portBlock(INTERFACE_ELEMENT_INPORT, 2, u"u");
    portBlock(INTERFACE_ELEMENT_OUTPORT, 1, u"y");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 2, u"busOut", u"c");
    const vnGraph* g = ss.graph;

    EXPECT_TRUE(utils::isCompositeInport(g, 0));
    EXPECT_FALSE(utils::isScalarInport(g, 0));
    EXPECT_TRUE(utils::isScalarInport(g, 1));
    EXPECT_FALSE(utils::isCompositeInport(g, 1));
    EXPECT_FALSE(utils::isCompositeInport(g, 2)) << "no such port";
    // An index below zero is answered with false, like one past the last port.
    EXPECT_FALSE(utils::isScalarInport(g, -1));
    EXPECT_TRUE(utils::isScalarOutport(g, 0));
    EXPECT_TRUE(utils::isCompositeOutport(g, 1));
    EXPECT_FALSE(utils::isCompositeOutport(g, 0));
    // The queries accept a null graph, so callers may ask before they know that there is one.
    EXPECT_FALSE(utils::isCompositeInport(nullptr, 0));

    // Only the direction of the element type matters here, not whether the port is composite.
    // Index 1 is a primitive inport, yet it exists for both inport types; the isComposite and
    // isScalar queries above tell the kinds apart.
    EXPECT_TRUE(utils::doesPortExist(g, INTERFACE_ELEMENT_INPORT, 1));
    EXPECT_TRUE(utils::doesPortExist(g, INTERFACE_ELEMENT_COMPOSITE_INPORT, 1)) << "one numbering for both kinds";
    EXPECT_TRUE(utils::doesPortExist(g, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 0));
    EXPECT_FALSE(utils::doesPortExist(g, INTERFACE_ELEMENT_OUTPORT, 2));
    EXPECT_FALSE(utils::doesPortExist(g, INTERFACE_ELEMENT_ARG_IN, 0));
    EXPECT_FALSE(utils::doesPortExist(g, INTERFACE_ELEMENT_NONE, 0));

    EXPECT_EQ(utils::getPortName(g, INTERFACE_ELEMENT_COMPOSITE_INPORT, 0), u"busIn");
    // The name is found in the same way: asking with the primitive outport type still answers the
    // name of the composite port at index 1.
    EXPECT_EQ(utils::getPortName(g, INTERFACE_ELEMENT_OUTPORT, 1), u"busOut");
    const auto blocks = utils::getPortBlocks(g, INTERFACE_ELEMENT_COMPOSITE_INPORT, 0);
    ASSERT_EQ(blocks.size(), 2U);
    // The blocks come in the order they were added, so the first has element "a".
    EXPECT_EQ((*blocks.begin())->getElement(), u"a");
}

TEST_F(InterfaceModelUtilsTest, ACompositePortIsTreatedAsScalarWhenItsLastBlockWasSynthesizedForThat)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a");
    lbtest::TestNumberedPort& last = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"b");
    lbtest::TestNumberedPort& out = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"busOut", u"c");
    EXPECT_FALSE(utils::treatCompositeInportAsScalarDueToCompile(ss.graph, 0));

    // The answer needs two things of the port's last block: the synthesized flag and reason 40.
    // The first block, with element "a", stays an ordinary one throughout, which shows that it
    // does not count.
    last.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    last.setGrSynthesizedInfo(40, nullptr, 0);
    EXPECT_TRUE(utils::treatCompositeInportAsScalarDueToCompile(ss.graph, 0));
    last.setGrSynthesizedInfo(39, nullptr, 0);
    EXPECT_FALSE(utils::treatCompositeInportAsScalarDueToCompile(ss.graph, 0)) << "another reason";

    // Here the reason is set without the flag, the opposite half of the condition, and the answer
    // stays false until the flag follows.
    out.setGrSynthesizedInfo(40, nullptr, 0);
    EXPECT_FALSE(utils::treatCompositeOutportAsScalarDueToCompile(ss.graph, 0)) << "not synthesized";
    out.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    EXPECT_TRUE(utils::treatCompositeOutportAsScalarDueToCompile(ss.graph, 0));
}

TEST_F(InterfaceModelUtilsTest, CompositePortNamesMatchExactlyOrWithoutWhiteSpaceAndPrimitivePortsNeverCount)
{
    portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a");
    portBlock(INTERFACE_ELEMENT_INPORT, 2, u"u");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus Out", u"c");
    struct Case {
        std::u16string name;
        bool exact;
        bool found;
    };
    // In the loose comparison a name with white space is matched with the white space taken out on
    // both sides: "b usOut" and "bus Out" both become "busOut". A name without any is matched as
    // it is, so "busOut" does not find "bus Out". Case always counts, and " u" finds nothing
    // because the port u is primitive.
    const Case cases[] = {
        {u"busIn", false, true},    {u"busIn", true, true},      {u"busin", false, false},
        {u"bus In", false, true},   {u"bus In", true, false},    {u"busOut", false, false},
        {u"bus Out", true, true},   {u"b usOut", false, true},   {u"u", false, false},
        {u" u", false, false},      {u"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::hasCompositePortWithName(ss.graph, c.name, c.exact), c.found)
            << "'" << fl::i18n::to_string(c.name) << "' exact " << c.exact;
    }
    EXPECT_FALSE(utils::hasCompositePortWithName(nullptr, u"busIn", false));
}

TEST_F(InterfaceModelUtilsTest, ASubsystemHasCompositePortsWhenItsGraphHasOneOfEitherDirection)
{
    auto plain = b.subsystem(u"Plain", 1, 1);
    // The primitive port comes first, so the change from false to true is due to the composite
    // outport alone. It also shows that one port in either direction is enough.
    portBlock(INTERFACE_ELEMENT_INPORT, 1, u"u");
    EXPECT_FALSE(utils::hasCompositePorts(ss.block)) << "only a primitive port";
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"busOut", u"c");
    EXPECT_TRUE(utils::hasCompositePorts(ss.block));
    EXPECT_TRUE(utils::hasCompositePorts(ss.block->getHandle()));
    EXPECT_FALSE(utils::hasCompositePorts(plain.block));
    EXPECT_FALSE(utils::hasCompositePorts(ss.inport(0))) << "not a subsystem";
    // The cast picks the overload that takes a block, since a bare null would not say which one is
    // meant.
    EXPECT_FALSE(utils::hasCompositePorts(static_cast<const VNBlock*>(nullptr)));
    // The other overload takes a handle, which is a double. A number that belongs to no block
    // answers false and does not raise an error.
    EXPECT_FALSE(utils::hasCompositePorts(-12345.5)) << "no block";
    {
        // The value is put back when the inner block ends, so the switch is off only for these two
        // checks. Both overloads obey it, although the subsystem still has its composite port.
        const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
        EXPECT_FALSE(utils::hasCompositePorts(ss.block));
        EXPECT_FALSE(utils::hasCompositePorts(ss.block->getHandle()));
    }
}

TEST_F(InterfaceModelUtilsTest, HandleQueriesAnswerFalseForHandlesThatAreNoBlock)
{
    lbtest::TestNumberedPort& busPort = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a");
    lbtest::TestNumberedPort& plainPort = portBlock(INTERFACE_ELEMENT_INPORT, 2, u"u");
    EXPECT_TRUE(utils::isCompositePortBlock(busPort.getHandle()));
    EXPECT_FALSE(utils::isCompositePortBlock(plainPort.getHandle()));
    EXPECT_FALSE(utils::isCompositePortBlock(ss.block->getHandle()));
    EXPECT_FALSE(utils::isCompositePortBlock(-12345.5));

    auto forEach = b.subsystem(u"F", 0, 0);
    VNBlock& iterator = b.add(FOREACH_BLOCK, u"ForEach", 0, 0, forEach.graph);
    // The iterator is entered in the graph's iterator slot by hand. The subsystem next to it has
    // no such block and answers false.
    forEach.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &iterator);
    EXPECT_TRUE(utils::isForEachSubsystem(forEach.block->getHandle()));
    EXPECT_FALSE(utils::isForEachSubsystem(ss.block->getHandle()));
    EXPECT_FALSE(utils::isForEachSubsystem(-12345.5));
}

TEST_F(InterfaceModelUtilsTest, TheOldSignalNameIsTheLastComponentForAnInportAndTheWholeElementOtherwise)
{
    lbtest::TestNumberedPort& in = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn", u"a.b.c");
    lbtest::TestNumberedPort& out = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"busOut", u"a.b.c");
    lbtest::TestNumberedPort& whole = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"whole", u"");
    // This inport selects the whole port, so its element has no last component to offer. The name
    // then comes from the signal on its output port, here "sig".
    whole.getGrOutputPort(0)->setSignalName(u"sig");
    EXPECT_EQ(utils::getOldSigNameForPropAfterElementChange(&in), u"c");
    EXPECT_EQ(utils::getOldSigNameForPropAfterElementChange(&out), u"a.b.c");
    EXPECT_EQ(utils::getOldSigNameForPropAfterElementChange(&whole), u"sig");
    // A null block gives an empty name, so callers need no check of their own.
    EXPECT_EQ(utils::getOldSigNameForPropAfterElementChange(nullptr), u"");
}

TEST_F(InterfaceModelUtilsTest, AUniqueNameSkipsBlockNamesTheGivenBlockAndCompositePorts)
{
    // The factory is declared before the first request for the finder, so that it is in force when
    // the finder is asked for.
    vntest::RecordingObjectFactory objects; // answers a recording block finder
    ASSERT_NE(utils::getBlockFinderInstance(), nullptr);
    EXPECT_EQ(utils::getBlockFinderInstance(), utils::getBlockFinderInstance()) << "kept, never replaced";

    // Bus1 and Bus3 are blocks and Bus2 is a composite port, so the first three numbers are taken
    // by two different kinds of owner. The search has to ask about both at each step.
    b.block(CONSTANT_BLOCK, u"Bus3", 1, 1, ss.graph);
    b.block(CONSTANT_BLOCK, u"Bus1", 1, 1, ss.graph);
    lbtest::TestNumberedPort& mine = portBlock(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"Bus2", u"a", u"Mine");
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"Out", u"x", u"OutBlock");

    struct Case {
        std::u16string name;
        const VNBlock* block;
        std::u16string unique;
    };
    // A free name comes back unchanged, even "Bus" while Bus1 to Bus3 are taken. Once "Bus3" is
    // found taken, its number is dropped and counting starts again at 1, which leads to Bus4. A
    // name without a number simply gets one: "Out" becomes "Out1".
    const Case cases[] = {
        {u"Free", nullptr, u"Free"},
        {u"Bus3", nullptr, u"Bus4"},   // Bus1 is a block, Bus2 a composite port, Bus3 a block
        {u"Bus", nullptr, u"Bus"},     // nothing carries "Bus" itself
        {u"Mine", nullptr, u"Mine1"},  // the block's name
        {u"Mi ne", &mine, u"Mi ne1"},  // the given block's name, compared without white space
        {u"Out", nullptr, u"Out1"},    // a composite outport
        {u"12", nullptr, u"12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::makeCompositePortNameUnique(c.name, ss.graph, c.block), c.unique) << fl::i18n::to_string(c.name);
    }
}

TEST(InterfaceModelDialogs, TheDialogsAreCalledByNameWithThePortsTextOrTheGraphsHandle)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    std::vector<std::string> calls;
    // The returned handler outlives this call, so it copies the parameter what and refers only to
    // calls, which lives as long as the test. A failed assertion leaves the handler before the
    // call is recorded, so the comparison of the whole list fails too.
    const auto recordText = [&](const char* what) {
        return [&calls, what](int nlhs, dxArray**, int nrhs, const dxArray* const* prhs) {
            ASSERT_EQ(nlhs, 0);
            ASSERT_EQ(nrhs, 1);
            ASSERT_TRUE(dxIsChar(prhs[0]));
            calls.push_back(std::string(what) + " " + dxArrayToStdString(prhs[0]));
        };
    };
    const interp::ScopedFunction update("Vantric.internal.CompositePorts.Dialog.updateDialogOfPort", recordText("update"));
    const interp::ScopedFunction close("Vantric.internal.CompositePorts.Dialog.closeDialogOfPort", recordText("close"));
    const interp::ScopedFunction closeAll(
        "Vantric.internal.CompositePorts.Dialog.closeDialogsOfGraph",
        [&calls](int nlhs, dxArray**, int nrhs, const dxArray* const* prhs) {
            ASSERT_EQ(nlhs, 0);
            ASSERT_EQ(nrhs, 1);
            ASSERT_TRUE(dxIsDouble(prhs[0]));
            // std::to_string writes a double with six decimals, which is why 12.5 appears as
            // "closeAll 12.500000" in the expected list.
            calls.push_back("closeAll " + std::to_string(dxGetScalar(prhs[0])));
        });

    // The sixteen bytes appear as lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12, in
    // the order in which they stand here.
    const boost::uuids::uuid id{{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54,
                                 0x32, 0x10}};
    utils::updateCompositePortDialog(id);
    utils::closeCompositePortDialog(id);
    // A port given as text is passed on unchanged and need not look like an identifier.
    utils::updateCompositePortDialog(std::string("some-port"));
    utils::closeCompositePortDialogsOfGraph(12.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 01234567-89ab-cdef-fedc-ba9876543210",
                                               "close 01234567-89ab-cdef-fedc-ba9876543210", "update some-port",
                                               "closeAll 12.500000"}));

    // The list is emptied first, so that anything found in it at the end was added while the
    // feature was off.
    calls.clear();
    // This value lies on top of the one set at the start. The two are undone in reverse order, so
    // the setting from before the test returns at the end.
    const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
    utils::updateCompositePortDialog(id);
    utils::closeCompositePortDialog(std::string("x"));
    utils::closeCompositePortDialogsOfGraph(1.0);
    EXPECT_TRUE(calls.empty()) << "nothing while composite ports are off";
}

TEST(InterfaceModelDialogs, AFailingDialogCallIsSwallowed)
{
    // The feature has to be on. With it off no dialog function is called, and the checks below
    // would pass without testing anything.
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    const interp::ScopedFunction update("Vantric.internal.CompositePorts.Dialog.updateDialogOfPort",
                                        [](int, dxArray**, int, const dxArray* const*) {
                                            // The handler raises a real diagnostic as an
                                            // exception, so the utility has to catch it for the
                                            // call to return normally.
                                            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
                                                Vantric::General::InternalError("the dialog is gone"), ""));
                                        });
    EXPECT_NO_THROW(utils::updateCompositePortDialog(std::string("p")));
    // A function that does not exist at all is swallowed the same way.
    EXPECT_NO_THROW(utils::closeCompositePortDialog(std::string("p")));
}

namespace {

// A composite outport O (element "a") fed by a block X in the root; the highlight trace from O's
// input reached an input of subsystem T, whose Inport In1 drives D.
class HighlightTraceTest : public lbtest::LangBlocksTest {
protected:
    // The order matters: the factory is set before the subsystems are built, and the line to D is
    // drawn before install() takes its picture of the connections.
    HighlightTraceTest()
    {
        // From here on outports are made as numbered port blocks. Otherwise the dynamic_cast
        // below, which is to a reference, would throw std::bad_cast.
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        outer = b.subsystem(u"S", 0, 1);
        outport = &dynamic_cast<NumberedPortBlock&>(*outer.outport(0));
        outport->setIsComposite(true);
        traced = b.subsystem(u"T", 1, 0);
        VNBlock& d = b.block(CONSTANT_BLOCK, u"D", 2, 1, traced.graph);
        destination = &d;
        // The line goes to D's second input. Its index 1 can't be mistaken for the 0 that the
        // utility answers when the trace fails.
        b.connect(*traced.inport(0), 0, d, 1);
        install();
    }

    // The trace as the editor leaves it, and a highlight under way.
    void install()
    {
        // Everything the table test breaks is set again from here on: the element, the whole
        // highlight data and the engine's answer. That is why install() can be called repeatedly.
        outport->setElement(u"a");
        auto data = std::make_unique<VnHighlightData>();
        // The first entry leads from the outport's input to the input of T, and the second tells
        // that this port belongs to T at index 0. The utility needs both, one after the other.
        data->tracedPorts[outport->getGrInputPort(0)] = traced.block->getGrInputPort(0);
        data->portRecords[traced.block->getGrInputPort(0)] = {traced.block, 0};
        // The topology is built from the diagram as it is now, so lines drawn later would need
        // another install().
        data->topology = vntopo::buildTopologyFrom(&b.diagram());
        b.diagram().setHighlightData(std::move(data));
        b.blockContext().rec.answer("isHighlightActive", true);
    }

    // The members before the subsystems prepare the engine contexts and switch composite ports on.
    // They are undone when the fixture is destroyed.
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
    vntest::DiagramBuilder::Subsystem outer;
    vntest::DiagramBuilder::Subsystem traced;
    // Both pointers refer to blocks in the diagram and own nothing. The constructor sets them
    // before any test body runs.
    NumberedPortBlock* outport = nullptr;
    VNBlock* destination = nullptr;
};

} // namespace

TEST_F(HighlightTraceTest, TheTraceEndsAtTheFirstDestinationOfTheInportOfTheTracedSubsystemInput)
{
    // The path runs from O's input to input 0 of T, on to the Inport inside T and along its line
    // to input 1 of D. The answer is that last block together with its input index.
    const auto answer = utils::getSyntBusCreatorFromGrCompositeOutportDuringHighlight(outport);
    EXPECT_EQ(answer.first, destination);
    EXPECT_EQ(answer.second, 1);
    // Without an outport there is no block to fall back on, so the answer is a null block and 0.
    EXPECT_EQ(utils::getSyntBusCreatorFromGrCompositeOutportDuringHighlight(nullptr), (std::pair<VNBlock*, int>{nullptr, 0}));
}

TEST_F(HighlightTraceTest, EveryMissingStepAnswersTheBlockItself)
{
    // Outport and index 0 are the common fallback, so a caller gets a usable block whichever step
    // of the trace is missing.
    const std::pair<VNBlock*, int> itself{outport, 0};
    struct Case {
        const char* what;
        std::function<void()> breakIt;
    };
    // The data is looked up on each call and not held by reference, because install() replaces the
    // object before each case. A reference taken here would be left pointing to the old one.
    const auto data = [&]() -> VnHighlightData& { return *b.diagram().getHighlightData(); };
    // Each case takes away one step only, from the highlight state and the element through the two
    // maps to the topology. The record whose owner is the diagram shows that a record alone is not
    // enough: its owner has to be a subsystem.
    const Case cases[] = {
        {"no highlight under way", [&] { b.blockContext().rec.answer("isHighlightActive", false); }},
        {"no element selected", [&] { outport->setElement(u""); }},
        {"nothing traced from the input", [&] { data().tracedPorts.clear(); }},
        {"no record of the traced port", [&] { data().portRecords.clear(); }},
        {"the record's owner is no subsystem",
         [&] { data().portRecords[traced.block->getGrInputPort(0)] = {&b.diagram(), 0}; }},
        {"no line from the Inport", [&] { data().topology = std::make_unique<vntopo::VNTopo>(nullptr); }},
        {"no highlight data", [&] { b.diagram().setHighlightData(nullptr); }},
    };
    for (const Case& c : cases) {
        // The whole trace is set up again first, so the damage of one case does not reach the next
        // and each fallback has a single cause.
        install();
        c.breakIt();
        EXPECT_EQ(utils::getSyntBusCreatorFromGrCompositeOutportDuringHighlight(outport), itself) << c.what;
    }
    // The last case removed the highlight data altogether. That the destination is found again
    // shows that install() restores everything and that the fallbacks above came from the missing
    // steps.
    install();
    EXPECT_EQ(utils::getSyntBusCreatorFromGrCompositeOutportDuringHighlight(outport).first, destination)
        << "the trace answers again once whole";
}
