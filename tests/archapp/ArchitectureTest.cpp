/*
 * Checks what Architecture builds in an empty model: the system model with its root graph and
 * catalogues, then the components, ports and connections added to it. Each test edits through the
 * Architecture object and reads the result back from the model elements, so names, owners and
 * links are checked where they are stored. A component brings a sub-graph and a component
 * interface, and a port made by addPort brings a design port and a type, all carrying the name
 * that was finally given. Names of components and ports are made unique, names of connections are
 * not.
 */
#include "archapp/Architecture.hpp"

#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalConn.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

namespace {

namespace arch = vn::sysarchModel::arch;
namespace design = vn::sysarchModel::design;
using vn::sysarch::Architecture;

class ArchitectureTest : public ::testing::Test {
protected:
    // Must stay declared before the architecture, which is constructed from it and fills it with
    // the skeleton.
    mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    Architecture a{model};
};

TEST_F(ArchitectureTest, ANewArchitectureHasTheSkeleton)
{
    EXPECT_EQ(a.getRootModel(), model);
    const arch::SystemModel& dm = a.getDataModel();
    ASSERT_TRUE(dm.isValid());
    EXPECT_EQ(dm->getModel(), model);
    const arch::BlockConnectorGraph root = dm->getRootGraph();
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root->getSystemModel(), dm);
    const arch::ModelCatalog catalog = dm->getOwnedCatalog();
    ASSERT_TRUE(catalog.isValid());
    EXPECT_TRUE(catalog->getOwnedDataStoreCatalog().isValid());
    // A catalogue exists from the start even when it holds nothing, so code that adds elements
    // need not create it first.
    EXPECT_TRUE(catalog->getOwnedDescriptorCatalog()->getOwnedDescriptors().empty());
    EXPECT_TRUE(catalog->getOwnedFunctionCatalog().isValid());
    EXPECT_TRUE(catalog->getOwnedInterfaceCatalog()->getOwnedInterfaces().empty());
    EXPECT_TRUE(catalog->getOwnedDataTypeCatalog()->getOwnedDataTypes().empty());
    EXPECT_TRUE(catalog->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces().empty());
    EXPECT_TRUE(root->getOwnedBlocks().empty());
}

TEST_F(ArchitectureTest, ComponentNamesAreMadeUniqueInTheRootGraph)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < 3; ++i) {
        names.push_back(a.addComponent(u"Comp")->getName());
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Comp", u"Comp1", u"Comp2"}));
    // The digits at the end of a taken name are dropped before counting: Comp1 is reduced to Comp,
    // and as Comp1 and Comp2 exist the first free name is Comp3.
    EXPECT_EQ(a.addComponent(u"Comp1")->getName(), u"Comp3");
    a.addComponent(u"7");
    // A name made of digits alone leaves an empty stem, so the second 7 becomes just the first
    // free number, 1. The first 7 was free and kept its name.
    EXPECT_EQ(a.addComponent(u"7")->getName(), u"1");
    // Three components from the loop, Comp3, 7 and 1.
    EXPECT_EQ(a.getDataModel()->getRootGraph()->getOwnedBlocks().size(), 6U);
}

TEST_F(ArchitectureTest, AComponentHasASubGraphAndARealizationOfItsName)
{
    // Takes the plain name, so that the next component becomes Comp1. The sub-graph and the
    // realization must carry that final name and not the one asked for.
    a.addComponent(u"Comp");
    const arch::CompositeComponent c = arch::CompositeComponent::cast(a.addComponent(u"Comp"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getSubGraph()->getName(), u"Comp1");
    EXPECT_EQ(c->getParentGraph(), a.getDataModel()->getRootGraph());
    const design::ComponentInterface realization = c->getRealization();
    ASSERT_TRUE(realization.isValid());
    EXPECT_EQ(realization->getName(), u"Comp1");
    EXPECT_TRUE(a.getDataModel()
                    ->getOwnedCatalog()
                    ->getOwnedComponentInterfaceCatalog()
                    ->getOwnedComponentInterfaces()
                    .contains(u"Comp1"));
}

TEST_F(ArchitectureTest, PortsOfAction1AreOutputsAndAnyOtherActionInputs)
{
    const arch::Component c = a.addComponent(u"C");
    // The value 5 shows that just 1 means output: another number makes an input, yet the port
    // keeps the number it was given. The three ports ask for one name, so the checks compare with
    // the port's actual name.
    for (const int action : {1, 0, 5}) {
        SCOPED_TRACE(action);
        const arch::AtomicPort p = arch::AtomicPort::cast(a.addPort(c, u"P", static_cast<arch::PortAction>(action)));
        ASSERT_TRUE(p);
        EXPECT_EQ(static_cast<int>(p->getAction()), action);
        // Each atomic port made by addPort holds exactly one design port, whose class and port
        // type must agree.
        ASSERT_EQ(p->getContained().size(), 1U);
        const design::Port designPort = p->getContained()[0];
        if (action == 1) {
            EXPECT_TRUE(design::OutputPort::cast(designPort));
            EXPECT_EQ(designPort->getPortType(), design::PortType::Output);
        } else {
            EXPECT_TRUE(design::InputPort::cast(designPort));
            EXPECT_EQ(designPort->getPortType(), design::PortType::Input);
        }
        EXPECT_EQ(designPort->getName(), p->getName());
        EXPECT_EQ(p->getType()->getName(), p->getName());
        EXPECT_EQ(p->getBlock(), c);
    }
}

TEST_F(ArchitectureTest, PortNamesAreUniquePerComponent)
{
    const arch::Component c = a.addComponent(u"C");
    const arch::Component d = a.addComponent(u"D");
    EXPECT_EQ(a.addPort(c, u"In", arch::PortAction::Required)->getName(), u"In");
    EXPECT_EQ(a.addPort(c, u"In", arch::PortAction::Required)->getName(), u"In1");
    // Component D has no In yet. What C owns doesn't count, so the name stays as it is.
    EXPECT_EQ(a.addPort(d, u"In", arch::PortAction::Required)->getName(), u"In");
}

TEST_F(ArchitectureTest, ComponentsWithPortsGetPlainPorts)
{
    // The repeated x becomes x1 here too, but unlike the ports of addPort these have no type and
    // contain no design port.
    const arch::Component c = a.addComponentWithPorts(u"C", {u"x", u"x", u"y"});
    const auto ports = c->getOwnedPorts();
    ASSERT_EQ(ports.size(), 3U);
    EXPECT_EQ(ports[1]->getName(), u"x1");
    const arch::AtomicPort plain = arch::AtomicPort::cast(ports[0]);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->getType());
    EXPECT_TRUE(plain->getContained().empty());
}

TEST_F(ArchitectureTest, ConnectionsKeepTheirNames)
{
    const arch::Component c = a.addComponent(u"C");
    const arch::Component d = a.addComponent(u"D");
    const arch::Port out = a.addPort(c, u"Out", arch::PortAction::Provided);
    const arch::Port in = a.addPort(d, u"In", arch::PortAction::Required);
    const arch::Connection first = a.connectPorts(out, in, u"sig");
    // The same ends and the same name a second time still make a separate connection, and its name
    // gets no number.
    const arch::Connection second = a.connectPorts(out, in, u"sig");
    EXPECT_EQ(first->getName(), u"sig");
    EXPECT_EQ(second->getName(), u"sig");
    EXPECT_TRUE(arch::SignalConn::cast(second));
    EXPECT_EQ(second->getSrc(), out);
    EXPECT_EQ(second->getDst(), in);
    EXPECT_EQ(second->getGraph(), a.getDataModel()->getRootGraph());
}

TEST_F(ArchitectureTest, NewComponentsGoIntoTheRootGraphOfANewDataModel)
{
    archtest::SystemModelSkeleton other;
    // Later additions must follow the data model set here, so the root graph has to be looked up
    // at the time of the call. The root model is a separate setting and stays the one given at
    // construction.
    a.setDataModel(other.systemModel);
    EXPECT_EQ(a.getDataModel(), other.systemModel);
    EXPECT_EQ(a.getRootModel(), model);
    const arch::Component c = a.addComponent(u"C");
    EXPECT_EQ(c->getParentGraph(), other.rootGraph);
    EXPECT_TRUE(other.componentInterfaces()->getOwnedComponentInterfaces().contains(u"C"));
}

TEST(Architecture, AFailingSetUpPropagates)
{
    // Without a model nothing can be created: the model framework's error comes through (and the
    // sanitizer sees nothing leak).
    EXPECT_THROW(Architecture{mdf::core::Model()}, std::logic_error);
}

TEST_F(ArchitectureTest, TheSkeletonIsNineElements)
{
    // System model, root graph, model catalogue and its six catalogues.
    EXPECT_EQ(model->getNumElements(), 9U);
}

} // namespace
