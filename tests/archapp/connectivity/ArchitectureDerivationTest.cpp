// Writing traced signal paths into the architecture data model: one connection per ordered pair of
// components, the design ports and signal elements collapsed into the two default ports.

#include "archapp/Architecture.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "tests/archapp/connectivity/ConnectivityFixture.hpp"

#include <algorithm>

namespace {

namespace arch = vn::sysarchModel::arch;
using archtest::ConnectivityTest;
using vn::sysarch::ArchitectureConnectivityGraph;
using vn::sysarch::ArchitectureConnectivityResolver;
using vn::sysarch::CompConnection;
using vn::sysarch::CompConnectionHashFcn;
using Names = std::vector<std::u16string>;

// Adds to the connectivity fixture one derivation step and two totals read from the data model's
// root graph. The totals include whatever earlier derivations left there, so a test that derives
// twice sees them grow.
class Derivation : public ConnectivityTest {
protected:
    // Needs the components' interfaces collected first, because a component without one gets no
    // block. No separate populateArchConnectivity call is needed before populateArchDataModel;
    // each call works with a new resolver over the root graph.
    void derive()
    {
        arch::SystemModel model = dataModel();
        ArchitectureConnectivityResolver resolver(&b.root());
        resolver.populateArchDataModel(model);
    }
    std::size_t connections() { return dataModel()->getRootGraph()->getOwnedConnections().size(); }
    std::size_t blocks() { return dataModel()->getRootGraph()->getOwnedBlocks().size(); }
};

TEST_F(Derivation, ThreePathsBetweenTwoComponentsCollapseIntoOneConnection)
{
    VNBlock& a = component(u"A", {}, {u"y0", u"y1", u"y2"});
    VNBlock& bb = component(u"B", {u"u0", u"u1", u"u2"}, {});
    // Output i goes to input i, which gives three signal edges that share the ordered pair (A, B).
    for (int i = 0; i < 3; ++i) {
        b.connect(a, i, bb, i);
    }
    collect({&a, &bb});
    derive();

    // An ASSERT because the next line dereferences begin(), which is not valid on an empty
    // collection.
    ASSERT_EQ(connections(), 1U);
    const arch::Connection connection = *dataModel()->getRootGraph()->getOwnedConnections().begin();
    const arch::AtomicPort outgoing = archPort(archComponent(u"A"), arch::PortAction::Provided);
    const arch::AtomicPort incoming = archPort(archComponent(u"B"), arch::PortAction::Required);
    EXPECT_EQ(connection->getSrc()->getName(), u"A_P");
    EXPECT_EQ(connection->getDst()->getName(), u"B_R");
    EXPECT_EQ(connection->getName(), u"");
    EXPECT_EQ(containedNames(outgoing), (Names{u"y0", u"y1", u"y2"}));
    EXPECT_EQ(containedNames(incoming), (Names{u"u0", u"u1", u"u2"}));
    // namesOf keeps the order in which the interface hands out its elements, while containedNames
    // sorts, so only the element names have to be sorted here.
    Names outNames = namesOf(outgoing->getType());
    std::sort(outNames.begin(), outNames.end());
    // An element name joins the outgoing default port, the design port and a suffix: A_P, y0 and
    // Element give A_P_y0_Element.
    EXPECT_EQ(outNames, (Names{u"A_P_y0_Element", u"A_P_y1_Element", u"A_P_y2_Element"}));
    Names inNames = namesOf(incoming->getType());
    std::sort(inNames.begin(), inNames.end());
    // The receiving side is named after the source too: B_R's interface holds A_P_y0_Element, not
    // a name built from u0.
    EXPECT_EQ(inNames, outNames);
    // The interfaces went back into the catalogue.
    const auto catalogue = dataModel()->getOwnedCatalog()->getOwnedInterfaceCatalog()->getOwnedInterfaces();
    EXPECT_TRUE(catalogue.contains(outgoing->getType()));
    EXPECT_TRUE(catalogue.contains(incoming->getType()));
}

TEST_F(Derivation, OneOutputFeedingTwoComponentsGivesOneElementNameEverywhere)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& bb = component(u"B", {u"in"}, {});
    VNBlock& c = component(u"C", {u"in"}, {});
    b.connect(a, 0, bb, 0);
    b.connect(a, 0, c, 0);
    collect({&a, &bb, &c});
    derive();

    // The fan-out makes two ordered pairs, (A, B) and (A, C), hence two connections. Both paths
    // start at the same output, so A's interface still holds one element rather than one per path.
    EXPECT_EQ(connections(), 2U);
    EXPECT_EQ(namesOf(archPort(archComponent(u"A"), arch::PortAction::Provided)->getType()),
              (Names{u"A_P_out_Element"}));
    EXPECT_EQ(namesOf(archPort(archComponent(u"B"), arch::PortAction::Required)->getType()),
              (Names{u"A_P_out_Element"}));
    EXPECT_EQ(namesOf(archPort(archComponent(u"C"), arch::PortAction::Required)->getType()),
              (Names{u"A_P_out_Element"}));
}

TEST_F(Derivation, EveryComponentGetsItsDefaultPortsAndDerivingTwiceAddsEverythingAgain)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& bb = component(u"B", {u"in"}, {});
    VNBlock& lone = component(u"Lone", {u"in"}, {u"out"});
    // Lone stays unconnected, so the checks on it show that default ports do not depend on a
    // traced path.
    b.connect(a, 0, bb, 0);
    collect({&a, &bb, &lone});
    derive();
    EXPECT_EQ(blocks(), 3U);
    EXPECT_EQ(connections(), 1U);
    for (const char16_t* name : {u"A", u"B", u"Lone"}) {
        const arch::Component component = archComponent(name);
        // An ASSERT because archPort calls through the component without testing it for null.
        ASSERT_TRUE(component) << "component";
        EXPECT_EQ(archPort(component, arch::PortAction::Provided)->getName(), std::u16string(name) + u"_P");
        EXPECT_EQ(archPort(component, arch::PortAction::Required)->getName(), std::u16string(name) + u"_R");
    }

    // This entry point takes the root graph's handle but writes into the same data model as
    // derive(). Blocks of the first run are neither reused nor replaced: 3 + 3 blocks and 1 + 1
    // connections.
    vn::sysarch::arch_utils::deriveSystemArchitectureFromGraph(b.root().getHandle());
    EXPECT_EQ(blocks(), 6U);
    EXPECT_EQ(connections(), 2U);
}

TEST_F(Derivation, AComponentWithoutInterfaceIsLeftOutWithItsConnections)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& bb = component(u"B", {u"in"}, {});
    b.connect(a, 0, bb, 0);
    collect({&a});
    // From here on only A counts as eligible, so the collection run again below gives B no
    // interface.
    services.rec.answerWith("isComponentEligibleForInterface",
                            [&](const vntest::RecordedCall& call) { return call.arg<const VNBlock*>(0) == &a; });
    mgr().init();
    update(a);
    update(bb);
    mgr().CacheComponentHierarchy(&b.diagram());
    mgr().CollectInterfaces(&b.diagram());
    // Ties the outcome to its cause: B is left out below because it has no interface.
    ASSERT_FALSE(mgr().IsInterfaceAvailable(&bb));
    derive();
    EXPECT_EQ(blocks(), 1U);
    EXPECT_TRUE(archComponent(u"A"));
    // The line from A to B is still in the diagram, but a connection needs a block at both ends.
    EXPECT_EQ(connections(), 0U);
}

TEST_F(Derivation, APathWhosePortTheInterfaceDoesNotModelIsLeftOut)
{
    VNBlock& a = component(u"A", {}, {u"x"});
    VNBlock& bb = component(u"B", {u"u"}, {});
    b.connect(a, 0, bb, 0);
    collect({&a, &bb});
    // Ports that came after the collection have no design ports yet.
    a.setGrNumOutputPorts(2);
    bb.setGrNumInputPorts(2);
    // Adds a second path for the same pair, between ports that the collected interfaces do not
    // know. It adds no element, while the first path from x to u still yields the connection.
    b.connect(a, 1, bb, 1);
    derive();
    const arch::AtomicPort outgoing = archPort(archComponent(u"A"), arch::PortAction::Provided);
    EXPECT_EQ(containedNames(outgoing), (Names{u"x"}));
    EXPECT_EQ(namesOf(outgoing->getType()), (Names{u"A_P_x_Element"}));
    EXPECT_EQ(connections(), 1U);
}

TEST_F(Derivation, AnEmptyArchitectureHasARootGraphWithoutBlocks)
{
    // No derivation has run here: the root graph exists from the start, and looking the model up
    // by handle gives the same one as the fixture.
    const arch::SystemModel model = vn::sysarch::arch_utils::getArchDataModel(b.root().getHandle());
    EXPECT_EQ(model, dataModel());
    EXPECT_EQ(model->getRootGraph()->getOwnedBlocks().size(), 0U);
}

TEST(DerivationInput, BadHandlesAndDiagramsWithoutManagerAreRefusedBeforeAnythingIsDerived)
{
    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder b;
    // Returns the identifier of the first diagnostic item. A call that returns normally yields "no
    // diagnostic", so the comparison fails; an exception of another type passes through to the
    // test.
    const auto identifierOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const vnsv::except::DiagnosticException& e) {
            return e.diagnostic().items.at(0).identifier();
        }
        return std::string("no diagnostic");
    };
    EXPECT_EQ(identifierOf([] { vn::sysarch::arch_utils::deriveSystemArchitectureFromGraph(0.0); }),
              "Vantric:General:NotADiagramGraphHandle");
    // The handle of an existing object is refused as well when that object is a block and not a
    // graph.
    const double blockHandle = b.block(NAMED_BLOCK, u"G", 1, 1).getHandle();
    EXPECT_EQ(identifierOf([&] { vn::sysarch::arch_utils::getArchDataModel(blockHandle); }),
              "Vantric:General:NotADiagramGraphHandle");
    EXPECT_EQ(identifierOf([&] { ArchitectureConnectivityResolver resolver(blockHandle); }),
              "Vantric:General:NotADiagramGraphHandle");
    // The handle is valid now, so the next check answers. This has to run before of() below gives
    // the diagram a manager.
    EXPECT_EQ(identifierOf([&] { vn::sysarch::arch_utils::deriveSystemArchitectureFromGraph(b.root().getHandle()); }),
              "Vantric:General:NoArchitectureAppManager");
    // The refused derivation has not created a manager as a side effect.
    EXPECT_EQ(vn::sysarch::SystemArchitectureAppMgr::find(b.diagram()), nullptr);

    // A manager without an interface manager: the connectivity is traced, nothing is written.
    vn::sysarch::SystemArchitectureAppMgr& manager = vn::sysarch::SystemArchitectureAppMgr::of(b.diagram());
    EXPECT_EQ(identifierOf([&] { vn::sysarch::arch_utils::deriveSystemArchitectureFromGraph(b.root().getHandle()); }),
              "Vantric:General:NoComponentInterfaceManager");
    EXPECT_EQ(manager.getArchitecture().getDataModel()->getRootGraph()->getOwnedBlocks().size(), 0U);
}

TEST(CompConnectionHash, CombinesTheTwoPointersAsBoostDoes)
{
    const CompConnection pair{reinterpret_cast<const VNBlock*>(0x1000), reinterpret_cast<const VNBlock*>(0x2000)};
    // Worked through: each pointer p hashes to p + (p >> 3), giving 0x1200 and 0x2400. Starting
    // from 0, each step xors the seed with hash + 0x9e3779b9 + (seed << 6) + (seed >> 2). The
    // first step gives 0x9e378bb9, the second 0x28cd9fe55e, which needs a 64-bit size_t.
    EXPECT_EQ(CompConnectionHashFcn()(pair), 0x28cd9fe55eULL);
    const CompConnection swapped{pair.destination, pair.source};
    // The second step mixes in the first, so the order of the two pointers counts, in keeping with
    // pairs that are ordered.
    EXPECT_NE(CompConnectionHashFcn()(swapped), CompConnectionHashFcn()(pair));
    EXPECT_FALSE(pair == swapped);
}

TEST_F(Derivation, ThePrintsCountSignalEdgesAndListPairsOrComponents)
{
    VNBlock& a = component(u"A", {}, {u"x", u"y"});
    VNBlock& bb = component(u"B", {u"u", u"v"}, {});
    b.connect(a, 0, bb, 0);
    b.connect(a, 1, bb, 1);
    ArchitectureConnectivityResolver resolver(&b.root());
    // Tracing is enough for printing, so this test collects no interfaces.
    resolver.populateArchConnectivity();
    {
        // The inner scope ends this capture before the detailed print starts its own.
        vntest::CapturedOutput out;
        resolver.print();
        // "# edges" counts signal edges, not pairs: x to u and y to v make 2, listed together
        // under the single pair A, B.
        EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                   std::string(43, '*'), "  Stats for component connectivity graph   ",
                                   "# Components: 2", "# edges: 2", std::string(43, '*'), "Src: A Dst: B",
                                   "#Edges: 2"}));
    }
    resolver.showDetailConnectivity(true);
    vntest::CapturedOutput out;
    resolver.print();
    const std::string text = out.text();
    EXPECT_NE(text.find("Component: A\n1: Signal Edge\nSrc: A:"), std::string::npos);
    EXPECT_NE(text.find("2: Signal Edge\n"), std::string::npos);
    // The port list includes both ends of the path, so a direct line shows just its two ports.
    EXPECT_NE(text.find("Src: A:x Dst: B:u Ports: A:x, B:u\n"), std::string::npos);
    EXPECT_NE(text.find("Src: A:y Dst: B:v Ports: A:y, B:v\n"), std::string::npos);
    // B is listed although no signal edge starts there.
    EXPECT_NE(text.find("Component: B\n"), std::string::npos);
}

} // namespace

namespace {

TEST_F(Derivation, ASignalEdgeWhoseEndsAreNotBothComponentsOfTheGraphIsNotRecorded)
{
    VNBlock& a = component(u"A", {}, {u"out"});
    VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    auto inner = b.subsystem(u"Outer", 0, 0);
    // Deep is a subsystem like A, but it lies inside Outer's graph and so is no component of the
    // root graph.
    VNBlock& deep = b.block(SUBSYSTEM_BLOCK, u"Deep", 1, 0, inner.graph);
    ArchitectureConnectivityGraph graph(&b.root());
    graph.init();
    const std::vector<vnPort*> none;
    graph.addSignalEdge(a.getGrOutputPort(0), gain.getGrInputPort(0), none);
    graph.addSignalEdge(a.getGrOutputPort(0), deep.getGrInputPort(0), none);
    // A null source port is passed over in the same way, without an exception.
    graph.addSignalEdge(nullptr, deep.getGrInputPort(0), none);
    EXPECT_EQ(boost::num_edges(graph.getConnectivity()), 0U);
    EXPECT_TRUE(graph.getComponentConnections().empty());
    // The graph's components are those of its own level.
    EXPECT_EQ(graph.getComponentBlocks(), (std::vector<const VNBlock*>{&a, inner.block}));
}

} // namespace
