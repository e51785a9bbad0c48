// Tracing signal paths between components through the block connectivity graph.

#include "archapp/utils/GraphUtils.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "tests/archapp/connectivity/ConnectivityFixture.hpp"

#include <functional>

namespace {

using archtest::ConnectivityTest;
using Found = ConnectivityTest::Found;
using vn::sysarch::ArchitectureConnectivityResolver;
using vn::sysarch::BlockConnectivityGraph;

class Tracing : public ConnectivityTest {};

struct PathCase {
    const char* name;
    std::function<void(ConnectivityTest&)> build;
    std::vector<Found> expected;
};

class TracedPaths : public ConnectivityTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TracedPaths, EndAtTheFirstComponentInputTheyReach)
{
    GetParam().build(*this);
    EXPECT_EQ(trace(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tracing, TracedPaths,
    ::testing::Values(
        PathCase{"DirectLineGivesTheTwoPorts",
                 [](ConnectivityTest& t) {
                     t.b.connect(t.component(u"A", {}, {u"out"}), 0, t.component(u"B", {u"in"}, {}), 0);
                 },
                 {{u"A:out", u"B:in", 2}}},
        PathCase{"ThroughAGainItsTwoPortsLieBetween",
                 [](ConnectivityTest& t) {
                     VNBlock& gain = t.b.block(NAMED_BLOCK, u"Gain", 1, 1);
                     t.b.connect(t.component(u"A", {}, {u"out"}), 0, gain, 0);
                     t.b.connect(gain, 0, t.component(u"B", {u"in"}, {}), 0);
                 },
                 {{u"A:out", u"B:in", 4}}},
        PathCase{"FanOutGivesTwoEdgesFromOneSourcePort",
                 [](ConnectivityTest& t) {
                     VNBlock& a = t.component(u"A", {}, {u"out"});
                     t.b.connect(a, 0, t.component(u"B", {u"in"}, {}), 0);
                     t.b.connect(a, 0, t.component(u"C", {u"in"}, {}), 0);
                 },
                 {{u"A:out", u"B:in", 2}, {u"A:out", u"C:in", 2}}},
        PathCase{"AChainStopsAtTheNextComponent",
                 [](ConnectivityTest& t) {
                     VNBlock& bb = t.component(u"B", {u"in"}, {u"out"});
                     t.b.connect(t.component(u"A", {}, {u"out"}), 0, bb, 0);
                     t.b.connect(bb, 0, t.component(u"C", {u"in"}, {}), 0);
                 },
                 {{u"A:out", u"B:in", 2}, {u"B:out", u"C:in", 2}}},
        PathCase{"APathIntoASinkGivesNothing",
                 [](ConnectivityTest& t) {
                     t.b.connect(t.component(u"A", {}, {u"out"}), 0, t.b.block(NAMED_BLOCK, u"Scope", 1, 0), 0);
                 },
                 {}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(Tracing, TwoOutputsMeetingAtOneBlockGoOnOnlyOnce)
{
    VNBlock& a = component(u"A", {}, {u"x", u"y"});
    VNBlock& sum = b.block(NAMED_BLOCK, u"Sum", 2, 1);
    b.connect(a, 0, sum, 0);
    b.connect(a, 1, sum, 1);
    b.connect(sum, 0, component(u"B", {u"in"}, {}), 0);
    const std::vector<Found> found = trace();
    // Which output is walked first is the hash set's order: the source is either of them.
    ASSERT_EQ(found.size(), 1U);
    EXPECT_TRUE(found[0].source == u"A:x" || found[0].source == u"A:y");
    EXPECT_EQ(found[0].destination, u"B:in");
    EXPECT_EQ(found[0].pathLength, 4U);
}

TEST_F(Tracing, FeedbackIntoTheSourceDoesNotMakeItsInputTheSource)
{
    VNBlock& a = component(u"A", {u"fb"}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    b.connect(a, 0, gain, 0);
    b.connect(gain, 0, a, 0);
    b.connect(gain, 0, component(u"B", {u"in"}, {}), 0);
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 4}}));
}

TEST_F(Tracing, GotoTargetsCarryThePathAndForeignObjectsAreSkipped)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& go = b.block(GOTO_BLOCK, u"Goto", 1, 0);
    VNBlock& from = b.block(FROM_BLOCK, u"From", 0, 1);
    b.connect(a, 0, go, 0);
    b.connect(from, 0, component(u"B", {u"in"}, {}), 0);
    auto inner = b.subsystem(u"Other", 0, 0);
    VNBlock& elsewhere = b.block(NAMED_BLOCK, u"Deep", 0, 1, inner.graph);
    ctx.engine.rec.answerWith("fillGotoTargets", [&](const vntest::RecordedCall& call) {
        auto& targets = *call.arg<VnGrClasses::VNContext::GotoTargets*>(1);
        ASSERT_EQ(targets.size(), 1U);
        targets.at(&go) = {&from, &elsewhere};
    });
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 4}}));
    EXPECT_EQ(ctx.engine.rec.count("fillGotoTargets"), 1U);
}

// Lines and Goto targets come in as the diagram has them; an edge between two vertices stays one
// edge however often they name it, and the edges that came first keep their places.
TEST_F(Tracing, TwiceNamedLinesAndGotoTargetsGiveOneEdgeEach)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    VNBlock& bb = component(u"B", {u"in"}, {});
    VNBlock& go = b.block(GOTO_BLOCK, u"Goto", 1, 0);
    VNBlock& from = b.block(FROM_BLOCK, u"From", 0, 1);
    b.connect(a, 0, gain, 0);
    b.connect(a, 0, go, 0);
    b.connect(from, 0, bb, 0);
    // A second segment between A and the Gain, drawn over the first.
    vnSegment* again = b.root().addSegment();
    SegmentSetSourcePort(again, a.getGrOutputPort(0));
    SegmentSetDestPort(again, gain.getGrInputPort(0), false);
    ctx.engine.rec.answerWith("fillGotoTargets", [&](const vntest::RecordedCall& call) {
        call.arg<VnGrClasses::VNContext::GotoTargets*>(1)->at(&go) = {&from, &gain, &from};
    });
    BlockConnectivityGraph graph(&b.root());
    graph.init();
    const auto& g = graph.getConnectivity();
    const auto targetsOf = [&](const VNSVKRObjectBase* object) {
        std::vector<std::u16string> names;
        for (const auto edge : boost::make_iterator_range(boost::out_edges(graph.vertexOf(object), g))) {
            names.push_back(graph.nameOf(boost::target(edge, g)));
        }
        return names;
    };
    EXPECT_EQ(targetsOf(a.getGrOutputPort(0)), (std::vector<std::u16string>{u"Gain:in", u"Goto:in"}));
    EXPECT_EQ(targetsOf(&go), (std::vector<std::u16string>{u"From", u"Gain"}));
    // Each block and port: A 1 + 1, Gain 1 + 2, B 1 + 1, Goto 1 + 1, From 1 + 1; edges: 6 between
    // blocks and their ports, 3 lines, 2 Goto targets.
    EXPECT_EQ(boost::num_vertices(g), 11U);
    EXPECT_EQ(boost::num_edges(g), 11U);
    // A:out, the Goto's input, the From's output, B:in.
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 4}}));
}

TEST_F(Tracing, WithoutGotoBlocksTheContextIsNotAsked)
{
    b.connect(component(u"A", {}, {u"out"}), 0, component(u"B", {u"in"}, {}), 0);
    trace();
    EXPECT_EQ(ctx.engine.rec.count("fillGotoTargets"), 0U);
}

TEST_F(Tracing, TheHookSwitchesOneTraceLinePerVisitedVertex)
{
    b.connect(component(u"A", {}, {u"out"}), 0, component(u"B", {u"in"}, {}), 0);
    VnTestingHook& hook = *VNFEAT_SystemsEngineeringGraphDebug;
    EXPECT_EQ(hook.name(), "SystemsEngineeringGraphDebug");
    EXPECT_EQ(hook.description(), "Enable SYSTEMS_ENG_GRAPH_DEBUG macro");
    EXPECT_EQ(hook.source(), "utils/GraphUtils");
    EXPECT_EQ(hook.component(), "Vantric Engine");
    EXPECT_EQ(hook.defaultValue(), 0);
    {
        vntest::CapturedOutput out;
        trace();
        EXPECT_EQ(out.text(), "");
    }
    const vnfeature::ScopedValue on(hook, 1);
    vntest::CapturedOutput out;
    trace();
    const std::vector<std::string> lines = out.lines();
    // init's two; the walk from A discovers and finishes A, A:out and B:in, the walk from B only B.
    ASSERT_EQ(lines.size(), 2U + 6U + 2U);
    EXPECT_EQ(lines[0], "-- void vn::sysarch::BlockConnectivityGraph::init(): Constructing Block connectivity");
    EXPECT_EQ(lines[1], "-- void vn::sysarch::BlockConnectivityGraph::init(): Block connectivity constructed!");
    int discovered = 0;
    int finished = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        discovered += lines[i].find(": Discovering vertex: ") != std::string::npos ? 1 : 0;
        finished += lines[i].find(": Finishing vertex: ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(discovered, 4);
    EXPECT_EQ(finished, 4);
    EXPECT_NE(out.text().find("Discovering vertex: A:out(port)"), std::string::npos);
    EXPECT_NE(out.text().find("Finishing vertex: A(block)"), std::string::npos);
}

TEST_F(Tracing, ThePrimerCutsOtherComponentsInputsAndPutsThemBack)
{
    VNBlock& a = component(u"A", {u"in"}, {u"out"});
    VNBlock& bb = component(u"B", {u"in"}, {u"out"});
    BlockConnectivityGraph graph(&b.root());
    graph.init();
    const auto& g = graph.getConnectivity();
    const auto edgeIntoB = [&] {
        return boost::edge(graph.vertexOf(bb.getGrInputPort(0)), graph.vertexOf(&bb), g).second;
    };
    const std::size_t edges = boost::num_edges(g);
    {
        const vn::sysarch::Primer cut(graph, &a, {&a, nullptr, &bb});
        EXPECT_FALSE(edgeIntoB());
        EXPECT_TRUE(boost::edge(graph.vertexOf(a.getGrInputPort(0)), graph.vertexOf(&a), g).second);
        EXPECT_EQ(cut.getRemovedEdges().size(), 1U);
    }
    EXPECT_TRUE(edgeIntoB());
    EXPECT_EQ(boost::num_edges(g), edges);
}

TEST_F(Tracing, TheBlockGraphHoldsBlocksPortsAndLinesOfItsOwnGraph)
{
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    VNBlock& a = component(u"A", {}, {u"out"});
    b.connect(a, 0, gain, 0);
    BlockConnectivityGraph graph(&b.root());
    graph.init();
    // Gain, its two ports, A and its one port; A's Outport block lies in A's graph.
    EXPECT_EQ(boost::num_vertices(graph.getConnectivity()), 5U);
    EXPECT_EQ(boost::num_edges(graph.getConnectivity()), 3U + 1U);
    EXPECT_EQ(graph.nameOf(graph.vertexOf(&gain)), u"Gain");
    EXPECT_EQ(graph.nameOf(graph.vertexOf(a.getGrOutputPort(0))), u"A:out");
    // A second edge between the same objects is the first one.
    graph.addEdge(a.getGrOutputPort(0), gain.getGrInputPort(0));
    EXPECT_EQ(boost::num_edges(graph.getConnectivity()), 4U);

    vn::sysarch::ArchitectureConnectivityGraph archGraph(&b.root());
    VNBlock& outside = b.block(NAMED_BLOCK, u"Later", 0, 0);
    EXPECT_THROW(graph.populateComponentConnectivity(&outside, archGraph), std::out_of_range);

    vntest::CapturedOutput out;
    graph.print();
    const std::vector<std::string> lines = out.lines();
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "***** Stats for Block connectivity graph");
    EXPECT_EQ(lines[1], "Number of vertices: 5");
    EXPECT_EQ(lines[2], "Number of edges: 4");
    EXPECT_NE(out.text().find("A:out-->Gain:in "), std::string::npos);
}

// Blocks with more ports than init first makes room for: every block and port gets its vertex in
// block order (the block, its inputs, its outputs), and an output's lines leave it in the order
// they were drawn, not the order of the blocks they reach.
TEST_F(Tracing, InitMakesRoomAsItGoesAndKeepsTheLinesInTheirOrder)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& wide = b.block(NAMED_BLOCK, u"Wide", 7, 5);
    VNBlock& bb = component(u"B", {u"in", u"fromWide"}, {});
    VNBlock& c = component(u"C", {u"in"}, {});
    b.connect(a, 0, c, 0);
    for (int i = 0; i < 7; ++i) {
        b.connect(a, 0, wide, 6 - i);
    }
    b.connect(a, 0, bb, 0);
    b.connect(wide, 4, bb, 1);
    BlockConnectivityGraph graph(&b.root());
    graph.init();
    const auto& g = graph.getConnectivity();

    const auto wideVertex = graph.vertexOf(&wide);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(graph.vertexOf(wide.getGrInputPort(i)), wideVertex + 1 + static_cast<std::size_t>(i));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(graph.vertexOf(wide.getGrOutputPort(i)), wideVertex + 8 + static_cast<std::size_t>(i));
        const std::u16string index(1, static_cast<char16_t>(u'0' + i));
        EXPECT_EQ(graph.nameOf(graph.vertexOf(wide.getGrOutputPort(i))), u"Wide:out(" + index + u")");
    }
    // A and its port, Wide and its 12, B and its two, C and its one.
    EXPECT_EQ(boost::num_vertices(g), 2U + 13U + 3U + 2U);
    // Each port's edge to or from its block, A's nine lines and Wide's one.
    EXPECT_EQ(boost::num_edges(g), 16U + 9U + 1U);
    EXPECT_EQ(graph.nameOf(graph.vertexOf(bb.getGrInputPort(1))), u"B:fromWide");

    std::vector<const VNSVKRObjectBase*> reached;
    for (const auto edge : boost::make_iterator_range(boost::out_edges(graph.vertexOf(a.getGrOutputPort(0)), g))) {
        reached.push_back(g[edge].target);
    }
    std::vector<const VNSVKRObjectBase*> drawn{c.getGrInputPort(0)};
    for (int i = 0; i < 7; ++i) {
        drawn.push_back(wide.getGrInputPort(6 - i));
    }
    drawn.push_back(bb.getGrInputPort(0));
    EXPECT_EQ(reached, drawn);

    // A port given a vertex before init: init's vertex takes its place, and so do the lines.
    BlockConnectivityGraph early(&b.root());
    const auto byHand = early.addVertex(bb.getGrInputPort(1));
    early.init();
    const auto& e = early.getConnectivity();
    EXPECT_NE(early.vertexOf(bb.getGrInputPort(1)), byHand);
    EXPECT_TRUE(boost::edge(early.vertexOf(wide.getGrOutputPort(4)), early.vertexOf(bb.getGrInputPort(1)), e).second);
    EXPECT_EQ(boost::out_degree(byHand, e), 0U);
    EXPECT_EQ(boost::num_edges(e), 16U + 9U + 1U);
}

// The lines of every graph of the diagram are read, the root graph's and each subsystem graph's,
// whichever graph is filled and however many lines there are beside its blocks: a graph takes the
// lines between its own ports, in the order they were drawn, and nothing of the other graphs.
TEST_F(Tracing, EachGraphTakesTheLinesOfItsOwnPortsFromTheWholeDiagram)
{
    const auto empty = b.subsystem(u"Empty", 0, 0);
    const auto inner = b.subsystem(u"Inner", 1, 1);
    VNBlock& split = b.block(NAMED_BLOCK, u"Split", 1, 2, inner.graph);
    VNBlock& upper = b.block(NAMED_BLOCK, u"Upper", 1, 0, inner.graph);
    VNBlock& lower = b.block(NAMED_BLOCK, u"Lower", 1, 0, inner.graph);
    VNBlock& after = b.block(NAMED_BLOCK, u"After", 1, 1);
    VNBlock& last = b.block(NAMED_BLOCK, u"Last", 1, 0);
    b.connect(*inner.block, 0, after, 0);
    b.connect(after, 0, last, 0);
    b.connect(*inner.inport(0), 0, split, 0);
    // Split's first output reaches Upper first, though Out1 comes first among the blocks.
    b.connect(split, 0, upper, 0);
    b.connect(split, 1, lower, 0);
    b.connect(split, 0, *inner.outport(0), 0);

    const auto targetsOf = [](const BlockConnectivityGraph& graph, const vnPort* port) {
        const auto& g = graph.getConnectivity();
        std::vector<const VNSVKRObjectBase*> targets;
        for (const auto edge : boost::make_iterator_range(boost::out_edges(graph.vertexOf(port), g))) {
            targets.push_back(g[edge].target);
        }
        return targets;
    };

    BlockConnectivityGraph inside(inner.graph);
    inside.init();
    // In1, Out1, Split, Upper and Lower, and their seven ports.
    EXPECT_EQ(boost::num_vertices(inside.getConnectivity()), 5U + 7U);
    // The seven edges between the ports and their blocks, and the four lines inside.
    EXPECT_EQ(boost::num_edges(inside.getConnectivity()), 7U + 4U);
    using Targets = std::vector<const VNSVKRObjectBase*>;
    EXPECT_EQ(targetsOf(inside, inner.inport(0)->getGrOutputPort(0)), Targets{split.getGrInputPort(0)});
    EXPECT_EQ(targetsOf(inside, split.getGrOutputPort(0)),
              (Targets{upper.getGrInputPort(0), inner.outport(0)->getGrInputPort(0)}));
    EXPECT_EQ(targetsOf(inside, split.getGrOutputPort(1)), Targets{lower.getGrInputPort(0)});

    BlockConnectivityGraph root(&b.root());
    root.init();
    // Empty, Inner, After and Last, and their five ports; the edges between them and the two lines.
    EXPECT_EQ(boost::num_vertices(root.getConnectivity()), 4U + 5U);
    EXPECT_EQ(boost::num_edges(root.getConnectivity()), 5U + 2U);
    EXPECT_EQ(targetsOf(root, inner.block->getGrOutputPort(0)), Targets{after.getGrInputPort(0)});
    EXPECT_EQ(targetsOf(root, after.getGrOutputPort(0)), Targets{last.getGrInputPort(0)});

    // A graph without blocks reads the six lines and keeps none.
    BlockConnectivityGraph none(empty.graph);
    none.init();
    EXPECT_EQ(boost::num_vertices(none.getConnectivity()), 0U);
    EXPECT_EQ(boost::num_edges(none.getConnectivity()), 0U);
}

// Each edge carries its source and target objects and each vertex the name it was made with,
// through a cut and its repair, vertices added after init and a rename of the block.
TEST_F(Tracing, EdgesAndNamesKeepTheirObjectsThroughCutsLaterVerticesAndRenames)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 2);
    VNBlock& bb = component(u"B", {u"in"}, {});
    b.connect(a, 0, gain, 0);
    b.connect(gain, 1, bb, 0);
    BlockConnectivityGraph graph(&b.root());
    graph.init();
    const auto& g = graph.getConnectivity();
    const auto edgeObjects = [&](const VNSVKRObjectBase* from, const VNSVKRObjectBase* to) {
        const auto [edge, found] = boost::edge(graph.vertexOf(from), graph.vertexOf(to), g);
        return found ? std::pair<const VNSVKRObjectBase*, const VNSVKRObjectBase*>{g[edge].source, g[edge].target}
                     : std::pair<const VNSVKRObjectBase*, const VNSVKRObjectBase*>{};
    };
    using Ends = std::pair<const VNSVKRObjectBase*, const VNSVKRObjectBase*>;
    vnPort* aOut = a.getGrOutputPort(0);
    vnPort* gainIn = gain.getGrInputPort(0);
    vnPort* gainOut1 = gain.getGrOutputPort(1);
    vnPort* bIn = bb.getGrInputPort(0);
    const auto expectEdges = [&] {
        EXPECT_EQ(edgeObjects(aOut, gainIn), (Ends{aOut, gainIn}));
        EXPECT_EQ(edgeObjects(gainIn, &gain), (Ends{gainIn, &gain}));
        EXPECT_EQ(edgeObjects(&gain, gainOut1), (Ends{&gain, gainOut1}));
        EXPECT_EQ(edgeObjects(gainOut1, bIn), (Ends{gainOut1, bIn}));
        EXPECT_EQ(edgeObjects(bIn, &bb), (Ends{bIn, &bb}));
    };
    expectEdges();
    {
        const vn::sysarch::Primer cut(graph, &a, {&a, &bb});
        EXPECT_EQ(edgeObjects(bIn, &bb), Ends{});
        EXPECT_EQ(edgeObjects(gainOut1, bIn), (Ends{gainOut1, bIn}));
    }
    expectEdges();

    // More vertices than init made room for; the last one made for an object is its vertex.
    VNBlock& later = b.block(NAMED_BLOCK, u"A block named later", 0, 0);
    for (int i = 0; i < 40; ++i) {
        graph.addVertex(&later);
    }
    EXPECT_EQ(graph.vertexOf(&later), boost::num_vertices(g) - 1);
    graph.addEdge(gain.getGrOutputPort(0), &later);
    EXPECT_EQ(edgeObjects(gain.getGrOutputPort(0), &later), (Ends{gain.getGrOutputPort(0), &later}));
    expectEdges();

    gain.setGrName(u"Renamed");
    // A block with two outputs names its ports with their indices.
    EXPECT_EQ(graph.nameOf(graph.vertexOf(&gain)), u"Gain");
    EXPECT_EQ(graph.nameOf(graph.vertexOf(gainOut1)), u"Gain:out(1)");
    EXPECT_EQ(graph.nameOf(graph.vertexOf(gainIn)), u"Gain:in(0)");
    EXPECT_EQ(graph.nameOf(graph.vertexOf(&later)), u"A block named later");
    EXPECT_THROW(graph.nameOf(boost::num_vertices(g)), std::out_of_range);
}

} // namespace

namespace {

// The components are those the block list holds at the time of asking, in its order, whatever
// edits came before: blocks added, taken out and put back, deleted, and given another type.
TEST_F(Tracing, TheComponentsFollowEditsOfTheBlockList)
{
    using Blocks = std::vector<const VNBlock*>;
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    VNBlock& bb = component(u"B", {u"in"}, {});
    VNBlock& c = component(u"C", {u"in"}, {});
    b.connect(a, 0, bb, 0);
    b.connect(a, 0, c, 0);
    const auto components = [this] {
        return vn::sysarch::ArchitectureConnectivityGraph(&b.root()).getComponentBlocks();
    };
    EXPECT_EQ(components(), (Blocks{&a, &bb, &c}));
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 2}, {u"A:out", u"C:in", 2}}));

    delete &c;
    EXPECT_EQ(components(), (Blocks{&a, &bb}));
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 2}}));

    // No longer a component, B is a block the path passes through, to nowhere.
    const VNBlockTypeRecord* subsystem = bb.getTypeRecord();
    bb.setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK));
    EXPECT_EQ(components(), (Blocks{&a}));
    EXPECT_EQ(trace(), std::vector<Found>{});
    // A block that becomes one takes its place in the block list's order.
    gain.setTypeRecord(subsystem);
    EXPECT_EQ(components(), (Blocks{&a, &gain}));
    gain.setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK));
    bb.setTypeRecord(subsystem);
    EXPECT_EQ(components(), (Blocks{&a, &bb}));
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 2}}));

    VNBlock& d = component(u"D", {u"in"}, {});
    b.connect(a, 0, d, 0);
    EXPECT_EQ(components(), (Blocks{&a, &bb, &d}));
    // Taken out and put back, a block goes to the end of the list.
    ASSERT_EQ(b.root().removeBlock(&bb), &bb);
    EXPECT_EQ(components(), (Blocks{&a, &d}));
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"D:in", 2}}));
    b.root().addBlock(&bb);
    EXPECT_EQ(components(), (Blocks{&a, &d, &bb}));
    b.connect(a, 0, bb, 0);
    EXPECT_EQ(trace(), (std::vector<Found>{{u"A:out", u"B:in", 2}, {u"A:out", u"D:in", 2}}));
}

} // namespace
