/*
 * Checks the functions that turn design elements and blocks into architecture elements: signal
 * interfaces, components, their ports and signal elements. Each test starts from a fresh skeleton
 * model, makes its design-side input with the default makers, runs the function under test, and
 * then reads the result back through the model's own links and catalogues. Checks on ownership and
 * parent links matter as much as names here, because a maker has to attach what it creates as well
 * as return it.
 */
#include "archapp/utils/ArchElementMakers.hpp"

#include "archapp/utils/DefaultInterfaceElements.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/arch/SignalInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace vn::sysarch::arch_utils;
namespace arch = vn::sysarchModel::arch;
namespace design = vn::sysarchModel::design;
using vn::sysarch::design_utils::CreateDefaultComponentInterface;
using vn::sysarch::design_utils::CreateDefaultPort;

namespace {

// Holds the skeleton model that the makers write into. The framework builds a new fixture for each
// test, so the catalogue sizes checked below count only what that test made.
class ArchElementMakers : public ::testing::Test {
protected:
    archtest::SystemModelSkeleton s;

    // The builder, and the block with it, lasts only for this call, so the tests look at the
    // returned component and never go back to the block. The interface is named with a "model/"
    // prefix to keep the two names apart: for "C" the component is "C" and its realization is
    // "model/C".
    arch::Component component(const std::u16string& name)
    {
        vntest::DiagramBuilder b;
        auto ss = b.subsystem(name, 1, 1);
        return CreateArchComponentFromDesignComponent(s.rootGraph, ss.block,
                                                      CreateDefaultComponentInterface(s.systemModel, u"model/" + name));
    }
};

} // namespace

TEST_F(ArchElementMakers, ASignalInterfaceCarriesTheDesignPortsSignal)
{
    const design::ComponentInterface ci = CreateDefaultComponentInterface(s.systemModel, u"C");
    for (const auto type : {design::PortType::Input, design::PortType::Output}) {
        const design::Port port = CreateDefaultPort(s.systemModel, ci, type, u"Sig");
        // The descriptor is read through the concrete port class, so the port is cast according to
        // the type it was created with.
        const design::Descriptor expected = type == design::PortType::Input
                                                ? design::InputPort::cast(port)->getDescriptor()
                                                : design::OutputPort::cast(port)->getDescriptor();
        const arch::PortInterface pi = CreateDefaultSignalInterfaceForDesignPort(s.systemModel, port);

        ASSERT_TRUE(arch::SignalInterface::cast(pi));
        EXPECT_EQ(pi->getName(), u"");
        EXPECT_TRUE(s.interfaces()->getOwnedInterfaces().contains(pi));
        ASSERT_EQ(pi->getElements().size(), 1u);
        const arch::SignalElement element = pi->getElements()[0];
        EXPECT_EQ(element->getName(), u"Sig");
        EXPECT_EQ(element->getDescriptor(), expected);
        // Without this, the comparison above would also pass if both descriptors were null.
        EXPECT_TRUE(expected.isValid());
    }
}

TEST_F(ArchElementMakers, AComponentIsMadeFromABlockAndItsInterface)
{
    const arch::Component c = component(u"Controller");
    const arch::Component again = component(u"Controller");

    EXPECT_EQ(c->getName(), u"Controller");
    EXPECT_EQ(again->getName(), u"Controller"); // not made unique
    EXPECT_EQ(c->getRealization()->getName(), u"model/Controller");
    EXPECT_EQ(c->getParentGraph(), s.rootGraph);
    const arch::CompositeComponent composite = arch::CompositeComponent::cast(c);
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->getSubGraph()->getName(), u"model/Controller");
    EXPECT_EQ(composite->getSubGraph()->getContainer(), c);
    // Two components of the same name are both owned by the root graph; the second neither
    // replaces nor reuses the first.
    EXPECT_EQ(s.rootGraph->getOwnedBlocks().size(), 2u);
    EXPECT_TRUE(c->getOwnedPorts().empty());
    // A null block is refused with an exception, even though the graph and the interface are
    // valid.
    EXPECT_THROW(CreateArchComponentFromDesignComponent(s.rootGraph, nullptr, c->getRealization()),
                 std::invalid_argument);
}

TEST_F(ArchElementMakers, AComponentGetsAProvidedAndARequiredPort)
{
    const arch::Component c = component(u"C");
    CreateDefaultArchPortsForArchComponent(c, s.systemModel);

    ASSERT_EQ(c->getOwnedPorts().size(), 2u);
    // The order is part of what is checked: the provided port comes first, the required one
    // second.
    const arch::AtomicPort p = arch::AtomicPort::cast(c->getOwnedPorts()[0]);
    const arch::AtomicPort r = arch::AtomicPort::cast(c->getOwnedPorts()[1]);
    ASSERT_TRUE(p && r);
    EXPECT_EQ(p->getName(), u"C_P");
    EXPECT_EQ(p->getAction(), arch::PortAction::Provided);
    EXPECT_EQ(r->getName(), u"C_R");
    EXPECT_EQ(r->getAction(), arch::PortAction::Required);
    EXPECT_EQ(p->getBlock(), c);
    EXPECT_EQ(r->getBlock(), c);
    ASSERT_TRUE(p->getType() && r->getType());
    // Each port gets an interface of its own, so adding elements to one leaves the other empty.
    EXPECT_NE(p->getType(), r->getType());
    for (const arch::PortInterface& type : {p->getType(), r->getType()}) {
        EXPECT_TRUE(arch::SignalInterface::cast(type));
        EXPECT_EQ(type->getName(), u"");
        EXPECT_TRUE(type->getElements().empty());
        EXPECT_TRUE(s.interfaces()->getOwnedInterfaces().contains(type));
    }
    EXPECT_EQ(s.interfaces()->getOwnedInterfaces().size(), 2u);

    // The lookup answers with something that can be null, so it is dereferenced to compare the
    // port itself.
    EXPECT_EQ(*getArchPortForArchComponent(c, arch::PortAction::Provided), p);
    EXPECT_EQ(*getArchPortForArchComponent(c, arch::PortAction::Required), r);
    // A value that neither port carries as its action finds nothing and gives null.
    EXPECT_EQ(getArchPortForArchComponent(c, static_cast<arch::PortAction>(2)), nullptr);
}

TEST_F(ArchElementMakers, TheLastPortWithTheActionIsFound)
{
    const arch::Component c = component(u"C");
    // A component without ports gives null too.
    EXPECT_EQ(getArchPortForArchComponent(c, arch::PortAction::Provided), nullptr);

    std::vector<arch::AtomicPort> ports;
    // Provided, required, provided: a search that stopped at the first match would return
    // ports[0], while the last match is ports[2].
    for (const auto action : {arch::PortAction::Provided, arch::PortAction::Required, arch::PortAction::Provided}) {
        const arch::AtomicPort port = arch::AtomicPort::create(s.model, boost::uuids::nil_uuid());
        port->setAction(action);
        port->setBlock(c);
        ports.push_back(port);
    }
    // A port that is not atomic has no action.
    arch::Port::create(s.model, boost::uuids::nil_uuid())->setBlock(c);

    // The plain port was added after the three atomic ones, so the search has to pass over it and
    // still find ports[2].
    const auto found = getArchPortForArchComponent(c, arch::PortAction::Provided);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, ports[2]);
}

TEST_F(ArchElementMakers, ASignalElementJoinsTheInterface)
{
    const design::ComponentInterface ci = CreateDefaultComponentInterface(s.systemModel, u"C");
    const design::Port port = CreateDefaultPort(s.systemModel, ci, design::PortType::Output, u"Out");
    // The interface already holds one element, made for the port, so the one added next is
    // expected at index 1.
    const arch::PortInterface pi = CreateDefaultSignalInterfaceForDesignPort(s.systemModel, port);

    // The name comes from the argument and the descriptor from the port: the element is called
    // "Extra" although the port is "Out".
    const auto element = CreateSignalElementForSignalInterface(s.model, u"Extra", pi, port);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ((*element)->getName(), u"Extra");
    EXPECT_EQ((*element)->getDescriptor(), design::OutputPort::cast(port)->getDescriptor());
    ASSERT_EQ(pi->getElements().size(), 2u);
    EXPECT_EQ(pi->getElements()[1], *element);
    EXPECT_EQ((*element)->getContainer(), pi);
}
